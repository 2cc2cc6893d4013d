// Which folder the editor takes as the game folder.
#include "app/CGameFolder.h"
#include "support/CDialogAnswerer.h"

#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(GameFolder, GivenThenWorkingThenLastUsedThenAsked)
{
    // game and other are given images/game and so pass as game folders. home is not, so naming it
    // as the working folder makes Choose look further.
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
    // other was remembered by the call just before, so the order of these calls matters.
    EXPECT_EQ(CGameFolder::Choose({}, home.path(), ask), other.path());         // the one used last
    EXPECT_EQ(nAsked, 0);
    // With nothing remembered and home no game folder, only asking is left.
    QSettings().remove("Settings/GameFolder");
    EXPECT_EQ(CGameFolder::Choose({}, home.path(), ask), other.path()); // asked
    EXPECT_EQ(nAsked, 1);
    QSettings().remove("Settings/GameFolder");
    EXPECT_EQ(CGameFolder::Choose({}, home.path(), [] { return QString(); }), QString()); // cancelled
}

TEST(GameFolder, TheDialogTakesOnlyAFolderThatHoldsThePictures)
{
    QTemporaryDir game;
    QTemporaryDir empty;
    ASSERT_TRUE(QDir(game.path()).mkpath("images/game"));
    // The texts are captured by value, since the returned function runs after this call has ended.
    const auto answer = [](const QString& folder, const QString& title) {
        return [folder, title](QFileDialog* p) {
            EXPECT_TRUE(p->windowTitle().contains(title)) << p->windowTitle().toStdString();
            p->setDirectory(folder);
            p->selectFile(folder);
            // accept() is protected in QFileDialog but public in QDialog; being virtual, it still
            // runs the file dialog's own version.
            static_cast<QDialog*>(p)->accept();
        };
    };
    // The first answer is refused and asked again; the second is taken.
    AnswerNextDialog<QFileDialog>([&](QFileDialog* p) {
        answer(empty.path(), "the folder that holds images/game/")(p);
        // Set up only once the first answer is given, so it meets the dialog that follows the
        // refusal, whose title tells why.
        AnswerNextDialog<QFileDialog>(answer(game.path(), "holds no images/game/"));
    });
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QDir(CGameFolder::Ask(nullptr)).canonicalPath(), QDir(game.path()).canonicalPath());
}
