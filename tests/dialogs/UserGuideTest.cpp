#include "app/CMainFrame.h"
#include "dialogs/CUserGuide.h"
#include "dialogs/CUserGuideWindow.h"
#include "resources/CommandIds.h"
#include "support/CEditorFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <map>

using namespace CommandIds;

namespace {

constexpr QRgb kPictureColour = 0xffd02040;
constexpr int kPictureSide = 48;
// "Filler paragraph n" and "More filler n", 80 of each, the second lot after "Saving your map".
constexpr int kFillers = 160;

// Takes the links the guide hands to the system's browser.
class CUrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> m_urls;
public slots:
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
        for (int i = 0; i < 80; ++i)
            text += QString("Filler paragraph %1.\n\n").arg(i);
        text += "## Saving your map\n\nSave writes the map to its file.\n\n";
        for (int i = 0; i < 80; ++i)
            text += QString("More filler %1.\n\n").arg(i);
        QFile file(m_dir.filePath("guide/user-guide.md"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        m_pFrame->UserGuide() = CUserGuide({m_dir.filePath("missing/user-guide.md"), file.fileName()});
    }

    // F1 on the main window, as a designer presses it.
    void PressF1()
    {
        m_pFrame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
        QTest::keyClick(m_pFrame.get(), Qt::Key_F1);
    }

    static QList<CUserGuideWindow*> Windows()
    {
        QList<CUserGuideWindow*> windows;
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            if (auto* pWindow = qobject_cast<CUserGuideWindow*>(pWidget); pWindow && pWindow->isVisible())
                windows << pWindow;
        }
        return windows;
    }

    // Where a piece of the guide's text lies in the browser's viewport.
    static QPoint PlaceOf(QTextBrowser* pBrowser, const QString& strText)
    {
        QTextCursor cursor = pBrowser->document()->find(strText);
        cursor.setPosition(cursor.selectionStart() + 2);
        return pBrowser->cursorRect(cursor).center();
    }

    // F1, then waits until the guide's window has the keyboard.
    void OpenGuide()
    {
        ASSERT_NO_FATAL_FAILURE(PressF1());
        ASSERT_EQ(Windows().size(), 1);
        m_pWindow = Windows().front();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pWindow));
        m_pBrowser = m_pWindow->Browser();
        m_pBox = m_pWindow->findChild<QLineEdit*>("FindBox");
        m_pMatches = m_pWindow->findChild<QLabel*>("FindMatches");
        ASSERT_TRUE(m_pBox && m_pMatches);
    }

    void TearDown() override
    {
        CEditorFixture::TearDown(); // the guide's window goes with the editor, keeping its place
        QSettings().remove("Settings/UserGuideGeometry");
    }

    // A key as the reader presses it, to whichever control has the keyboard.
    static void Press(QKeyCombination key)
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    }

    void FollowTheLinkToSaving()
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow));
        QTest::mouseClick(m_pBrowser->viewport(), Qt::LeftButton, {}, PlaceOf(m_pBrowser, "saving maps"));
        ASSERT_EQ(m_pBrowser->source().fragment(), "saving-your-map");
    }

    bool InSight(const QTextCursor& cursor) const
    {
        return m_pBrowser->viewport()->rect().contains(m_pBrowser->cursorRect(cursor));
    }

    QAction* ToolBarAction(const QString& strName) const
    {
        return m_pWindow->findChild<QToolBar*>("GuideToolBar")->findChild<QAction*>(strName);
    }

    QAbstractButton* ToolBarButton(const QString& strName) const
    {
        return qobject_cast<QAbstractButton*>(
            m_pWindow->findChild<QToolBar*>("GuideToolBar")->widgetForAction(ToolBarAction(strName)));
    }

    QTemporaryDir m_dir;
    QPointer<CUserGuideWindow> m_pWindow;
    QTextBrowser* m_pBrowser = nullptr;
    QLineEdit* m_pBox = nullptr;
    QLabel* m_pMatches = nullptr;
};

