/*
 * Tests the user guide from the key press to the page on screen, and the search for its file. The
 * fixture writes a Markdown guide with three pictures into a temporary folder and points the main
 * frame at it; the tests then press F1, pick the guide window out of the application's top-level
 * windows and measure or click what its browser shows. Window tests depend on real activation and
 * layout, so they wait for the window or run the event loop before they look. The lookup tests at
 * the end need no main frame and ask CUserGuide directly for its places and its choice.
 */
#include "app/CMainFrame.h"
#include "dialogs/CUserGuide.h"
#include "dialogs/CUserGuideWindow.h"
#include "resources/CommandIds.h"
#include "support/CEditorFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

using namespace CommandIds;

namespace {

// The alpha byte must be ff, because pixels read from an RGB32 image come back opaque and are
// compared with this value whole.
constexpr QRgb kPictureColour = 0xffd02040;
constexpr int kPictureSide = 48;

// Takes the links the guide hands to the system's browser.
class CUrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> m_urls;
public slots:
    // QDesktopServices calls this by its name, "Open", so it has to stay a slot with a QUrl
    // parameter, and renaming it means changing the string given to setUrlHandler too.
    void Open(const QUrl& url) { m_urls << url; }
};

class UserGuide : public CEditorFixture {
protected:
    void SetUp() override
    {
        CEditorFixture::SetUp();
        QDir(m_dir.path()).mkpath("guide/images");
        QImage picture(kPictureSide, kPictureSide, QImage::Format_RGB32);
        picture.fill(kPictureColour);
        ASSERT_TRUE(picture.save(m_dir.filePath("guide/images/marker.png")));
        QImage wide(2000, 40, QImage::Format_RGB32); // wider than any guide window
        wide.fill(Qt::darkBlue);
        ASSERT_TRUE(wide.save(m_dir.filePath("guide/images/wide.png")));
        QImage dock(300, 60, QImage::Format_RGB32); // narrower than the window, wider than a thumbnail
        dock.fill(Qt::darkGreen);
        ASSERT_TRUE(dock.save(m_dir.filePath("guide/images/dock.png")));
        QString text =
            "# The QuarvexEditor guide\n\nWelcome to the level editor.\n\n"
            "![a marker](images/marker.png)\n\n"
            "![a wide one](images/wide.png)\n\n"
            "![a dock](images/dock.png)\n\n"
            "Read about [saving maps](#saving-your-map) or visit [the game](https://example.com/quarvex).\n\n";
        // The filler before the section pushes its heading out of sight, so that following the
        // link has to scroll. The filler after it leaves enough page below for the heading to come
        // up near the top.
        for (int i = 0; i < 80; ++i)
            text += QString("Filler paragraph %1.\n\n").arg(i);
        text += "## Saving your map\n\nSave writes the map to its file.\n\n";
        for (int i = 0; i < 80; ++i)
            text += QString("More filler %1.\n\n").arg(i);
        QFile file(m_dir.filePath("guide/user-guide.md"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        // Closing flushes the text to disk before the guide is opened from the same path.
        file.close();
        // The first place does not exist, so every test using this guide also relies on the search
        // going on to the second.
        m_pFrame->UserGuide() = CUserGuide({m_dir.filePath("missing/user-guide.md"), file.fileName()});
    }

    // F1 on the main window, as a designer presses it.
    void PressF1()
    {
        // The guide window may be the active one after an earlier press, and the shortcut belongs
        // to the main window, so that is brought back to the front before the key is sent.
        m_pFrame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
        QTest::keyClick(m_pFrame.get(), Qt::Key_F1);
    }

    static QList<CUserGuideWindow*> Windows()
    {
        QList<CUserGuideWindow*> windows;
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            // A window that was closed can still exist as a hidden widget; only visible ones count
            // as shown.
            if (auto* pWindow = qobject_cast<CUserGuideWindow*>(pWidget); pWindow && pWindow->isVisible())
                windows << pWindow;
        }
        return windows;
    }

    // Where a piece of the guide's text lies in the browser's viewport.
    static QPoint PlaceOf(QTextBrowser* pBrowser, const QString& strText)
    {
        // The first match in the document is taken. Two characters in, the cursor stands inside
        // the word and not on its edge, so a click there hits the link. The rectangle is in
        // viewport coordinates and so holds only until the next scroll.
        QTextCursor cursor = pBrowser->document()->find(strText);
        cursor.setPosition(cursor.selectionStart() + 2);
        return pBrowser->cursorRect(cursor).center();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(UserGuide, TheHelpMenuOffersTheGuideAndTheKeysBeforeAbout)
{
    // Help is found as the last menu of the bar, so a menu added after it would break this test.
    QMenu* pHelp = m_pFrame->menuBar()->actions().back()->menu();
    QStringList texts;
    for (QAction* p : pHelp->actions())
        texts << (p->isSeparator() ? "-" : p->text());
    EXPECT_EQ(texts, (QStringList{"&User Guide", "&Keyboard Shortcuts", "-", "&About QuarvexEditor..."}));
    EXPECT_EQ(m_pFrame->Action(kHelpUserGuide)->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(m_pFrame->Action(kHelpUserGuide)->isEnabled());
    EXPECT_TRUE(m_pFrame->Action(kHelpKeyboardShortcuts)->isEnabled());
}

TEST_F(UserGuide, F1ShowsTheGuideWithItsPictureInOneWindow)
{
    PressF1();
    ASSERT_EQ(Windows().size(), 1);
    CUserGuideWindow* pWindow = Windows().front();
    EXPECT_TRUE(pWindow->isVisible());
    EXPECT_EQ(pWindow->windowTitle(), "QuarvexEditor User Guide");
    EXPECT_LE(pWindow->width(), 900);
    EXPECT_GE(pWindow->width(), 400);
    EXPECT_TRUE(pWindow->Browser()->toPlainText().contains("Welcome to the level editor."));
    EXPECT_FALSE(pWindow->Browser()->toPlainText().contains("# The")); // read as Markdown, not as text
    // The picture, found beside the guide, is drawn whole.
    const QImage shown = pWindow->Browser()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int nPixels = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            nPixels += shown.pixel(x, y) == kPictureColour;
    }
    // An exact count, 48 * 48 = 2304, fails if the picture is missing, cut off or scaled.
    EXPECT_EQ(nPixels, kPictureSide * kPictureSide);

    // A second F1 brings the same window forward.
    PressF1();
    EXPECT_EQ(Windows().size(), 1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(pWindow));
}

// The guide is a window of its own (the window manager minimises it apart from the editor), its
// pictures fit its width, and it opens again where and as large as it was left.
TEST_F(UserGuide, TheWindowStandsApartFitsItsPicturesAndKeepsItsPlace)
{
    PressF1();
    ASSERT_EQ(Windows().size(), 1);
    CUserGuideWindow* pWindow = Windows().front();
    EXPECT_EQ(pWindow->parentWidget(), nullptr);
    // The wide picture takes the page's whole width, the small one its own, as the window changes.
    const auto shownWidth = [pWindow](const QString& strName) {
        QTextDocument* pDocument = pWindow->Browser()->document();
        for (QTextBlock block = pDocument->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (format.isImageFormat() && format.toImageFormat().name().endsWith(strName))
                    return format.toImageFormat().width();
            }
        }
        return -1.0;
    };
    // The default QSize is invalid, so the first round measures the window at the size it opened
    // with.
    for (const QSize size : {QSize(), QSize(520, 480), QSize(880, 600)}) {
        if (size.isValid())
            pWindow->resize(size);
        // Lets the resize reach the browser and its pictures before they are measured.
        QCoreApplication::processEvents();
        QTextBrowser* pBrowser = pWindow->Browser();
        EXPECT_EQ(pBrowser->horizontalScrollBar()->maximum(), 0);
        // The page's usable width is the viewport less the document margin on both sides; two
        // pixels are allowed for rounding.
        EXPECT_NEAR(shownWidth("wide.png"), pBrowser->viewport()->width() - 2 * pBrowser->document()->documentMargin(), 2);
        EXPECT_EQ(shownWidth("dock.png"), 300);
    }
    // Put away with Escape, then gone with the editor: the next editor's guide opens as it was.
    pWindow->resize(520, 480);
    QCoreApplication::processEvents();
    pWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pWindow));
    QTest::keyClick(pWindow, Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Windows().isEmpty());
    // The old frame must be gone before the new one is built. Assigning alone would construct the
    // new frame first, with both alive at once.
    m_pFrame.reset();
    m_pFrame = std::make_unique<CMainFrame>(m_set.Dir());
    m_pFrame->UserGuide() = CUserGuide({m_dir.filePath("guide/user-guide.md")});
    m_pFrame->show();
    PressF1();
    ASSERT_EQ(Windows().size(), 1);
    EXPECT_EQ(Windows().front()->size(), QSize(520, 480));
    Windows().front()->close();
    // The setting outlives the test, so it is removed for the tests after it, and only after the
    // close, so that anything stored on closing goes as well.
    QSettings().remove("Settings/UserGuideGeometry");
}

