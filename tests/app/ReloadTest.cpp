// A map window that stands for a file follows changes other programs make to it.
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "dialogs/CGameObjectPropertiesDialog.h"
#include "document/CFileFollower.h"
#include "document/CQuarvexEditorDoc.h"
#include "support/CDialogAnswerer.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <QDir>
#include <QStatusBar>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

QByteArray MapText(int nTiles, const char* pObjects)
{
    QByteArray text = "Mission\r\nEND_MISSION_INFO\r\nnebula.bmp\r\nmusic1.wav\r\n" + QByteArray::number(nTiles) +
                      "\r\n\r\nfalse\r\n-1\r\n-1\r\n-1\r\n\r\n";
    for (int t = 1; t <= nTiles; ++t)
        text += "\r\n" + QByteArray::number(t) + "\r\n" + (t == 1 ? QByteArray(pObjects) : QByteArray()) + "#\r\n\r\n";
    return text;
}

class Reload : public CEditorFixture {
protected:
    void SetUp() override
    {
        CEditorFixture::SetUp();
        m_strFile = QString::fromStdString(m_set.Path("level.txt"));
        Write(MapText(20, "k.1.100.50.1\r\n"));
        m_pFrame->resize(1200, 900);
        m_pChild = m_pFrame->OpenMapFile(m_strFile);
        ASSERT_NE(m_pChild, nullptr);
        m_pView = m_pChild->View();
    }
    void Write(const QByteArray& text)
    {
        QFile f(m_strFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // Another program's change, and the window's answer to it.
    bool ChangeAndWait(const std::function<void()>& change)
    {
        QSignalSpy spy(m_pChild, &CChildFrame::StatusMessage);
        change();
        return spy.wait(5000);
    }
    size_t Objects() const { return m_pView->GameMap()->m_vecTiles[0].size(); }
    // Puts a file's modification time an hour back, as a map that has lain in its folder a while.
    static void MakeOld(const QString& strFile)
    {
        const timespec times[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(strFile).constData(), times, 0), 0);
    }
    // What tools that keep times (cp -p, rsync -t, touch -r) do: new bytes, the old times put back.
    static void RewriteKeepingTheTime(const QString& strFile, const QByteArray& text)
    {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(strFile).constData(), &st), 0);
        ASSERT_EQ(text.size(), st.st_size);
        QFile f(strFile);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)); // in place, not truncated: only write events
        f.write(text);
        f.close();
        const timespec times[2] = {st.st_atim, st.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(strFile).constData(), times, 0), 0);
    }
    // Opens another file in a window of its own, which the test then works on.
    void OpenOther(const QString& strFile)
    {
        m_pChild = m_pFrame->OpenMapFile(strFile);
        ASSERT_NE(m_pChild, nullptr);
        m_pView = m_pChild->View();
    }

    QString m_strFile;
    CChildFrame* m_pChild = nullptr;
    CQuarvexEditorView* m_pView = nullptr;
};

} // namespace

TEST_F(Reload, AnUnchangedWindowReloadsAndKeepsItsScroll)
{
    m_pView->ScrollToPosition({0, 1800});
    ASSERT_TRUE(ChangeAndWait([this] { Write(MapText(20, "k.1.100.50.1\r\ne.3.10.10.1\r\n")); }));
    EXPECT_EQ(Objects(), 2u);
    EXPECT_EQ(m_pView->ScrollPosition().y(), 1800);
    EXPECT_FALSE(m_pView->IsModified());
    EXPECT_TRUE(m_vecMessages.empty()); // no question: nothing would be lost

    // The window's own save triggers nothing.
    m_pView->Document().PlaceObject(m_pView->GameMap()->m_vecTiles[0][0]);
    QSignalSpy spy(m_pChild, &CChildFrame::StatusMessage);
    ASSERT_TRUE(m_pView->SaveMapTo(m_strFile));
    EXPECT_FALSE(spy.wait(500));
    EXPECT_EQ(Objects(), 3u);
}

TEST_F(Reload, AChangedWindowAsksBeforeItLosesItsChanges)
{
    m_pView->Document().PlaceObject(m_pView->GameMap()->m_vecTiles[0][0]);
    m_eAnswer = QMessageBox::No; // "Keep my changes"
    Write(MapText(20, ""));
    // However loaded the machine: the change settles, then is looked at.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_vecMessages.empty(); }, 5000));
    ASSERT_EQ(m_vecMessages.size(), 1u);
    EXPECT_EQ(m_vecMessages[0].strText, "The map file has changed on disk. Reload it and lose your changes?");
    EXPECT_EQ(Objects(), 2u);
    EXPECT_TRUE(m_pView->IsModified());

    m_eAnswer = QMessageBox::Yes; // "Reload"
    ASSERT_TRUE(ChangeAndWait([this] { Write(MapText(20, "e.3.10.10.1\r\ne.3.20.10.1\r\ne.3.30.10.1\r\n")); }));
    EXPECT_EQ(Objects(), 3u);
    EXPECT_FALSE(m_pView->IsModified());
}