// The match drawn apart from the others, -1 unless exactly one is.
int CurrentMatch(const QList<QTextEdit::ExtraSelection>& selections)
{
    QMap<QRgb, QList<int>> byColour;
    for (int i = 0; i < selections.size(); ++i)
        byColour[selections[i].format.background().color().rgb()] << i;
    if (byColour.size() != 2)
        return -1;
    for (const QList<int>& indexes : byColour) {
        if (indexes.size() == 1)
            return indexes.front();
    }
    return -1;
}

// WCAG's contrast ratio, 1 to 21; 4.5 is its least for text.
double Contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST_F(UserGuide, TheHelpMenuOffersTheGuideAndTheKeysBeforeAbout)
{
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
    for (const QSize size : {QSize(), QSize(520, 480), QSize(880, 600)}) {
        if (size.isValid())
            pWindow->resize(size);
        QCoreApplication::processEvents();
        QTextBrowser* pBrowser = pWindow->Browser();
        EXPECT_EQ(pBrowser->horizontalScrollBar()->maximum(), 0);
        EXPECT_NEAR(shownWidth("wide.png"), pBrowser->viewport()->width() - 2 * pBrowser->document()->documentMargin(),
                    2);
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
    m_pFrame.reset();
    m_pFrame = std::make_unique<CMainFrame>(m_set.Dir());
    m_pFrame->UserGuide() = CUserGuide({m_dir.filePath("guide/user-guide.md")});
    m_pFrame->show();
    PressF1();
    ASSERT_EQ(Windows().size(), 1);
    EXPECT_EQ(Windows().front()->size(), QSize(520, 480));
    Windows().front()->close();
    QSettings().remove("Settings/UserGuideGeometry");
}

TEST_F(UserGuide, LinksLeadToTheirSectionOrToTheSystemsBrowser)
{
    CUrlCatcher catcher;
    QDesktopServices::setUrlHandler("https", &catcher, "Open");
    PressF1();
    ASSERT_EQ(Windows().size(), 1);
    QTextBrowser* pBrowser = Windows().front()->Browser();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Windows().front()));
    ASSERT_EQ(pBrowser->verticalScrollBar()->value(), 0);

    QTest::mouseClick(pBrowser->viewport(), Qt::LeftButton, {}, PlaceOf(pBrowser, "the game"));
    EXPECT_EQ(catcher.m_urls, QList<QUrl>{QUrl("https://example.com/quarvex")});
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