TEST_F(UserGuide, LinksLeadToTheirSectionOrToTheSystemsBrowser)
{
    CUrlCatcher catcher;
    // The handler holds for the whole process and points at a local object, hence the unset at the
    // end.
    QDesktopServices::setUrlHandler("https", &catcher, "Open");
    PressF1();
    ASSERT_EQ(Windows().size(), 1);
    QTextBrowser* pBrowser = Windows().front()->Browser();
    // The click positions come from the laid-out page, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Windows().front()));
    ASSERT_EQ(pBrowser->verticalScrollBar()->value(), 0);

    QTest::mouseClick(pBrowser->viewport(), Qt::LeftButton, {}, PlaceOf(pBrowser, "the game"));
    EXPECT_EQ(catcher.m_urls, QList<QUrl>{QUrl("https://example.com/quarvex")});
    // A web link goes to the handler and leaves the page where it was.
    EXPECT_EQ(pBrowser->verticalScrollBar()->value(), 0);

    QTest::mouseClick(pBrowser->viewport(), Qt::LeftButton, {}, PlaceOf(pBrowser, "saving maps"));
    // The section's heading is now in sight, near the top.
    const QPoint heading = PlaceOf(pBrowser, "Saving your map");
    EXPECT_GT(pBrowser->verticalScrollBar()->value(), 0);
    EXPECT_GE(heading.y(), 0);
    EXPECT_LT(heading.y(), pBrowser->viewport()->height() / 2);
    QDesktopServices::unsetUrlHandler("https");
}

