#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CQuarvexEditorApp.h"
#include "dialogs/CMessageBox.h"
#include "dialogs/CNewMapDialog.h"
#include "dialogs/CSetBackgroundTileDialog.h"
#include "dialogs/CTilePaletteDialog.h"
#include "support/CDialogAnswerer.h"
#include "support/CTestPictureSet.h"
#include "view/CQuarvexEditorView.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Startup : public testing::Test {
protected:
    void SetUp() override
    {
        m_set.AddFullSet();
        CMessageBox::SetHook([this](const CMessageBox::SMessage& m) {
            m_vecMessages.push_back(m.strText);
            return QMessageBox::Ok;
        });
    }
    void TearDown() override { CMessageBox::SetHook({}); }

    // Starts the editor, answering the first New Map dialog with OK or Cancel, and records
    // whether the main window was still hidden while that dialog ran.
    bool Start(CQuarvexEditorApp& app, bool bAccept)
    {
        AnswerNextDialog<CNewMapDialog>([this, &app, bAccept](CNewMapDialog* p) {
            m_bMainHiddenDuringDialog = app.MainFrame() && !app.MainFrame()->isVisible();
            bAccept ? p->accept() : p->reject();
        });
        return app.InitInstance({});
    }

    CTestPictureSet m_set;
    std::vector<QString> m_vecMessages;
    bool m_bMainHiddenDuringDialog = false;
};

} // namespace

TEST_F(Startup, NewMapDialogFirstThenTheMainWindow)
{
    CQuarvexEditorApp app(m_set.Dir());
    ASSERT_TRUE(Start(app, true));
    EXPECT_TRUE(m_bMainHiddenDuringDialog);
    EXPECT_TRUE(app.MainFrame()->isVisible());
    ASSERT_EQ(app.MainFrame()->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(app.MainFrame()->windowTitle(), "QuarvexEditor - New Map"); // the map's name
    CQuarvexEditorView* pView = app.MainFrame()->ActiveView();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GameMap()->m_nTileCount, 200);
    EXPECT_TRUE(pView->Palette()->isVisible());
    EXPECT_FALSE(pView->SetBackgroundDialog()->isVisible());
    EXPECT_TRUE(m_vecMessages.empty());
}

// Before, Cancel made a window holding a map of no tiles that could not be saved.
TEST_F(Startup, CancelLeavesTheMainWindowEmptyAndNewStillWorks)
{
    CQuarvexEditorApp app(m_set.Dir());
    ASSERT_TRUE(Start(app, false));
    EXPECT_TRUE(m_bMainHiddenDuringDialog);
    CMainFrame& frame = *app.MainFrame();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(frame.windowTitle(), "QuarvexEditor");

    AnswerNextDialog<CNewMapDialog>([](CNewMapDialog* p) { p->reject(); });
    EXPECT_EQ(frame.NewMapWindow(), nullptr); // Ctrl+N, then Cancel: no window either
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());

    AnswerNextDialog<CNewMapDialog>([](CNewMapDialog* p) {
        p->m_editMapName->setText("Canyon Run");
        p->accept();
    });
    CChildFrame* pFrame = frame.NewMapWindow();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->View()->GameMap()->m_nTileCount, 200);
    EXPECT_EQ(frame.windowTitle(), "QuarvexEditor - Canyon Run");
    EXPECT_TRUE(m_vecMessages.empty());
}

TEST_F(Startup, AMissingPictureStopsTheEditorAndNamesTheFile)
{
    ASSERT_TRUE(QFile::remove(QString::fromStdString(m_set.Path("images/game/launcher.bmp"))));
    CQuarvexEditorApp app(m_set.Dir());
    EXPECT_FALSE(Start(app, true));
    ASSERT_EQ(m_vecMessages.size(), 1u);
    EXPECT_TRUE(m_vecMessages[0].contains("images/game/launcher.bmp"));
    EXPECT_FALSE(app.MainFrame()->isVisible());
    EXPECT_TRUE(app.MainFrame()->MdiArea()->subWindowList().isEmpty());
}

TEST_F(Startup, AFileOnTheCommandLineOpensWithoutTheNewMapDialog)
{
    const QString file = QString::fromStdString(m_set.Path("level1.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("END_MISSION_INFO\r\nnebula.bmp\r\nmusic1.wav\r\n3\r\n\r\nfalse\r\n-1\r\n-1\r\n-1\r\n\r\n"
            "\r\n1\r\n#\r\n\r\n\r\n2\r\n#\r\n\r\n\r\n3\r\n#\r\n\r\n");
    f.close();
    CQuarvexEditorApp app(m_set.Dir());
    ASSERT_TRUE(app.InitInstance({file}));
    ASSERT_EQ(app.MainFrame()->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(app.MainFrame()->windowTitle(), "QuarvexEditor - level1.txt");
    EXPECT_EQ(app.MainFrame()->ActiveView()->GameMap()->m_nTileCount, 3);
    // Seen in a real session: opened before the main window had a size, the map window stayed a
    // title bar. Once shown, it takes the map's width and the area's height, as far as they fit.
    QTest::qWait(50);
    QMdiSubWindow* pWindow = app.MainFrame()->MdiArea()->subWindowList().front();
    const QSize area = app.MainFrame()->MdiArea()->viewport()->size();
    EXPECT_EQ(pWindow->width(), std::min(pWindow->sizeHint().width(), area.width()));
    EXPECT_EQ(pWindow->height(), area.height());
}