TEST_F(UserGuide, CtrlFFindsAsYouTypeAndTheKeysStepThroughEveryMatchWrappingAtTheEnds)
{
    ASSERT_NO_FATAL_FAILURE(OpenGuide());
    ASSERT_FALSE(m_pBox->isVisible());
    ASSERT_NO_FATAL_FAILURE(Press(Qt::CTRL | Qt::Key_F));
    ASSERT_TRUE(m_pBox->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), m_pBox);
    QTest::keyClicks(m_pBox, "FILLER");
    EXPECT_EQ(m_pMatches->text(), QString("1 of %1").arg(kFillers));
    ASSERT_EQ(m_pBrowser->extraSelections().size(), kFillers);
    for (const QTextEdit::ExtraSelection& selection : m_pBrowser->extraSelections())
        ASSERT_EQ(selection.cursor.selectedText().toLower(), "filler");
    EXPECT_EQ(CurrentMatch(m_pBrowser->extraSelections()), 0);

    const struct {
        QKeyCombination key;
        int nExpected; // the current match afterwards, from 0
    } steps[] = {
        {Qt::Key_Return, 1},
        {Qt::Key_F3, 2},
        {Qt::SHIFT | Qt::Key_Return, 1},
        {Qt::SHIFT | Qt::Key_F3, 0},
        {Qt::SHIFT | Qt::Key_Return, kFillers - 1},
        {Qt::Key_Enter, 0},
        {Qt::SHIFT | Qt::Key_Return, kFillers - 1},
        {Qt::Key_Return, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString() + " to " + std::to_string(step.nExpected));
        ASSERT_NO_FATAL_FAILURE(Press(step.key));
        EXPECT_EQ(m_pMatches->text(), QString("%1 of %2").arg(step.nExpected + 1).arg(kFillers));
        const QList<QTextEdit::ExtraSelection> selections = m_pBrowser->extraSelections();
        ASSERT_EQ(selections.size(), kFillers); // stepping finds nothing again
        EXPECT_EQ(CurrentMatch(selections), step.nExpected);
        EXPECT_TRUE(InSight(selections[step.nExpected].cursor));
        EXPECT_EQ(QApplication::focusWidget(), m_pBox);
    }
    // The last match lies far below the first: the page went down to it and back up.
    ASSERT_NO_FATAL_FAILURE(Press(Qt::SHIFT | Qt::Key_Return));
    const int nAtTheLast = m_pBrowser->verticalScrollBar()->value();
    EXPECT_GT(nAtTheLast, m_pBrowser->height());
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Return));
    EXPECT_LT(m_pBrowser->verticalScrollBar()->value(), nAtTheLast - m_pBrowser->height());

    // F3 steps with the keyboard on the page too.
    m_pBrowser->setFocus();
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_F3));
    EXPECT_EQ(m_pMatches->text(), QString("2 of %1").arg(kFillers));
    ASSERT_NO_FATAL_FAILURE(Press(Qt::SHIFT | Qt::Key_F3));
    EXPECT_EQ(QApplication::focusWidget(), m_pBrowser);
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Return)); // the page's Enter presses no button of the bar
    EXPECT_EQ(m_pMatches->text(), QString("1 of %1").arg(kFillers));

    // The buttons step as the keys do.
    QTest::mouseClick(m_pWindow->findChild<QAbstractButton*>("FindNext"), Qt::LeftButton);
    EXPECT_EQ(m_pMatches->text(), QString("2 of %1").arg(kFillers));
    QTest::mouseClick(m_pWindow->findChild<QAbstractButton*>("FindPrevious"), Qt::LeftButton);
    QTest::mouseClick(m_pWindow->findChild<QAbstractButton*>("FindPrevious"), Qt::LeftButton);
    EXPECT_EQ(m_pMatches->text(), QString("%1 of %1").arg(kFillers));
}

// The reader who has gone to a section and then looks for a word finds it there, not at the top.
TEST_F(UserGuide, FindingStartsWhereTheReaderIs)
{
    ASSERT_NO_FATAL_FAILURE(OpenGuide());
    ASSERT_NO_FATAL_FAILURE(FollowTheLinkToSaving());
    const int nScrolled = m_pBrowser->verticalScrollBar()->value();
    ASSERT_NO_FATAL_FAILURE(Press(Qt::CTRL | Qt::Key_F));
    QTest::keyClicks(m_pBox, "filler");
    // "More filler 0", the first after the section's heading.
    EXPECT_EQ(m_pMatches->text(), QString("%1 of %2").arg(kFillers / 2 + 1).arg(kFillers));
    EXPECT_EQ(m_pBrowser->verticalScrollBar()->value(), nScrolled);
    // Fewer letters or more keep to the same match.
    QTest::keyClick(m_pBox, Qt::Key_Backspace);
    QTest::keyClick(m_pBox, Qt::Key_Backspace);
    EXPECT_EQ(m_pMatches->text(), QString("%1 of %2").arg(kFillers / 2 + 1).arg(kFillers));
    QTest::keyClicks(m_pBox, "er 1");
    // "More filler 1" and "More filler 10" to "19".
    EXPECT_EQ(m_pMatches->text(), "1 of 11");
}

