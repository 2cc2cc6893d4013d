// Where map windows go: wholly inside the area beside the docks however they come (new, opened,
// recovered), following that area as the main window changes, and the Window menu.
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CMapWindowPlacement.h"
#include "dialogs/CNewMapDialog.h"
#include "model/CGameMap.h"
#include "resources/CommandIds.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace CommandIds;

namespace {

class MapWindows : public CEditorFixture {
protected:
    // The sizes tried by hand too, and one smaller than a whole map beside the docks.
    static constexpr QSize kMainSizes[] = {{1600, 1200}, {1280, 800}, {1000, 700}};

    static QRect Area(const CMainFrame& frame) { return frame.MdiArea()->viewport()->rect(); }
    static QList<QMdiSubWindow*> Windows(const CMainFrame& frame) { return frame.MdiArea()->subWindowList(); }
    // Every window wholly inside the area; where the area is wide enough, as wide as a whole map.
    static void ExpectInside(const CMainFrame& frame, const QString& strWhen, bool bWholeMaps = true)
    {
        const QRect area = Area(frame);
        for (QMdiSubWindow* pWindow : Windows(frame)) {
            EXPECT_TRUE(area.contains(pWindow->geometry()))
                << strWhen.toStdString() << ": " << pWindow->windowTitle().toStdString() << " at " << pWindow->x()
                << "," << pWindow->y() << " " << pWindow->width() << "x" << pWindow->height() << " in " << area.width()
                << "x" << area.height();
            if (bWholeMaps && area.width() >= pWindow->sizeHint().width()) {
                const auto* pFrame = qobject_cast<CChildFrame*>(pWindow);
                EXPECT_GE(pFrame->View()->viewport()->width(), CGameMap::kTileWidth) << strWhen.toStdString();
            }
        }
    }
    static QString SavedMap(const QTemporaryDir& dir, const QString& strName)
    {
        const QString path = dir.filePath(strName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Mission\r\nEND_MISSION_INFO\r\nnebula.bmp\r\nmusic1.wav\r\n2\r\n\r\nfalse\r\n-1\r\n-1\r\n-1\r\n"
                   "\r\n\r\n1\r\nk.2.100.50.1\r\n#\r\n\r\n\r\n2\r\n#\r\n\r\n");
        return path;
    }
};

} // namespace

// Before, recovered maps cascaded under the palette dock and a window made in a smaller main
// window kept showing about 710 of the map's 800 pixels.
TEST_F(MapWindows, NewOpenedAndRecoveredWindowsLieWhollyInsideTheFreeArea)
{
    QTemporaryDir dir;
    for (QSize size : kMainSizes) {
        const QString when = QString("%1x%2").arg(size.width()).arg(size.height());
        m_eAnswer = QMessageBox::Discard;
        m_pFrame->MdiArea()->closeAllSubWindows();
        ASSERT_TRUE(Windows(*m_pFrame).isEmpty());
        m_pFrame->resize(size);
        QCoreApplication::processEvents();
        // More than the steps an area a little wider than a map leaves room for.
        for (int i = 0; i < 5; ++i)
            ASSERT_NE(NewWindow(), nullptr);
        ASSERT_NE(m_pFrame->OpenMapFile(SavedMap(dir, "level " + when + ".txt")), nullptr);
        QCoreApplication::processEvents();
        ExpectInside(*m_pFrame, "new and opened, " + when);
    }

    // Recovered before the main window is shown, as at start-up, and placed once it is.
    QTemporaryDir folder;
    {
        QSettings index(folder.filePath("dead.index"), QSettings::IniFormat);
        for (int n = 1; n <= 3; ++n) {
            const QString copy = QString("dead-%1.txt").arg(n);
            QFile::copy(SavedMap(dir, "recovered.txt"), folder.filePath(copy));
            index.setValue(QString("%1/copy").arg(n), copy);
            index.setValue(QString("%1/title").arg(n), QString("Map %1").arg(n));
            index.setValue(QString("%1/time").arg(n), QDateTime::currentDateTime());
        }
    }
    const QString own = QSettings().value("Recovery/Folder").toString();
    QSettings().setValue("Recovery/Folder", folder.path());
    for (QSize size : {kMainSizes[1], kMainSizes[2]}) {
        CMainFrame next(m_set.Dir());
        next.resize(size);
        m_eAnswer = QMessageBox::Yes;
        ASSERT_TRUE(next.OfferRecovery());
        next.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(Windows(next).size(), 3);
        ExpectInside(next, QString("recovered, %1x%2").arg(size.width()).arg(size.height()));
        // Each window kept for the next size's round: nothing was saved.
        for (QMdiSubWindow* pWindow : Windows(next))
            qobject_cast<CChildFrame*>(pWindow)->Document()->SetModified(false);
        ASSERT_TRUE(next.close());
        QSettings index(folder.filePath("dead.index"), QSettings::IniFormat);
        for (int n = 1; n <= 3; ++n) {
            index.setValue(QString("%1/copy").arg(n), QString("dead-%1.txt").arg(n));
            index.setValue(QString("%1/title").arg(n), QString("Map %1").arg(n));
            index.setValue(QString("%1/time").arg(n), QDateTime::currentDateTime());
        }
        for (int n = 1; n <= 3; ++n)
            QFile::copy(SavedMap(dir, "recovered.txt"), folder.filePath(QString("dead-%1.txt").arg(n)));
    }
    QSettings().setValue("Recovery/Folder", own);
}

