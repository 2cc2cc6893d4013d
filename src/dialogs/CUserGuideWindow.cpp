#include "CUserGuideWindow.h"

#include <QImageReader>
#include <QScreen>
#include <QSettings>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* const kGeometryKey = "Settings/UserGuideGeometry";

} // namespace

CUserGuideWindow::CUserGuideWindow(const QString& strFile) : QDialog(nullptr), m_pBrowser(new QTextBrowser(this))
{
    setWindowTitle("QuarvexEditor User Guide");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_pBrowser->setObjectName("GuideBrowser");
    m_pBrowser->viewport()->installEventFilter(this);
    // The guide is long; a scroll bar that came and went would change the width pictures fit.
    m_pBrowser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Links within the guide are followed here; links to the web go to the system's browser.
    m_pBrowser->setOpenExternalLinks(true);
    // The anchors are named after each load, then the link's place is looked up again.
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        NameHeadings();
        FitPictures();
        if (url.hasFragment())
            m_pBrowser->scrollToAnchor(url.fragment());
    });
    // A local file URL, so that the pictures' relative paths resolve against the guide's folder.
    m_pBrowser->setSource(QUrl::fromLocalFile(strFile), QTextDocument::MarkdownResource);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pBrowser);
    if (!restoreGeometry(QSettings().value(kGeometryKey).toByteArray()))
        resize(QSize(900, 700).boundedTo(screen()->availableGeometry().size()));
}

bool CUserGuideWindow::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (pObject == m_pBrowser->viewport() && pEvent->type() == QEvent::Resize)
        FitPictures();
    return QDialog::eventFilter(pObject, pEvent);
}

void CUserGuideWindow::hideEvent(QHideEvent* pEvent)
{
    // Escape hides the window without closing it: its place is kept on every way out.
    QSettings().setValue(kGeometryKey, saveGeometry());
    QDialog::hideEvent(pEvent);
}

void CUserGuideWindow::FitPictures()
{
    QTextDocument* pDocument = m_pBrowser->document();
    const qreal maxWidth = m_pBrowser->viewport()->width() - 2 * pDocument->documentMargin() - 1;
    if (maxWidth < 50)
        return;
    for (QTextBlock block = pDocument->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QUrl url = m_pBrowser->source().resolved(QUrl(image.name()));
            const QSize natural = QImageReader(url.toLocalFile()).size();
            if (natural.isEmpty())
                continue;
            const qreal width = std::min<qreal>(natural.width(), maxWidth);
            if (qFuzzyCompare(image.width(), width))
                continue;
            image.setWidth(width);
            image.setHeight(natural.height() * width / natural.width());
            QTextCursor cursor(pDocument);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
}

void CUserGuideWindow::NameHeadings()
{
    QTextDocument* pDocument = m_pBrowser->document();
    for (QTextBlock block = pDocument->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0 || block.length() <= 1)
            continue;
        const QString name = AnchorName(block.text());
        if (block.begin().fragment().charFormat().anchorNames().contains(name))
            continue; // named at an earlier load
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorNames({name});
        cursor.mergeCharFormat(format);
    }
}

QString CUserGuideWindow::AnchorName(const QString& strHeading)
{
    QString name;
    for (QChar c : strHeading.trimmed().toLower()) {
        if (c.isLetterOrNumber() || c == '-' || c == '_')
            name += c;
        else if (c.isSpace())
            name += '-';
    }
    return name;
}