TEST_F(Reload, ADeletedOrUnreadableFileLeavesTheMapMarkedChanged)
{
    ASSERT_TRUE(ChangeAndWait([this] { Write("not a map"); }));
    EXPECT_EQ(Objects(), 1u);
    EXPECT_TRUE(m_pView->IsModified());
    m_pView->SetModified(false);
    ASSERT_TRUE(ChangeAndWait([this] { QFile::remove(m_strFile); }));
    EXPECT_EQ(Objects(), 1u);
    EXPECT_TRUE(m_pView->IsModified());
}

namespace {

// The ways other programs write a file: over its bytes, a new file renamed over it (as editors
// and quarvex-map convert do), or the file deleted and made again.
enum class EWrite { InPlace, RenameOver, DeleteCreate };

void WriteAs(EWrite e, const QString& strFile, const QByteArray& text)
{
    const QString target = e == EWrite::RenameOver ? strFile + ".new" : strFile;
    if (e == EWrite::DeleteCreate)
        QFile::remove(strFile);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    if (e == EWrite::RenameOver) {
        ASSERT_EQ(::rename(QFile::encodeName(target).constData(), QFile::encodeName(strFile).constData()), 0);
    }
}

} // namespace

// Before, the window stopped following its file after the first reload (the reload cleared the
// very path it was asked to watch again), and Save then wrote the old map over the new file.
TEST_F(Reload, EveryOutsideRewriteOfEachKindIsFollowedWithAndWithoutChanges)
{
    int nObjects = 1;
    for (bool bChanged : {false, true}) {
        for (EWrite e : {EWrite::InPlace, EWrite::RenameOver, EWrite::DeleteCreate}) {
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(testing::Message() << "changed " << bChanged << ", kind " << int(e) << ", rewrite " << i);
                if (bChanged) {
                    CGameObject o = m_pView->GameMap()->m_vecTiles[0][0];
                    o.m_nTile = 1; // an edit the count of tile 0 does not see
                    m_pView->Document().PlaceObject(o);
                }
                m_vecMessages.clear();
                m_eAnswer = QMessageBox::Yes; // "Reload"
                QByteArray objects;
                ++nObjects;
                for (int k = 0; k < nObjects; ++k)
                    objects += "e.3." + QByteArray::number(10 * k) + ".10.1\r\n";
                WriteAs(e, m_strFile, MapText(20, objects));
                EXPECT_TRUE(QTest::qWaitFor([&] { return Objects() == size_t(nObjects); }, 5000));
                EXPECT_FALSE(m_pView->IsModified());
                // One question for each change that would lose edits, none otherwise.
                EXPECT_EQ(m_vecMessages.size(), bChanged ? 1u : 0u);
            }
        }
    }
    // Still its file: Save writes there without a question.
    m_pView->Document().PlaceObject(m_pView->GameMap()->m_vecTiles[0][0]);
    m_vecMessages.clear();
    ASSERT_TRUE(m_pView->OnSaveGameMap());
    EXPECT_TRUE(m_vecMessages.empty());
    QFile f(m_strFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("e.3."), nObjects + 1);
}

// Seen in a real session: a file gone for a moment (a tool that deletes, then writes) made the
// window ask about changes the designer never made, and kept it marked changed after the reload.
TEST_F(Reload, AFileGoneForAWhileAndBackReloadsWithoutAQuestion)
{
    ASSERT_TRUE(ChangeAndWait([this] { QFile::remove(m_strFile); }));
    EXPECT_TRUE(m_pView->IsModified());
    ASSERT_TRUE(ChangeAndWait([this] { Write(MapText(20, "e.3.10.10.1\r\ne.3.20.10.1\r\n")); }));
    EXPECT_EQ(Objects(), 2u);
    EXPECT_FALSE(m_pView->IsModified());
    EXPECT_TRUE(m_vecMessages.empty());
}

// Found in review: a reload while the properties dialog ran freed the objects the dialog was
// about to write into. A change of the file waits for the dialog, then is followed.
TEST_F(Reload, AChangeWhileADialogRunsWaitsForIt)
{
    m_pView->SelectObjects({&m_pView->GameMap()->m_vecTiles[0][0]});
    bool bKeptDuringDialog = false;
    AnswerNextDialog<CGameObjectPropertiesDialog>([this, &bKeptDuringDialog](CGameObjectPropertiesDialog* p) {
        Write(MapText(20, "e.3.10.10.1\r\ne.3.20.10.1\r\ne.3.30.10.1\r\n"));
        QTest::qWait(600); // the change is seen and settles meanwhile
        bKeptDuringDialog = Objects() == 1u;
        p->m_editX->setText("123");
        p->accept();
    });
    m_pView->OnObjectProperties();
    EXPECT_TRUE(bKeptDuringDialog);
    EXPECT_EQ(m_pView->GameMap()->m_vecTiles[0][0].m_nX, 123); // the edit, then the question
    m_eAnswer = QMessageBox::Yes;                              // "Reload"
    EXPECT_TRUE(QTest::qWaitFor([this] { return Objects() == 3u; }, 5000));
    ASSERT_EQ(m_vecMessages.size(), 1u);
    EXPECT_FALSE(m_pView->IsModified());
}

