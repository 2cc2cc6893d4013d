/*
 * Shows a Markdown file in a text browser, with a tool bar above and a find bar below. Loading the
 * file raises sourceChanged, which gives the headings their anchors, sizes the pictures and then
 * scrolls to the link's fragment. A resize of the browser's viewport sizes the pictures again. The
 * window's geometry is stored when it hides and read back when the next one is built.
 */
#include "CUserGuideWindow.h"

#include "dialogs/CFindBar.h"

#include <QAction>
#include <QIcon>
#include <QImageReader>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Written in hideEvent and read in the constructor, so both have to use the same key.
const char* const kGeometryKey = "Settings/UserGuideGeometry";

} // namespace

// The find bar is handed the browser, so m_pBrowser has to stay declared before m_pFindBar in the
// class: members are initialised in that order.
CUserGuideWindow::CUserGuideWindow(const QString& strFile)
    : QDialog(nullptr), m_pBrowser(new QTextBrowser(this)), m_pFindBar(new CFindBar(m_pBrowser, this))
{
    setWindowTitle("QuarvexEditor User Guide");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_pBrowser->setObjectName("GuideBrowser");
    m_pBrowser->setAccessibleName("User guide");
    m_pBrowser->verticalScrollBar()->setAccessibleName("Scroll the guide");
    m_pBrowser->horizontalScrollBar()->setAccessibleName("Scroll the guide sideways");
    m_pBrowser->viewport()->installEventFilter(this);
    // The guide is long; a scroll bar that came and went would change the width pictures fit.
    m_pBrowser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Links within the guide are followed here; links to the web go to the system's browser.
    m_pBrowser->setOpenExternalLinks(true);
    // The anchors are named after each load, then the link's place is looked up again.
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        // Connected before setSource below, so that the first load passes through here too.
        NameHeadings();
        FitPictures();
        if (url.hasFragment())
            m_pBrowser->scrollToAnchor(url.fragment());
    });
    // A local file URL, so that the pictures' relative paths resolve against the guide's folder.
    m_pBrowser->setSource(QUrl::fromLocalFile(strFile), QTextDocument::MarkdownResource);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(MakeToolBar());
    pLayout->addWidget(m_pBrowser);
    // Below the page, so that opening it moves none of the text being read.
    pLayout->addWidget(m_pFindBar);
    // With nothing stored yet the byte array is empty and restoreGeometry fails; the window then
    // opens at 900 by 700, or less on a smaller screen.
    if (!restoreGeometry(QSettings().value(kGeometryKey).toByteArray()))
        resize(QSize(900, 700).boundedTo(screen()->availableGeometry().size()));
}

QToolBar* CUserGuideWindow::MakeToolBar()
{
    auto* pBar = new QToolBar(this);
    pBar->setObjectName("GuideToolBar");
    QAction* pBack = AddAction(pBar, "Back", style()->standardIcon(QStyle::SP_ArrowBack), Qt::ALT | Qt::Key_Left);
    QAction* pForward =
        AddAction(pBar, "Forward", style()->standardIcon(QStyle::SP_ArrowForward), Qt::ALT | Qt::Key_Right);
    // The style's own home is a folder; a theme's house says more where there is one.
    const QIcon home = QIcon::fromTheme("go-home", style()->standardIcon(QStyle::SP_DirHomeIcon));
    QAction* pHome = AddAction(pBar, "Home", home, Qt::ALT | Qt::Key_Home);
    // Both start disabled, and the browser's availability signals connected below switch them as
    // its history changes.
    pBack->setEnabled(false);
    pForward->setEnabled(false);
    connect(pBack, &QAction::triggered, m_pBrowser, &QTextBrowser::backward);
    connect(pForward, &QAction::triggered, m_pBrowser, &QTextBrowser::forward);
    connect(pHome, &QAction::triggered, m_pBrowser, &QTextBrowser::home);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, pBack, &QAction::setEnabled);
    connect(m_pBrowser, &QTextBrowser::forwardAvailable, pForward, &QAction::setEnabled);
    // An empty widget that takes the spare width and so pushes Find to the far end of the bar.
    auto* pSpace = new QWidget(pBar);
    pSpace->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pBar->addWidget(pSpace);
    // Without an icon theme the button shows its text instead.
    QAction* pFind = AddAction(pBar, "Find", QIcon::fromTheme("edit-find"), QKeySequence::Find);
    connect(pFind, &QAction::triggered, m_pFindBar, &CFindBar::Open);
    return pBar;
}

// The object name is built from the visible name, "Back" giving "GuideBack". The button exists
// once the bar has added the action, so its accessible name is set last.
QAction* CUserGuideWindow::AddAction(QToolBar* pBar, const QString& strName, const QIcon& icon, const QKeySequence& key)
{
    QAction* pAction = pBar->addAction(icon, strName);
    pAction->setObjectName("Guide" + strName);
    pAction->setShortcut(key);
    pAction->setToolTip(QString("%1 (%2)").arg(strName, key.toString(QKeySequence::NativeText)));
    pBar->widgetForAction(pAction)->setAccessibleName(strName);
    return pAction;
}

bool CUserGuideWindow::eventFilter(QObject* pObject, QEvent* pEvent)
{
    // The event is not consumed here: it goes on to the base class and the viewport still handles
    // it.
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

// Works from the size in the picture's file, not the size now shown, so a picture shrunk in a
// narrow window grows back when the window widens. A 1200 by 600 picture on a page with room for
// 800 is shown at 800 by 400; one 300 wide stays at 300.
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
            // An unreadable or non-local picture gives an empty size and is left alone, which also
            // keeps the division below from meeting a zero width.
            const QSize natural = QImageReader(url.toLocalFile()).size();
            if (natural.isEmpty())
                continue;
            const qreal width = std::min<qreal>(natural.width(), maxWidth);
            // Leaving a picture that already has its width untouched spares the document a
            // needless new layout.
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
        // Level 0 is ordinary text. A block's length counts its closing separator, so 1 means a
        // heading with no text to carry an anchor.
        if (block.blockFormat().headingLevel() == 0 || block.length() <= 1)
            continue;
        const QString name = AnchorName(block.text());
        // Looking at the first fragment is enough, as the anchor is merged over the whole heading.
        if (block.begin().fragment().charFormat().anchorNames().contains(name))
            continue; // named at an earlier load
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorNames({name});
        // Merged rather than set, so that the heading keeps its own size and weight.
        cursor.mergeCharFormat(format);
    }
}

// Spaces become hyphens one for one and other punctuation is dropped: "What's new?" gives
// "whats-new", and "Save & play" gives "save--play" because the spaces on both sides of the sign
// remain.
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
