#include "CUserGuideWindow.h"

#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

CUserGuideWindow::CUserGuideWindow(const QString& strFile, QWidget* pParent)
    : QDialog(pParent), m_pBrowser(new QTextBrowser(this))
{
    setWindowTitle("QuarvexEditor User Guide");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_pBrowser->setObjectName("GuideBrowser");
    // Links within the guide are followed here; links to the web go to the system's browser.
    m_pBrowser->setOpenExternalLinks(true);
    // The anchors are named after each load, then the link's place is looked up again.
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        NameHeadings();
        if (url.hasFragment())
            m_pBrowser->scrollToAnchor(url.fragment());
    });
    // A local file URL, so that the pictures' relative paths resolve against the guide's folder.
    m_pBrowser->setSource(QUrl::fromLocalFile(strFile), QTextDocument::MarkdownResource);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pBrowser);
    resize(QSize(900, 700).boundedTo(screen()->availableGeometry().size()));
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