TEST_F(MapWindows, AWindowAsLargeAsTheAreaAllowedFollowsTheMainWindow)
{
    m_pFrame->resize(kMainSizes[2]);
    QCoreApplication::processEvents();
    CChildFrame* pLarge = NewWindow();
    CChildFrame* pSmall = NewWindow();
    ASSERT_TRUE(pLarge && pSmall);
    pSmall->setGeometry(10, 10, 200, 150); // the designer's own size
    const int nWanted = pLarge->sizeHint().width();
    ASSERT_LT(pLarge->width(), nWanted); // squeezed by the area

    m_pFrame->resize(kMainSizes[0]);
    QCoreApplication::processEvents();
    EXPECT_EQ(pLarge->width(), nWanted);
    EXPECT_EQ(pLarge->geometry().bottom(), Area(*m_pFrame).bottom());
    EXPECT_EQ(pSmall->geometry(), QRect(10, 10, 200, 150));

    CChildFrame* pStepped = NewWindow(); // a step down and right of the first
    ASSERT_NE(pStepped, nullptr);
    const QPoint step = pStepped->pos();
    ASSERT_NE(step, pLarge->pos());
    for (QSize size : {kMainSizes[1], kMainSizes[2]}) {
        m_pFrame->resize(size);
        QCoreApplication::processEvents();
        ExpectInside(*m_pFrame, QString("shrunk to %1").arg(size.width()), false);
    }
    m_pFrame->resize(kMainSizes[0]);
    QCoreApplication::processEvents();
    EXPECT_EQ(pLarge->width(), nWanted); // squeezed, then as large as allowed again
    EXPECT_EQ(pStepped->pos(), step);    // the cascade kept, not piled at the corner
    m_pFrame->resize(QSize(900, 600));   // narrower than a usable window beside the step
    QCoreApplication::processEvents();
    ExpectInside(*m_pFrame, "shrunk to 900", false);
}