// The box turns red with no match and stays readable whether the palette is light or dark.
TEST_F(UserGuide, AWordNotInTheGuideSaysNoMatchesInAReadableRedBox)
{
    ASSERT_NO_FATAL_FAILURE(OpenGuide());
    QPalette dark = m_pWindow->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        dark.setColor(role, QColor(40, 40, 44));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(235, 235, 235));
    const struct {
        const char* pName;
        QPalette palette;
    } cases[] = {{"light", m_pWindow->palette()}, {"dark", dark}};
    ASSERT_NO_FATAL_FAILURE(Press(Qt::CTRL | Qt::Key_F));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pName);
        m_pWindow->setPalette(c.palette);
        const QColor base = c.palette.color(QPalette::Base), text = c.palette.color(QPalette::Text);
        // Away from the box's frame and its text.
        const auto boxColour = [this] {
            return QColor(m_pBox->grab().toImage().pixel(m_pBox->width() - 8, m_pBox->height() / 2));
        };
        m_pBox->clear();
        QTest::keyClicks(m_pBox, "zebra");
        EXPECT_EQ(m_pMatches->text(), "No matches");
        EXPECT_TRUE(m_pBrowser->extraSelections().isEmpty());
        const QColor red = boxColour();
        EXPECT_GT(red.red(), red.green() + 40) << red.name().toStdString();
        EXPECT_NEAR(red.green(), red.blue(), 8) << red.name().toStdString();
        EXPECT_GE(Contrast(red, text), 4.5) << red.name().toStdString();
        QTest::keyClick(m_pBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(m_pBox, "welcome");
        EXPECT_EQ(m_pMatches->text(), "1 of 1");
        EXPECT_EQ(boxColour(), base);
    }
    // A palette changed while the box is red gives it the new palette's red.
    m_pBox->clear();
    QTest::keyClicks(m_pBox, "zebra");
    m_pWindow->setPalette(cases[0].palette);
    EXPECT_GT(m_pBox->palette().color(QPalette::Base).lightness(), 150);
}

TEST_F(UserGuide, EscapeClosesTheFindBarFirstAndGivesTheKeyboardBackToThePage)
{
    ASSERT_NO_FATAL_FAILURE(OpenGuide());
    ASSERT_NO_FATAL_FAILURE(Press(Qt::CTRL | Qt::Key_F));
    QTest::keyClicks(m_pBox, "filler");
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Return));
    const QTextCursor current = m_pBrowser->extraSelections()[1].cursor;

    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Escape));
    EXPECT_FALSE(m_pBox->isVisible());
    EXPECT_TRUE(m_pWindow->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), m_pBrowser);
    EXPECT_TRUE(m_pBrowser->extraSelections().isEmpty());
    // The match found last stays selected on the page.
    EXPECT_EQ(m_pBrowser->textCursor().selectionStart(), current.selectionStart());
    EXPECT_EQ(m_pBrowser->textCursor().selectedText(), current.selectedText());
    // With the bar closed its keys do nothing.
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_F3));
    EXPECT_TRUE(m_pBrowser->extraSelections().isEmpty());

    // Opened again: the word is there, selected to be typed over, and found again.
    ASSERT_NO_FATAL_FAILURE(Press(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(QApplication::focusWidget(), m_pBox);
    EXPECT_EQ(m_pBox->selectedText(), "filler");
    EXPECT_EQ(m_pMatches->text(), QString("2 of %1").arg(kFillers));
    EXPECT_EQ(m_pBrowser->extraSelections().size(), kFillers);

    // Escape on the page closes the bar, and only then the window.
    m_pBrowser->setFocus();
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Escape));
    EXPECT_FALSE(m_pBox->isVisible());
    EXPECT_TRUE(m_pWindow->isVisible());
    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Escape));
    EXPECT_FALSE(m_pWindow->isVisible());
}

