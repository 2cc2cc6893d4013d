// Recovery copies: written while a map has unsaved changes, removed once it is saved or given up,
// and offered to the next editor when one was killed.
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "document/CAutosaver.h"
#include "document/CFileFollower.h"
#include "document/CQuarvexEditorDoc.h"
#include "document/CRecoveryStore.h"
#include "model/CMapUtility.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>

namespace {

QByteArray Bytes(const CGameMap& map)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(CMapUtility().WriteMap(map, buffer));
    return buffer.data();
}

CGameObject Object(int nTile, int x)
{
    CGameObject o;
    o.m_nTile = nTile;
    o.m_cType = 'k';
    o.m_nSubtype = 1;
    o.m_nX = x;
    o.m_nY = nTile * 360 + 40;
    o.m_nFlag = 1;
    return o;
}

class Recovery : public CEditorFixture {
protected:
    void SetUp() override
    {
        QSettings().setValue("Recovery/IdleMilliseconds", 20);
        QSettings().setValue("Recovery/MaxMilliseconds", 200);
        CEditorFixture::SetUp();
        m_pView = NewView(3);
        ASSERT_NE(m_pView, nullptr);
        m_pView->GameMap()->m_strBackgroundName = "nebula.bmp";
    }
    void TearDown() override
    {
        CEditorFixture::TearDown();
        QSettings().remove("Recovery/IdleMilliseconds");
        QSettings().remove("Recovery/MaxMilliseconds");
    }
    // Makes an edit and waits for its recovery copy.
    bool EditAndWaitForTheCopy(int x)
    {
        auto* pFrame = qobject_cast<CChildFrame*>(m_pFrame->MdiArea()->subWindowList().front());
        QSignalSpy spy(pFrame->Document()->Autosaver(), &CAutosaver::Written);
        m_pView->Document().PlaceObject(Object(1, x));
        return spy.wait(5000) && spy.last()[0].toBool();
    }
    static QStringList Copies(const QString& folder) { return QDir(folder).entryList({"*.txt"}, QDir::Files); }

    CQuarvexEditorView* m_pView = nullptr;
};

} // namespace

TEST_F(Recovery, ACopyIsKeptWhileChangesAreUnsavedAndGoesWithSaveOrDiscard)
{
    const QString folder = QSettings().value("Recovery/Folder").toString();
    ASSERT_TRUE(EditAndWaitForTheCopy(100));
    ASSERT_EQ(Copies(folder).size(), 1);
    QFile copy(QDir(folder).filePath(Copies(folder).front()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), Bytes(*m_pView->GameMap()));

    ASSERT_TRUE(m_pView->SaveMapTo(QString::fromStdString(m_set.Path("saved.txt"))));
    EXPECT_TRUE(Copies(folder).isEmpty());

    ASSERT_TRUE(EditAndWaitForTheCopy(200));
    EXPECT_EQ(Copies(folder).size(), 1);
    m_eAnswer = QMessageBox::Discard;
    m_pFrame->MdiArea()->subWindowList().front()->close();
    EXPECT_TRUE(Copies(folder).isEmpty());
}

// A copy that cannot be written is said in the status bar, not passed over.
TEST_F(Recovery, ACopyThatCannotBeWrittenIsSaid)
{
    const QString folder = QSettings().value("Recovery/Folder").toString();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(EditAndWaitForTheCopy(100));
    EXPECT_TRUE(m_pFrame->statusBar()->currentMessage().startsWith("Could not write the recovery copy of "))
        << m_pFrame->statusBar()->currentMessage().toStdString();
    ASSERT_TRUE(QFile::remove(folder));
}

// A map larger than one slice is formatted between events; an edit before the copy is finished
// makes that copy stale, and the copy written afterwards is the edited map.
TEST_F(Recovery, ALargeMapIsCopiedInSlicesAndAnEditMeanwhileStartsItAgain)
{
    auto pMap = std::make_unique<CGameMap>();
    pMap->m_strBackgroundName = "nebula.bmp";
    pMap->SetTileCount(6000);
    for (int t = 0; t < 6000; ++t)
        pMap->m_vecTiles[static_cast<size_t>(t)].assign(8, Object(t, 10 + t % 700));
    m_pView->SetMap(std::move(pMap));
    m_pView->Document().PlaceObject(Object(1, 5));
    auto* pFrame = qobject_cast<CChildFrame*>(m_pFrame->MdiArea()->subWindowList().front());
    QSignalSpy spy(pFrame->Document()->Autosaver(), &CAutosaver::Written);
    pFrame->Document()->Autosaver()->WriteNow();
    QCoreApplication::processEvents(); // the first slice, of three
    m_pView->Document().PlaceObject(Object(2, 7));
    ASSERT_TRUE(spy.wait(10000));
    ASSERT_TRUE(spy.last()[0].toBool());
    EXPECT_EQ(spy.count(), 1); // the stale copy was never written
    const QString folder = QSettings().value("Recovery/Folder").toString();
    QFile copy(QDir(folder).filePath(Copies(folder).front()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), Bytes(*m_pView->GameMap()));
}

