/*
 * Opens map files through the main frame and checks the window, the messages and the recent file
 * list that result. The OpenFile tests write variants of one small map into the fixture's folder
 * and pass the path to OpenMapFile, which gives back the child frame, or null when the file is
 * refused. Refusals are read from m_vecMessages, where the fixture gathers the message boxes. The
 * last test needs no window: it saves a recent file list to the settings and loads it into a
 * second one.
 */
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CRecentFileList.h"
#include "resources/CommandIds.h"
#include "support/CDialogAnswerer.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QFileDialog>
#include <QMdiArea>
#include <QSettings>

#include <sys/stat.h>

namespace {

// Two tiles: the first holds the object k.2.100.50.1, the second is empty. The tests spoil it by
// replacing bytes, so its line order matters to them.
const QByteArray kMap =
    "Mission\r\nEND_MISSION_INFO\r\nnebula.bmp\r\nmusic1.wav\r\n2\r\n\r\nfalse\r\n-1\r\n-1\r\n-1\r\n"
    "\r\n\r\n1\r\nk.2.100.50.1\r\n#\r\n\r\n\r\n2\r\n#\r\n\r\n";

class OpenFile : public CEditorFixture {
protected:
    // The file is closed when f goes out of scope at the return, so the text is complete before a
    // test opens the path.
    QString Write(const std::string& name, const QByteArray& text)
    {
        const QString path = QString::fromStdString(m_set.Path(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
};

} // namespace

TEST_F(OpenFile, OpensTheMapInANewWindowTitledWithTheFileName)
{
    const QString path = Write("first.txt", kMap);
    CChildFrame* pFrame = m_pFrame->OpenMapFile(path);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->DisplayTitle(), "first.txt");
    EXPECT_EQ(m_pFrame->windowTitle(), "QuarvexEditor - first.txt");
    const CGameMap& map = *pFrame->View()->GameMap();
    EXPECT_EQ(map.m_nTileCount, 2);
    // An ASSERT, as front() on an empty tile would be undefined.
    ASSERT_EQ(map.m_vecTiles[0].size(), 1u);
    EXPECT_EQ(map.m_vecTiles[0].front().m_strImagePath, "images/game/key_b.bmp");
    EXPECT_GE(map.m_vecTiles[0].front().m_nImageIndex, 0);
    EXPECT_EQ(m_pFrame->RecentFiles().Files().front(), path);

    // Puts another window in front, so that the next call can be seen to bring the first one back.
    NewWindow();
    EXPECT_EQ(m_pFrame->OpenMapFile(path), pFrame); // already open: activated, not opened twice
    EXPECT_EQ(m_pFrame->ActiveChild(), pFrame);
    EXPECT_EQ(m_pFrame->MdiArea()->subWindowList().size(), 2);
    EXPECT_TRUE(m_vecMessages.empty());
}

TEST_F(OpenFile, AWindowThatOpenedAnotherMapNoLongerStandsForItsFile)
{
    const QString first = Write("first.txt", kMap);
    const QString second = Write("second.txt", kMap);
    CChildFrame* pFrame = m_pFrame->OpenMapFile(first);
    ASSERT_NE(pFrame, nullptr);
    // Set up before the trigger below, which opens the file dialog and waits for its answer.
    AnswerNextDialog<QFileDialog>([second](QFileDialog* p) {
        p->selectFile(second);
        static_cast<QDialog*>(p)->accept();
    });
    m_pFrame->Action(CommandIds::kOpenGameMap)->trigger();
    CChildFrame* pAgain = m_pFrame->OpenMapFile(first);
    // pFrame now shows second.txt, so first.txt must get a window of its own, which makes two.
    EXPECT_NE(pAgain, pFrame);
    EXPECT_EQ(m_pFrame->MdiArea()->subWindowList().size(), 2);
}

TEST_F(OpenFile, UnreadableFileIsReportedWithItsLineAndLeavesNoWindow)
{
    const QString path = Write("broken.txt", QByteArray(kMap).replace("\r\n2\r\n#", "\r\n7\r\n#"));
    EXPECT_EQ(m_pFrame->OpenMapFile(path), nullptr);
    EXPECT_TRUE(m_pFrame->MdiArea()->subWindowList().isEmpty());
    ASSERT_EQ(m_vecMessages.size(), 1u);
    EXPECT_TRUE(m_vecMessages[0].strText.contains(path));
    EXPECT_TRUE(m_vecMessages[0].strText.contains("line 18"));
    EXPECT_TRUE(m_pFrame->RecentFiles().Files().isEmpty());
}

// A FIFO used to block the editor before any window showed.
TEST_F(OpenFile, AFifoIsRefusedAtOnce)
{
    const QString path = QString::fromStdString(m_set.Path("pipe.txt"));
    // Nothing ever writes to this pipe, so a plain blocking open for reading would wait forever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(m_pFrame->OpenMapFile(path), nullptr);
    EXPECT_TRUE(m_pFrame->MdiArea()->subWindowList().isEmpty());
    ASSERT_EQ(m_vecMessages.size(), 1u);
    EXPECT_TRUE(m_vecMessages[0].strText.contains(path));
    EXPECT_TRUE(m_vecMessages[0].strText.contains("it is a FIFO (named pipe), not a map file"));
}

TEST_F(OpenFile, MissingBackgroundSaysBitmapLoadFailedAndOpensAnyway)
{
    // A missing picture costs one message and leaves the background null, but the map still opens.
    const QString path = Write("nobg.txt", QByteArray(kMap).replace("nebula.bmp", "gone.bmp"));
    CChildFrame* pFrame = m_pFrame->OpenMapFile(path);
    ASSERT_NE(pFrame, nullptr);
    ASSERT_EQ(m_vecMessages.size(), 1u);
    EXPECT_EQ(m_vecMessages[0].strText, "Bitmap load failed.");
    EXPECT_EQ(m_vecMessages[0].strCaption, "Error");
    EXPECT_TRUE(pFrame->View()->GameMap()->m_bmpBackground.isNull());
}

TEST(RecentFiles, TenNewestFirstAcrossARestart)
{
    QSettings().remove("Recent File List");
    {
        // The inner scope ends this list's life, so what the second list holds can only have come
        // from the settings.
        CRecentFileList list;
        for (int i = 1; i <= 12; ++i)
            list.Add(QString("/maps/level%1.txt").arg(i));
        // After the loop the list holds 12 down to 3, as 1 and 2 fell off the end. Adding 5 again
        // moves it to the front: 5, 12, 11, 10, 9, 8, 7, 6, 4, 3.
        list.Add("/maps/level5.txt");
        list.Save();
    }
    CRecentFileList list;
    list.Load();
    ASSERT_EQ(list.Files().size(), 10);
    EXPECT_EQ(list.Files()[0], "/maps/level5.txt");
    EXPECT_EQ(list.Files()[1], "/maps/level12.txt");
    EXPECT_EQ(list.Files()[9], "/maps/level3.txt");
    // The keys in the settings count from 1, so File1 is Files()[0].
    EXPECT_EQ(QSettings().value("Recent File List/File1").toString(), "/maps/level5.txt");
    QSettings().remove("Recent File List");
}
