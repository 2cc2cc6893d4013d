/*
 * Drives a main window through opening map files and checks the windows, titles, messages and
 * recent files that result. The fixtures build on one another: OpenFile writes map files,
 * RecentFilesMenu reads the submenu back as comparable rows, and DialogStart answers file dialogs
 * and notes the folder each one starts in. An answer is queued before the command that shows its
 * dialog. The recent list and the folder last chosen live in QSettings and outlast a main window,
 * so tests that need a known start remove those keys first.
 */
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CRecentFileList.h"
#include "dialogs/CFileDialogs.h"
#include "dialogs/CNewMapDialog.h"
#include "resources/CommandIds.h"
#include "support/CDialogAnswerer.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace CommandIds;

namespace {

const QByteArray kMap =
    "Mission\r\nEND_MISSION_INFO\r\nnebula.bmp\r\nmusic1.wav\r\n2\r\n\r\nfalse\r\n-1\r\n-1\r\n-1\r\n"
    "\r\n\r\n1\r\nk.2.100.50.1\r\n#\r\n\r\n\r\n2\r\n#\r\n\r\n";

class OpenFile : public CEditorFixture {
protected:
    QString Write(const std::string& name, const QByteArray& text)
    {
        const QString path = QString::fromStdString(m_set.Path(name));
        // QFile closes in its destructor, so the whole text is on disk by the time the caller uses
        // the returned path.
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
    ASSERT_EQ(map.m_vecTiles[0].size(), 1u);
    EXPECT_EQ(map.m_vecTiles[0].front().m_strImagePath, "images/game/key_b.bmp");
    EXPECT_GE(map.m_vecTiles[0].front().m_nImageIndex, 0);
    EXPECT_EQ(m_pFrame->RecentFiles().Files().front(), path);

    // A second window takes over as the active one, so the check on ActiveChild below proves that
    // opening the file again really brings its window forward.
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
    AnswerNextDialog<QFileDialog>([second](QFileDialog* p) {
        p->selectFile(second);
        // QFileDialog declares accept() protected while QDialog has it public. The call is
        // virtual, so the file dialog's own accept() still runs.
        static_cast<QDialog*>(p)->accept();
    });
    // Open Game Map loads into the active window, so pFrame now holds second.txt. Opening
    // first.txt again must therefore make a new window, which gives two in all, and not activate
    // pFrame for the sake of the file it once held.
    m_pFrame->Action(CommandIds::kOpenGameMap)->trigger();
    CChildFrame* pAgain = m_pFrame->OpenMapFile(first);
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
    // A file that failed to open must not enter the recent list, which is still empty in this test
    // because nothing else was opened.
    EXPECT_TRUE(m_pFrame->RecentFiles().Files().isEmpty());
}

// A FIFO used to block the editor before any window showed.
TEST_F(OpenFile, AFifoIsRefusedAtOnce)
{
    const QString path = QString::fromStdString(m_set.Path("pipe.txt"));
    // Opening a FIFO for reading normally waits until some process opens it for writing. No
    // process does so here, so an editor that simply opened the path would hang this test instead
    // of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(m_pFrame->OpenMapFile(path), nullptr);
    EXPECT_TRUE(m_pFrame->MdiArea()->subWindowList().isEmpty());
    ASSERT_EQ(m_vecMessages.size(), 1u);
    EXPECT_TRUE(m_vecMessages[0].strText.contains(path));
    EXPECT_TRUE(m_vecMessages[0].strText.contains("it is a FIFO (named pipe), not a map file"));
}

TEST_F(OpenFile, MissingBackgroundSaysBitmapLoadFailedAndOpensAnyway)
{
    // Only the background name changes, so the map still parses. In contrast to an unreadable
    // file, the window stays and the background bitmap is left null.
    const QString path = Write("nobg.txt", QByteArray(kMap).replace("nebula.bmp", "gone.bmp"));
    CChildFrame* pFrame = m_pFrame->OpenMapFile(path);
    ASSERT_NE(pFrame, nullptr);
    ASSERT_EQ(m_vecMessages.size(), 1u);
    EXPECT_EQ(m_vecMessages[0].strText, "Bitmap load failed.");
    EXPECT_EQ(m_vecMessages[0].strCaption, "Error");
    EXPECT_TRUE(pFrame->View()->GameMap()->m_bmpBackground.isNull());
}

// Saves from one list object and loads into another, so what the second one holds can have come
// from the settings alone.
TEST(RecentFiles, TenNewestFirstAcrossARestart)
{
    QSettings().remove("Recent File List");
    {
        CRecentFileList list;
        for (int i = 1; i <= 12; ++i)
            list.Add(QString("/maps/level%1.txt").arg(i));
        // Twelve paths in a list of ten leave level12 down to level3. Adding level5 again moves it
        // to the front without a second entry: 5, 12, 11, 10, 9, 8, 7, 6, 4, 3. Had the old entry
        // stayed, level4 would be last instead of level3.
        list.Add("/maps/level5.txt");
        list.Save();
    }
    CRecentFileList list;
    list.Load();
    ASSERT_EQ(list.Files().size(), 10);
    EXPECT_EQ(list.Files()[0], "/maps/level5.txt");
    EXPECT_EQ(list.Files()[1], "/maps/level12.txt");
    EXPECT_EQ(list.Files()[9], "/maps/level3.txt");
    EXPECT_EQ(QSettings().value("Recent File List/File1").toString(), "/maps/level5.txt");
    QSettings().remove("Recent File List");
}

namespace {

// A menu row as the designer sees it: its text, greyed or not, and the path its tips name.
struct SRow {
    QString strText;
    bool bEnabled = true;
    QString strPath;
    bool operator==(const SRow&) const = default;
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as SRow.
// A failed comparison then prints the text, the word greyed where it applies, and the path,
// instead of raw bytes.
void PrintTo(const SRow& r, std::ostream* pOut)
{
    *pOut << '"' << r.strText.toStdString() << '"' << (r.bEnabled ? "" : " greyed") << " " << r.strPath.toStdString();
}

class RecentFilesMenu : public OpenFile {
protected:
    // File > Recent Files, opened as the designer opens it, so it is built now.
    QMenu* Recent() const
    {
        QMenu* pFile = m_pFrame->menuBar()->actions().front()->menu();
        for (QAction* p : pFile->actions()) {
            if (p->menu() && p->text() == "Recent &Files") {
                // popup() emits aboutToShow, which makes the list, and returns at once where
                // exec() would wait for a choice. The actions stay in the menu after it is hidden.
                p->menu()->popup(QPoint());
                p->menu()->hide();
                return p->menu();
            }
        }
        ADD_FAILURE() << "no Recent Files submenu";
        return nullptr;
    }
    // Opens the menu afresh on each call, so the rows reflect the list as it is now. An action
    // with no tips set has an empty status tip but a tool tip taken from its text; the two differ,
    // and the path is left empty. A file row whose tips disagree loses its path the same way and
    // fails the comparison.
    std::vector<SRow> Rows() const
    {
        std::vector<SRow> rows;
        for (QAction* p : Recent()->actions()) {
            if (p->isSeparator())
                rows.push_back({"-", true, {}});
            else // a file's path is both its status tip and its tool tip
                rows.push_back({p->text(), p->isEnabled(), p->statusTip() == p->toolTip() ? p->toolTip() : QString()});
        }
        return rows;
    }
    // Matches the whole text, including the & of the mnemonic and the leading number. Fetch the
    // item again after a change to the list, since opening the menu builds the rows anew.
    QAction* Item(const QString& strText) const
    {
        for (QAction* p : Recent()->actions()) {
            if (p->text() == strText)
                return p;
        }
        ADD_FAILURE() << "no item " << strText.toStdString();
        return nullptr;
    }
    // Reads the settings directly, past the main window's own list, to show what the next start
    // would find. Absent entries come back as empty strings and are dropped.
    static QStringList SavedList()
    {
        QStringList files;
        for (int i = 1; i <= CRecentFileList::kMaxEntries; ++i)
            files << QSettings().value(QString("Recent File List/File%1").arg(i)).toString();
        files.removeAll(QString());
        return files;
    }
};

} // namespace

// The list is built as the menu opens: Remove Missing Files and Clear List show at once, and are
// kept for the next start.
TEST_F(RecentFilesMenu, ListsNewestFirstGreysTheMissingOneAndRemovesOrClears)
{
    const QString oldest = Write("oldest.txt", kMap);
    const QString gone = Write("gone.txt", kMap);
    const QString newest = Write("new & better.txt", kMap);
    // Each path goes in at the front, so the last one added, newest, becomes number 1. The file
    // gone is deleted only afterwards, which leaves its entry listed but missing.
    for (const QString& path : {oldest, gone, newest})
        m_pFrame->RecentFiles().Add(path);
    ASSERT_TRUE(QFile::remove(gone));

    // The rows that end the menu in each state. Remove Missing Files is enabled when a listed file
    // is missing, and Clear List when there is any entry at all.
    const auto tail = [](bool bMissing, bool bAny) {
        return std::vector<SRow>{{"-", true, {}}, {"&Remove Missing Files", bMissing, {}}, {"&Clear List", bAny, {}}};
    };
    const auto rows = [](std::vector<SRow> files, const std::vector<SRow>& end) {
        files.insert(files.end(), end.begin(), end.end());
        return files;
    };
    EXPECT_EQ(Rows(), rows({{"&1 new && better.txt", true, newest},
                            {"&2 gone.txt (missing)", false, gone},
                            {"&3 oldest.txt", true, oldest}},
                           tail(true, true)));

    Item("&Remove Missing Files")->trigger();
    // Checked before the menu is opened again, so the command itself must have stored the shorter
    // list. With gone.txt out, oldest.txt moves up from number 3 to 2.
    EXPECT_EQ(SavedList(), (QStringList{newest, oldest}));
    EXPECT_EQ(Rows(),
              rows({{"&1 new && better.txt", true, newest}, {"&2 oldest.txt", true, oldest}}, tail(false, true)));

    Item("&Clear List")->trigger();
    EXPECT_TRUE(SavedList().isEmpty());
    EXPECT_EQ(Rows(), rows({{"(no recent files)", false, {}}}, tail(false, false)));
    EXPECT_TRUE(m_vecMessages.empty());
}

TEST_F(RecentFilesMenu, TheNumbersRunOneToTenAsTheItemsKeys)
{
    for (int i = 1; i <= CRecentFileList::kMaxEntries; ++i)
        m_pFrame->RecentFiles().Add(Write("level" + std::to_string(i) + ".txt", kMap));
    QStringList texts;
    for (const SRow& r : Rows())
        texts << r.strText;
    // Leaves out the separator and the two commands after the files. The tenth row has its
    // mnemonic on the 0, since a 1 there would clash with the first row.
    EXPECT_EQ(texts.mid(0, CRecentFileList::kMaxEntries),
              (QStringList{"&1 level10.txt", "&2 level9.txt", "&3 level8.txt", "&4 level7.txt", "&5 level6.txt",
                           "&6 level5.txt", "&7 level4.txt", "&8 level3.txt", "&9 level2.txt", "1&0 level1.txt"}));
}

// The menu follows the list as opening files changes it, and a file has one window.
TEST_F(RecentFilesMenu, ChoosingAFileOpensItAndAgainActivatesItsWindow)
{
    const QString first = Write("first.txt", kMap);
    const QString second = Write("second.txt", kMap);
    m_pFrame->RecentFiles().Add(first);
    m_pFrame->RecentFiles().Add(second);

    Item("&2 first.txt")->trigger();
    CChildFrame* pFirst = m_pFrame->ActiveChild();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->Document()->GetPathName(), first);
    // Opening moved first.txt ahead of second.txt and stored the new order, which is why the same
    // file is number 1 when chosen again below.
    EXPECT_EQ(SavedList(), (QStringList{first, second}));