// The child of the next test: edits a map, waits for its recovery copy, writes what the map then
// was beside it, says READY and waits to be killed.
TEST_F(Recovery, ChildEditsAndWaitsToBeKilled)
{
    if (qgetenv("QUARVEX_RECOVERY_CHILD") != "1")
        GTEST_SKIP() << "runs only as the editor that Recovery.AKilledEditorsMapIsRecovered kills";
    const QDir folder(QSettings().value("Recovery/Folder").toString());
    ASSERT_TRUE(m_pView->SaveMapTo(folder.filePath("level.txt"))); // a map with a file of its own
    ASSERT_TRUE(EditAndWaitForTheCopy(300));
    QFile expected(folder.filePath("expected.map"));
    ASSERT_TRUE(expected.open(QIODevice::WriteOnly));
    expected.write(Bytes(*m_pView->GameMap()));
    expected.close();
    std::cout << "READY" << std::endl;
    QTest::qWait(60000);
}

TEST_F(Recovery, AKilledEditorsMapIsRecovered)
{
    QTemporaryDir folder;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUARVEX_RECOVERY_CHILD", "1");
    env.insert("QUARVEX_RECOVERY_FOLDER", folder.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=Recovery.ChildEditsAndWaitsToBeKilled"});
    QByteArray out;
    while (!out.contains("READY") && child.waitForReadyRead(30000))
        out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("READY")) << out.toStdString() << child.readAllStandardError().toStdString();
    child.kill(); // SIGKILL: nothing of the editor's own ending runs
    ASSERT_TRUE(child.waitForFinished(10000));
    QFile expected(folder.filePath("expected.map"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));

    const QString own = QSettings().value("Recovery/Folder").toString();
    QSettings().setValue("Recovery/Folder", folder.path());
    {
        CMainFrame next(m_set.Dir());
        m_vecMessages.clear();
        m_eAnswer = QMessageBox::Yes; // "Recover"
        ASSERT_TRUE(next.OfferRecovery());
        ASSERT_EQ(m_vecMessages.size(), 1u);
        EXPECT_TRUE(m_vecMessages[0].strText.contains("level.txt")) << m_vecMessages[0].strText.toStdString();
        EXPECT_FALSE(m_vecMessages[0].strText.contains("changed on disk")); // it was not
        ASSERT_EQ(next.MdiArea()->subWindowList().size(), 1);
        auto* pFrame = qobject_cast<CChildFrame*>(next.MdiArea()->subWindowList().front());
        const QByteArray map = expected.readAll();
        EXPECT_EQ(Bytes(*pFrame->View()->GameMap()), map);
        EXPECT_TRUE(pFrame->View()->IsModified());
        EXPECT_FALSE(next.OfferRecovery()); // taken over: not offered twice
        // The window stands for the map's file again: titled with it, and Save writes there.
        const QString file = folder.filePath("level.txt");
        EXPECT_EQ(pFrame->DisplayTitle(), "level.txt*");
        EXPECT_EQ(pFrame->Document()->GetPathName(), file);
        ASSERT_TRUE(pFrame->View()->OnSaveGameMap());
        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), map);
        ASSERT_TRUE(QFile::remove(file));
        m_eAnswer = QMessageBox::Discard;
    }
    QSettings().setValue("Recovery/Folder", own);
    EXPECT_TRUE(QDir(folder.path()).entryList({"*.txt", "*.lock", "*.index"}, QDir::Files).isEmpty())
        << QDir(folder.path()).entryList().join(' ').toStdString();
}