TEST_F(UserGuide, AMissingGuideIsReportedWithEveryPlaceLookedAt)
{
    const QStringList places = {m_dir.filePath("a/user-guide.md"), m_dir.filePath("b/user-guide.md")};
    m_pFrame->UserGuide() = CUserGuide(places);
    PressF1();
    EXPECT_TRUE(Windows().isEmpty());
    ASSERT_EQ(m_vecMessages.size(), 1u);
    EXPECT_EQ(m_vecMessages[0].strCaption, "User Guide");
    EXPECT_TRUE(m_vecMessages[0].strText.contains("could not be found"));
    for (const QString& place : places)
        EXPECT_TRUE(m_vecMessages[0].strText.contains(place)) << place.toStdString();
}

TEST(UserGuideLookup, TheFirstPlaceHoldingTheGuideWins)
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.md"), second = dir.filePath("second.md");
    QDir().mkpath(dir.filePath("folder.md")); // a folder of that name is no guide
    const struct {
        QStringList existing;
        QString strExpected;
    } cases[] = {
        {{}, {}},
        {{second}, second},
        {{first, second}, first},
    };
    for (const auto& c : cases) {
        // Both files are removed before each row, so a row sees only what it lists itself.
        for (const QString& f : {first, second})
            QFile::remove(f);
        for (const QString& f : c.existing) {
            QFile file(f);
            // Opening for writing is enough to create the file; the search needs no contents.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The folder stands first in the list, so each row also checks that it is passed over.
        EXPECT_EQ(CUserGuide({dir.filePath("folder.md"), first, second}).Find(), c.strExpected);
    }
}

TEST(UserGuideLookup, BesideTheProgramFirstThenTheSystemsDataFolders)
{
    const QStringList places = CUserGuide().Places();
    // cleanPath resolves the "..": a program in /opt/x/bin looks in /opt/x/share. The system's
    // folders follow in the order Qt gives them, and the comparison covers that order.
    QStringList expected = {
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/quarvex-editor/guide/user-guide.md")};
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        expected << folder + "/quarvex-editor/guide/user-guide.md";
    EXPECT_EQ(places, expected);
}

#include "UserGuideTest.moc"