    ASSERT_NE(NewWindow(), nullptr);
    ASSERT_NE(m_pFrame->ActiveChild(), pFirst);
    Item("&1 first.txt")->trigger(); // now the newest
    EXPECT_EQ(m_pFrame->ActiveChild(), pFirst);
    EXPECT_EQ(m_pFrame->MdiArea()->subWindowList().size(), 2);
    EXPECT_TRUE(m_vecMessages.empty());
}

namespace {

class DialogStart : public OpenFile {
protected:
    // Where the generic Open, Open Game Map and Save As start for the active map window; each is
    // cancelled.
    struct SStarts {
        QString strOpen;
        QString strOpenGameMap;
        QString strSaveAs;
        QString strSaveAsOffer;
        bool operator==(const SStarts&) const = default;
        friend void PrintTo(const SStarts& s, std::ostream* pOut)
        {
            *pOut << "Open in " << s.strOpen.toStdString() << ", Open Game Map in " << s.strOpenGameMap.toStdString()
                  << ", Save As in " << s.strSaveAs.toStdString() << " offering " << s.strSaveAsOffer.toStdString();
        }
    };
    // Runs the three commands in turn and notes each dialog's folder before cancelling it.
    // Cancelling chooses no folder, so one reading cannot shift where the next dialog starts. Both
    // opening dialogs are titled Open; the name filters tell them apart.
    SStarts Starts()
    {
        SStarts starts;
        AnswerNextDialog<QFileDialog>([&starts](QFileDialog* p) {
            EXPECT_EQ(p->windowTitle(), "Open");
            EXPECT_EQ(p->nameFilters(), QStringList{"All Files (*.*)"});
            starts.strOpen = p->directory().absolutePath();
            p->reject();
        });
        Run(kFileOpen);
        AnswerNextDialog<QFileDialog>([&starts](QFileDialog* p) {
            EXPECT_EQ(p->windowTitle(), "Open");
            EXPECT_EQ(p->nameFilters(), QStringList{"Quarvex Alpha Files (*.txt)"});
            starts.strOpenGameMap = p->directory().absolutePath();
            p->reject();
        });
        Run(kOpenGameMap);
        AnswerNextDialog<QFileDialog>([&starts](QFileDialog* p) {
            EXPECT_EQ(p->windowTitle(), "Save As");
            EXPECT_EQ(p->nameFilters(), QStringList{"Quarvex Alpha Files (*.txt)"});
            starts.strSaveAs = p->directory().absolutePath();
            // value(0) gives an empty string when nothing is selected, so a missing offer shows up
            // as a failed comparison instead of an out-of-range access.
            starts.strSaveAsOffer = p->selectedFiles().value(0);
            p->reject();
        });
        Run(kFileSaveAs);
        return starts;
    }
    // Chooses the file in the dialog that the command shows.
    void Choose(int nCommand, const QString& strFile)
    {
        AnswerNextDialog<QFileDialog>([strFile](QFileDialog* p) {
            p->selectFile(strFile);
            static_cast<QDialog*>(p)->accept();
        });
        Run(nCommand);
    }
    void Run(int nCommand) { m_pFrame->Action(nCommand)->trigger(); }
    // A map that has a name but no file yet. Save As has to make its offer from the name, as
    // Nebula Run.txt.
    CChildFrame* NewNebulaRun()
    {
        return NewWindow([](CNewMapDialog* p) {
            p->m_editMapName->setText("Nebula Run");
            p->accept();
        });
    }
    // A fresh main window, reading the settings this one left.
    void Restart()
    {
        m_pFrame->close();
        // The new window is built before the assignment destroys the old one, so whatever it reads
        // while being built must have been stored by the end of close().
        m_pFrame = std::make_unique<CMainFrame>(m_set.Dir());
        m_pFrame->show();
    }
    static QString WriteIn(const QTemporaryDir& dir, const QString& strName)
    {
        QFile f(dir.filePath(strName));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kMap);
        return f.fileName();
    }