// Before, the record kept the file's name only: Save of a recovered map wrote at once over what
// another program had written to the file after the crash.
TEST_F(Recovery, ARecoveredMapWhoseFileChangedSinceSaysSoAndSaveAsksFirst)
{
    const QString file = QString::fromStdString(m_set.Path("level.txt"));
    ASSERT_TRUE(m_pView->SaveMapTo(file));
    ASSERT_TRUE(EditAndWaitForTheCopy(300));
    const QByteArray edited = Bytes(*m_pView->GameMap());
    // What a crash leaves: the copy and the index, without the ending that removes them.
    const QString own = QSettings().value("Recovery/Folder").toString();
    QTemporaryDir left;
    for (const QString& name : QDir(own).entryList({"*.txt", "*.index"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(own).filePath(name), left.filePath(name)));
    m_pView->Document().ForgetPathName(); // the editor that crashed follows nothing any more
    // Then another program rewrites the file: the same length, its old time put back.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray theirs = f.readAll();
    ASSERT_TRUE(theirs.contains("nebula.bmp"));
    theirs.replace("nebula.bmp", "planet.bmp"); // another background
    ASSERT_TRUE(f.seek(0));
    f.write(theirs);
    f.close();
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);

    QSettings().setValue("Recovery/Folder", left.path());
    {
        CMainFrame next(m_set.Dir());
        m_vecMessages.clear();
        m_eAnswer = QMessageBox::Yes; // "Recover"
        ASSERT_TRUE(next.OfferRecovery());
        ASSERT_EQ(m_vecMessages.size(), 1u);
        EXPECT_TRUE(m_vecMessages[0].strText.contains("level.txt was changed on disk after this copy was made"))
            << m_vecMessages[0].strText.toStdString();
        EXPECT_EQ(m_vecMessages[0].eDefault, QMessageBox::Yes); // Enter and Escape recover; Discard is chosen
        EXPECT_EQ(m_vecMessages[0].eEscape, QMessageBox::Yes);
        auto* pFrame = qobject_cast<CChildFrame*>(next.MdiArea()->subWindowList().front());
        EXPECT_EQ(Bytes(*pFrame->View()->GameMap()), edited);
        // Found in a real session: the next stir of the folder asked to reload over the map just
        // recovered, as if the change were news.
        m_vecMessages.clear();
        QFile stir(QString::fromStdString(m_set.Path("other.txt")));
        ASSERT_TRUE(stir.open(QIODevice::WriteOnly));
        stir.close();
        QTest::qWait(3 * CFileFollower::kSettleMilliseconds);
        EXPECT_TRUE(m_vecMessages.empty());
        EXPECT_EQ(Bytes(*pFrame->View()->GameMap()), edited);
        m_eAnswer = QMessageBox::Cancel;
        EXPECT_FALSE(pFrame->View()->OnSaveGameMap());
        ASSERT_EQ(m_vecMessages.size(), 1u);
        EXPECT_EQ(m_vecMessages[0].strText, "The map file has changed on disk since it was opened. Overwrite it?");
        EXPECT_EQ(m_vecMessages[0].eDefault, QMessageBox::Cancel);
        EXPECT_EQ(m_vecMessages[0].eEscape, QMessageBox::Cancel);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), theirs);
        f.close();
        m_eAnswer = QMessageBox::Discard;
    }
    QSettings().setValue("Recovery/Folder", own);
}

TEST_F(Recovery, ARunningEditorsCopiesAreNeverTakenByAnother)
{
    QTemporaryDir folder;
    CGameMap map;
    map.m_strBackgroundName = "nebula.bmp";
    auto pFirst = std::make_unique<CRecoveryStore>(folder.path());
    ASSERT_TRUE(pFirst->Write(1, map, "a.txt", CDiskFileState(), "a.txt"));
    {
        CRecoveryStore second(folder.path());
        EXPECT_TRUE(second.TakeOrphans().empty()); // the first still holds its lock
    }
    pFirst.reset(); // a normal end takes its copies along
    EXPECT_TRUE(QDir(folder.path()).entryList({"*.txt", "*.index", "*.lock"}, QDir::Files).isEmpty());
}

TEST_F(Recovery, ACopyThatCannotBeReadIsReportedAndKept)
{
    QTemporaryDir folder;
    {
        QFile copy(folder.filePath("dead-1.txt"));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write("not a map");
        QSettings index(folder.filePath("dead.index"), QSettings::IniFormat);
        index.setValue("1/copy", "dead-1.txt");
        index.setValue("1/title", "level.txt");
        index.setValue("1/time", QDateTime::currentDateTime());
    }
    const QString own = QSettings().value("Recovery/Folder").toString();
    QSettings().setValue("Recovery/Folder", folder.path());
    {
        CMainFrame next(m_set.Dir());
        m_vecMessages.clear();
        m_eAnswer = QMessageBox::Yes;
        EXPECT_FALSE(next.OfferRecovery());
        ASSERT_EQ(m_vecMessages.size(), 2u); // the question, then the copy that failed
        EXPECT_TRUE(m_vecMessages[1].strText.contains("dead-1.txt")) << m_vecMessages[1].strText.toStdString();
        EXPECT_TRUE(m_vecMessages[1].strText.contains("line 1"));
        EXPECT_TRUE(next.MdiArea()->subWindowList().isEmpty());
    }
    QSettings().setValue("Recovery/Folder", own);
    EXPECT_TRUE(QFile::exists(folder.filePath("dead-1.txt")));
    EXPECT_TRUE(QFile::exists(folder.filePath("dead.index")));
}