TEST_F(MapWindows, TheWindowMenuListsArrangesAndMovesBetweenTheWindows)
{
    m_pFrame->resize(kMainSizes[0]);
    std::vector<CChildFrame*> frames;
    for (const char* name : {"First", "Second", "Third & Last"}) {
        frames.push_back(NewWindow([name](CNewMapDialog* p) {
            p->m_editMapName->setText(name);
            p->accept();
        }));
        ASSERT_NE(frames.back(), nullptr);
    }
    QMenu* pMenu = m_pFrame->menuBar()->actions()[4]->menu();
    ASSERT_EQ(pMenu->title(), "&Window");
    emit pMenu->aboutToShow();
    QStringList texts;
    QList<QAction*> listed;
    for (QAction* p : pMenu->actions()) {
        texts << (p->isSeparator() ? "-" : p->text());
        if (p->isCheckable())
            listed << p;
    }
    EXPECT_EQ(texts, (QStringList{"&Tile", "&Cascade", "Ne&xt Window", "&Previous Window", "-", "&1 First", "&2 Second",
                                  "&3 Third && Last"}));
    ASSERT_EQ(listed.size(), 3);
    EXPECT_TRUE(listed[2]->isChecked());
    listed[0]->trigger();
    EXPECT_EQ(m_pFrame->ActiveChild(), frames[0]);

    m_pFrame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
    QTest::keySequence(m_pFrame.get(), QKeySequence("Ctrl+F6"));
    EXPECT_EQ(m_pFrame->ActiveChild(), frames[1]);
    QTest::keySequence(m_pFrame.get(), QKeySequence("Ctrl+Shift+F6"));
    EXPECT_EQ(m_pFrame->ActiveChild(), frames[0]);

    for (QSize size : {kMainSizes[0], kMainSizes[2]}) {
        m_pFrame->resize(size);
        QCoreApplication::processEvents();
        for (int id : {kWindowTile, kWindowCascade}) {
            m_pFrame->Action(id)->trigger();
            ExpectInside(*m_pFrame, QString("%1 at %2 wide").arg(id).arg(size.width()), false);
        }
    }
    m_pFrame->resize(kMainSizes[0]);
    QCoreApplication::processEvents();
    // Tiled: side by side, none over another.
    m_pFrame->Action(kWindowTile)->trigger();
    for (size_t i = 0; i < frames.size(); ++i)
        for (size_t j = i + 1; j < frames.size(); ++j)
            EXPECT_FALSE(frames[i]->geometry().intersects(frames[j]->geometry())) << i << " " << j;

    // Tabs arrange themselves; windows that came meanwhile are placed when the tabs go.
    m_pFrame->Action(kTabbedWindows)->setChecked(true);
    EXPECT_FALSE(m_pFrame->Action(kWindowTile)->isEnabled());
    EXPECT_FALSE(m_pFrame->Action(kWindowCascade)->isEnabled());
    EXPECT_TRUE(m_pFrame->Action(kWindowNext)->isEnabled());
    m_pFrame->resize(kMainSizes[2]);
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(NewWindow(), nullptr);
    m_pFrame->Action(kTabbedWindows)->setChecked(false);
    QCoreApplication::processEvents();
    ExpectInside(*m_pFrame, "tabs turned off", false);
}

// Before, Ctrl+F6 with the pointer resting over the map left the pointer's place blank until the
// mouse moved.
TEST_F(MapWindows, AWindowBroughtForwardUnderTheRestingPointerShowsItsPlaceAtOnce)
{
    m_pFrame->resize(1600, 1200);
    CChildFrame* pFirst = NewWindow();
    CChildFrame* pSecond = NewWindow();
    ASSERT_TRUE(pFirst && pSecond);
    QCoreApplication::processEvents();
    QWidget* pViewport = pFirst->View()->viewport();
    const QPoint ptGlobal = pViewport->mapToGlobal(QPoint(200, 150));
    QCursor::setPos(ptGlobal);
    if (QCursor::pos() != ptGlobal)
        GTEST_SKIP() << "this platform cannot place the pointer";
    m_pFrame->MdiArea()->activateNextSubWindow(); // as Ctrl+F6 does
    QCoreApplication::processEvents();
    ASSERT_EQ(m_pFrame->MdiArea()->activeSubWindow(), pFirst);
    if (QApplication::widgetAt(ptGlobal) != pViewport)
        GTEST_SKIP() << "the first window is not under the pointer here";
    const QString shown = m_pFrame->findChild<QLabel*>("PositionLabel")->text();
    EXPECT_TRUE(shown.startsWith("x 200, y 150 (tile 0, y 150)")) << shown.toStdString();
}