    // Shared by all the cases of a test. Cases that write the same name, such as a.txt, simply
    // overwrite it.
    QTemporaryDir m_dirA;
    QTemporaryDir m_dirB;
};

} // namespace

TEST_F(DialogStart, TheActiveMapsFolderThenTheFolderLastChosenThenTheGameFolder)
{
    enum class EFolder { A, B, Game };
    struct SCase {
        const char* pszWhat;
        std::function<void()> arrange;
        EFolder eFolder;
        QString strOffer; // the file name Save As offers
    };
    // The lambdas reach the main window through this when they run, so each one acts on the window
    // built for its own case and not on the one present now.
    const SCase cases[] = {
        {"a map from folder A, with folder B chosen last",
         [this] {
             ASSERT_NE(NewNebulaRun(), nullptr);
             Choose(kOpenGameMap, WriteIn(m_dirB, "b.txt"));
             // OpenMapFile gives a.txt its own window and makes it the active one. Its folder A
             // must win although B was chosen later than any other in a dialog.
             ASSERT_NE(m_pFrame->OpenMapFile(WriteIn(m_dirA, "a.txt")), nullptr);
         },
         EFolder::A, "a.txt"},
        {"a new map after a file in folder B was chosen (and one in A opened without a dialog)",
         [this] {
             ASSERT_NE(m_pFrame->OpenMapFile(WriteIn(m_dirA, "a.txt")), nullptr);
             Choose(kFileOpen, WriteIn(m_dirB, "b.txt"));
             // Opened without a dialog, so folder A must not replace B as the folder last chosen,
             // even though it was used more recently.
             ASSERT_NE(m_pFrame->OpenMapFile(WriteIn(m_dirA, "a2.txt")), nullptr);
             ASSERT_NE(NewNebulaRun(), nullptr);
         },
         EFolder::B, "Nebula Run.txt"},
        {"a new map in a fresh main window, after a map was saved in folder B",
         [this] {
             ASSERT_NE(NewNebulaRun(), nullptr);
             Choose(kFileSaveAs, m_dirB.filePath("saved.txt"));
             ASSERT_TRUE(QFileInfo::exists(m_dirB.filePath("saved.txt")));
             Restart();
             ASSERT_NE(NewNebulaRun(), nullptr);
         },
         EFolder::B, "Nebula Run.txt"},
        {"a new map, with no file ever chosen", [this] { ASSERT_NE(NewNebulaRun(), nullptr); }, EFolder::Game,
         "Nebula Run.txt"},
        {"a new map, when the folder chosen last is gone",
         [this] {
             ASSERT_NE(NewNebulaRun(), nullptr);
             QTemporaryDir gone;
             Choose(kFileSaveAs, gone.filePath("saved.txt"));
             // The stored folder now points nowhere, and the dialogs have to fall back to the game
             // folder.
             ASSERT_TRUE(gone.remove());
             ASSERT_NE(NewNebulaRun(), nullptr);
         },
         EFolder::Game, "Nebula Run.txt"},
    };
    // The editor runs in the game folder, but the dialogs must not lean on that.
    ASSERT_NE(QDir::current(), m_set.Dir());
    const QString game = m_set.Dir().absolutePath();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // The old window goes before the key is removed, so nothing it may store on its way out
        // can reach the next case.
        m_pFrame.reset();
        QSettings().remove(CFileDialogs::kFolderKey);
        m_pFrame = std::make_unique<CMainFrame>(m_set.Dir());
        m_pFrame->show();
        c.arrange();
        // A failed ASSERT inside arrange() leaves only that lambda, so the test has to stop itself
        // here.
        if (HasFatalFailure())
            return;
        const QString folder = c.eFolder == EFolder::A ? m_dirA.path() : c.eFolder == EFolder::B ? m_dirB.path() : game;
        EXPECT_EQ(Starts(), (SStarts{folder, folder, folder, folder + "/" + c.strOffer}));
    }
    EXPECT_TRUE(m_vecMessages.empty());
}