TEST_F(UserGuide, BackAndForwardAreOfferedWhenThereIsSomewhereToGo)
{
    ASSERT_NO_FATAL_FAILURE(OpenGuide());
    const auto state = [this] {
        return std::pair{ToolBarButton("GuideBack")->isEnabled(), ToolBarButton("GuideForward")->isEnabled()};
    };
    EXPECT_EQ(state(), std::pair(false, false));
    ASSERT_NO_FATAL_FAILURE(FollowTheLinkToSaving());
    EXPECT_EQ(state(), std::pair(true, false));

    QTest::mouseClick(ToolBarButton("GuideBack"), Qt::LeftButton);
    EXPECT_FALSE(m_pBrowser->source().hasFragment());
    EXPECT_EQ(m_pBrowser->verticalScrollBar()->value(), 0);
    EXPECT_EQ(state(), std::pair(false, true));

    QTest::mouseClick(ToolBarButton("GuideForward"), Qt::LeftButton);
    EXPECT_EQ(m_pBrowser->source().fragment(), "saving-your-map");
    EXPECT_TRUE(InSight(m_pBrowser->document()->find("Saving your map")));
    EXPECT_EQ(state(), std::pair(true, false));
}

// The keys act wherever the keyboard is in the window, one step each.
TEST_F(UserGuide, TheHistoryKeysWorkFromTheFindBarToo)
{
    ASSERT_NO_FATAL_FAILURE(OpenGuide());
    ASSERT_NO_FATAL_FAILURE(FollowTheLinkToSaving());
    ASSERT_NO_FATAL_FAILURE(Press(Qt::ALT | Qt::Key_Home));
    EXPECT_EQ(m_pBrowser->verticalScrollBar()->value(), 0);
    ASSERT_EQ(m_pBrowser->backwardHistoryCount(), 2);
    ASSERT_NO_FATAL_FAILURE(Press(Qt::CTRL | Qt::Key_F));

    const struct {
        QKeyCombination key;
        QString strFragment;
    } steps[] = {
        {Qt::ALT | Qt::Key_Left, "saving-your-map"},
        {Qt::ALT | Qt::Key_Left, ""},
        {Qt::ALT | Qt::Key_Right, "saving-your-map"},
    };
    for (const auto& step : steps) {
        ASSERT_NO_FATAL_FAILURE(Press(step.key));
        EXPECT_EQ(m_pBrowser->source().fragment(), step.strFragment);
        EXPECT_EQ(QApplication::focusWidget(), m_pBox);
    }
}

// Each control says its name to a screen reader and its key in its tool tip.
TEST_F(UserGuide, EveryControlHasANameAndAKey)
{
    ASSERT_NO_FATAL_FAILURE(OpenGuide());
    const std::map<QString, QString> expectedTips = {
        {"GuideBack", "Back (Alt+Left)"}, {"GuideForward", "Forward (Alt+Right)"},
        {"GuideHome", "Home (Alt+Home)"}, {"GuideFind", "Find (Ctrl+F)"},
        {"FindBox", "Find (Ctrl+F)"},     {"FindPrevious", "Previous (Shift+F3)"},
        {"FindNext", "Next (F3)"},        {"FindClose", "Close (Esc)"},
    };
    QList<QWidget*> controls = {m_pBox};
    for (QAbstractButton* p : m_pWindow->findChildren<QAbstractButton*>()) {
        if (!p->objectName().startsWith("qt_")) // the tool bar's own overflow button
            controls << p;
    }
    std::map<QString, QString> tips;
    for (QWidget* pControl : controls) {
        const QString name = pControl->objectName().isEmpty()
                                 ? qobject_cast<QToolButton*>(pControl)->defaultAction()->objectName()
                                 : pControl->objectName();
        tips[name] = pControl->toolTip();
        EXPECT_FALSE(pControl->accessibleName().isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(tips, expectedTips);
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
        for (const QString& f : {first, second})
            QFile::remove(f);
        for (const QString& f : c.existing) {
            QFile file(f);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(CUserGuide({dir.filePath("folder.md"), first, second}).Find(), c.strExpected);
    }
}

TEST(UserGuideLookup, BesideTheProgramFirstThenTheSystemsDataFolders)
{
    const QStringList places = CUserGuide().Places();
    QStringList expected = {
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/quarvex-editor/guide/user-guide.md")};
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        expected << folder + "/quarvex-editor/guide/user-guide.md";
    EXPECT_EQ(places, expected);
}

#include "UserGuideTest.moc"
