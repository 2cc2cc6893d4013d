#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QProcessEnvironment WithoutDisplay(const QString& strHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    env.insert("HOME", strHome);
    env.insert("XDG_CONFIG_HOME", strHome + "/config");
    env.insert("XDG_RUNTIME_DIR", strHome);
    return env;
}

} // namespace

// Asking for the help or the version needs no display: it works on a machine without one.
TEST(EditorCommandLine, HelpAndVersionNeedNoDisplay)
{
    QTemporaryDir home;
    for (const auto& [option, expected] :
         {std::pair{"--version", "QuarvexEditor " QUARVEX_VERSION}, std::pair{"--help", "--game-dir <DIR>"}}) {
        QProcess p;
        p.setProcessEnvironment(WithoutDisplay(home.path()));
        p.start(QUARVEX_EDITOR_EXE, {option});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << option;
        EXPECT_EQ(p.exitCode(), 0) << option << p.readAllStandardError().toStdString();
        EXPECT_TRUE(p.readAllStandardOutput().contains(expected)) << option;
    }
}

// A --game-dir that is not a game folder ends the editor with a message before any window, and is
// not remembered as the game folder for the next start.
TEST(EditorCommandLine, AGameDirWithoutPicturesIsRefusedAndNotRemembered)
{
    QTemporaryDir home;
    QTemporaryDir notGame;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_RUNTIME_DIR", home.path());
    p.setProcessEnvironment(env);
    p.start(QUARVEX_EDITOR_EXE, {"--game-dir", notGame.path()});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(err.contains(notGame.path() + " is not a game folder")) << err.toStdString();
    EXPECT_FALSE(QDir(home.filePath("config")).exists()); // no settings written
}
