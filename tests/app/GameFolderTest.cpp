// Which folder the editor takes as the game folder.
#include "app/CGameFolder.h"
#include "app/CGameFolderDialog.h"
#include "dialogs/CMessageBox.h"
#include "support/CDialogAnswerer.h"

#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Walks down the order of choice: the given folder, the working folder, the one used last, then
// the question. home has no images/game, so as the working folder it never qualifies. The setting
// outlives a call, and even the test program, so it is removed wherever a stored folder would hide
// the step being checked.
TEST(GameFolder, GivenThenWorkingThenLastUsedThenAsked)
{
    QTemporaryDir game;
    QTemporaryDir other;
    QTemporaryDir home;
    ASSERT_TRUE(QDir(game.path()).mkpath("images/game"));
    ASSERT_TRUE(QDir(other.path()).mkpath("images/game"));
    QSettings().remove("Settings/GameFolder");
    int nAsked = 0;
    const auto ask = [&nAsked, &other] {
        ++nAsked;
        return other.path();
    };
    EXPECT_EQ(CGameFolder::Choose(game.path(), home.path(), ask), game.path()); // --game-dir
    EXPECT_EQ(CGameFolder::Choose({}, other.path(), ask), other.path());        // started in a game folder
    // Nothing here saves the setting by hand: the call before it stored other as the folder last
    // used, and that is what comes back without asking.
    EXPECT_EQ(CGameFolder::Choose({}, home.path(), ask), other.path());         // the one used last
    EXPECT_EQ(nAsked, 0);
    QSettings().remove("Settings/GameFolder");
    EXPECT_EQ(CGameFolder::Choose({}, home.path(), ask), other.path()); // asked
    EXPECT_EQ(nAsked, 1);
    QSettings().remove("Settings/GameFolder");
    // The answer given above was stored as well, so it is removed once more. An empty string tells
    // the caller that no folder was chosen.
    EXPECT_EQ(CGameFolder::Choose({}, home.path(), [] { return QString(); }), QString()); // cancelled
}

// Before, the instruction was only in the title bar, and cancelling ended the editor with the
// reason on standard error alone.
TEST(GameFolder, TheDialogSaysWhatItNeedsAndRefusesAWrongFolderInPlace)
{
    QTemporaryDir game;
    QTemporaryDir empty;
    ASSERT_TRUE(QDir(game.path()).mkpath("images/game"));
    std::vector<CMessageBox::SMessage> messages;
    CMessageBox::SetHook([&messages](const CMessageBox::SMessage& m) {
        messages.push_back(m);
        return QMessageBox::Ok;
    });
    QStringList instructions;
    // Capturing by reference works because Ask runs the dialog to its end before it returns, while
    // these locals still exist.
    AnswerNextDialog<CGameFolderDialog>([&](CGameFolderDialog* p) {
        instructions << p->m_staticInstruction->text();
        EXPECT_TRUE(p->m_staticInstruction->isVisible());
        p->setDirectory(empty.path());
        p->selectFile(empty.path());
        p->accept(); // refused: the dialog stays, saying why
        EXPECT_TRUE(p->isVisible());
        instructions << p->m_staticInstruction->text();
        p->setDirectory(game.path());
        p->selectFile(game.path());
        p->accept();
    });
    // Compared as canonical paths, since the temporary folder may be reached through a symbolic
    // link and the dialog may spell it differently.
    EXPECT_EQ(QDir(CGameFolder::Ask(nullptr)).canonicalPath(), QDir(game.path()).canonicalPath());
    ASSERT_EQ(instructions.size(), 2);
    EXPECT_TRUE(instructions[0].contains("the folder that holds images/game/"));
    EXPECT_TRUE(instructions[1].contains(empty.path() + " holds no images/game/")) << instructions[1].toStdString();
    // The refusal shows in the dialog's own instruction, so no message box may have appeared up to
    // here; the one counted below then belongs to the cancel alone.
    EXPECT_TRUE(messages.empty());

    AnswerNextDialog<CGameFolderDialog>([](CGameFolderDialog* p) { p->reject(); });
    EXPECT_EQ(CGameFolder::Ask(nullptr), QString());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].strText.contains("cannot start without the Quarvex Alpha game folder"));
    EXPECT_TRUE(messages[0].strInformative.contains("--game-dir"));
    // The hook holds a reference to the local vector, so it must be cleared before the test
    // returns.
    CMessageBox::SetHook({});
}