// Before, a rewrite of the same length whose old time was put back went unseen unless it came
// within two seconds of the read: the window kept the old map and Save wrote over the new one.
TEST_F(Reload, ARewriteThatPutsTheTimeBackIsSeenOnAPlainFileAndThroughALink)
{
    const QString kept = QString::fromStdString(m_set.Path("kept.txt"));
    const QString link = QString::fromStdString(m_set.Path("link.txt"));
    for (bool bLink : {false, true}) {
        for (bool bChanged : {false, true}) {
            SCOPED_TRACE(testing::Message() << "link " << bLink << ", changed " << bChanged);
            QFile::remove(kept);
            QFile::remove(link);
            {
                QFile f(kept);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(MapText(20, "k.1.100.50.1\r\n"));
            }
            MakeOld(kept);
            if (bLink) {
                ASSERT_TRUE(QFile::link(kept, link));
            }
            OpenOther(bLink ? link : kept);
            if (bChanged)
                m_pView->Document().PlaceObject(m_pView->GameMap()->m_vecTiles[0][0]);
            m_vecMessages.clear();
            m_eAnswer = QMessageBox::No; // "Keep my changes"
            RewriteKeepingTheTime(kept, MapText(20, "k.1.600.50.1\r\n"));
            if (!bChanged) {
                EXPECT_TRUE(QTest::qWaitFor([this] { return m_pView->GameMap()->m_vecTiles[0][0].m_nX == 600; }, 5000));
                EXPECT_FALSE(m_pView->IsModified());
                EXPECT_TRUE(m_vecMessages.empty());
            } else {
                EXPECT_TRUE(QTest::qWaitFor([this] { return !m_vecMessages.empty(); }, 5000));
                ASSERT_EQ(m_vecMessages.size(), 1u);
                EXPECT_EQ(m_vecMessages[0].strText,
                          "The map file has changed on disk. Reload it and lose your changes?");
                EXPECT_EQ(Objects(), 2u); // kept
                // Save knows the file is not what the window read, and asks first.
                m_vecMessages.clear();
                m_eAnswer = QMessageBox::Cancel;
                EXPECT_FALSE(m_pView->OnSaveGameMap());
                ASSERT_EQ(m_vecMessages.size(), 1u);
                EXPECT_EQ(m_vecMessages[0].strText,
                          "The map file has changed on disk since it was opened. Overwrite it?");
                QFile f(kept);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(f.readAll(), MapText(20, "k.1.600.50.1\r\n"));
                m_pView->SetModified(false); // so that the window closes without a question
            }
            m_pChild->close();
        }
    }
}

// Questions whose one answer throws work away keep it on Enter and Escape.
TEST_F(Reload, TheReloadQuestionKeepsTheChangesOnEnterAndEscape)
{
    m_pView->Document().PlaceObject(m_pView->GameMap()->m_vecTiles[0][0]);
    m_eAnswer = QMessageBox::No;
    Write(MapText(20, ""));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_vecMessages.empty(); }, 5000));
    ASSERT_EQ(m_vecMessages.size(), 1u);
    EXPECT_EQ(m_vecMessages[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(m_vecMessages[0].eDefault, QMessageBox::No); // "Keep my changes"
    EXPECT_EQ(m_vecMessages[0].eEscape, QMessageBox::No);
}

// Before, the window stopped following a file whose folder was moved away and made again, without
// a word: nothing was left to watch once the folder had gone.
TEST_F(Reload, AFileWhoseFolderIsReplacedIsFollowedIntoTheNewFolder)
{
    const QString levels = QString::fromStdString(m_set.Path("levels"));
    ASSERT_TRUE(QDir().mkpath(levels));
    m_strFile = levels + "/map.txt";
    Write(MapText(20, "k.1.100.50.1\r\n"));
    OpenOther(m_strFile);
    ASSERT_TRUE(ChangeAndWait([&] { ASSERT_TRUE(QDir().rename(levels, levels + ".old")); }));
    EXPECT_TRUE(m_pFrame->statusBar()->currentMessage().contains("was deleted on disk"));
    QTest::qWait(2 * CFileFollower::kSettleMilliseconds); // each step its own event, as typed by hand
    ASSERT_TRUE(QDir().mkpath(levels));
    QTest::qWait(2 * CFileFollower::kSettleMilliseconds);
    Write(MapText(20, "e.3.10.10.1\r\ne.3.20.10.1\r\n"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return Objects() == 2u; }, 5000));
    EXPECT_FALSE(m_pView->IsModified());
    EXPECT_TRUE(m_vecMessages.empty());
    // And from then on as before.
    ASSERT_TRUE(ChangeAndWait([this] { Write(MapText(20, "e.3.10.10.1\r\n")); }));
    EXPECT_EQ(Objects(), 1u);
}
