#include "CGameFolder.h"
#include "CQuarvexEditorApp.h"
#include "CToolBarIcons.h"
#include "model/CObjectPool.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>
#include <string_view>

namespace {

// --help and --version print and end: they need no display, so they must not fail for want of one.
bool OnlyAsksForText(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-v" || arg == "--version")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (OnlyAsksForText(argc, argv) && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CObjectPool::KeepFreedMemory();
    QApplication app(argc, argv);
    // Every window, the ones shown before the main window included, carries the editor's icon.
    QApplication::setWindowIcon(CToolBarIcons::Program());
    CQuarvexEditorApp::SelectSettingsStore();
    QApplication::setApplicationVersion(QUARVEX_VERSION);

    QCommandLineParser parser;
    parser.setApplicationDescription("The level editor for Quarvex Alpha. Start it in the game folder, "
                                     "which holds images/game/.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("file", "A map file to open.", "[file...]");
    const QCommandLineOption gameDir("game-dir", "The game folder, which holds images/game/.", "DIR");
    parser.addOption(gameDir);
    parser.process(app);

    // A mistyped folder would show an empty palette and be remembered as the game folder.
    if (parser.isSet(gameDir) && !CGameFolder::Holds(parser.value(gameDir))) {
        std::fprintf(stderr, "quarvex-editor: %s is not a game folder: it holds no images/game/\n",
                     qPrintable(parser.value(gameDir)));
        return 1;
    }
    // Picture paths are relative to the game folder, fixed for the run; no file dialog changes it.
    const QString folder =
        CGameFolder::Choose(parser.value(gameDir), QDir::currentPath(), [] { return CGameFolder::Ask(nullptr); });
    if (folder.isEmpty()) {
        std::fprintf(stderr, "quarvex-editor: no game folder (a folder that holds images/game/) was chosen\n");
        return 1;
    }
    // Map files named relative to where the editor was started.
    QStringList files;
    for (const QString& file : parser.positionalArguments())
        files << QFileInfo(file).absoluteFilePath();
    CQuarvexEditorApp editor{QDir(folder)};
    if (!editor.InitInstance(files))
        return 1;
    return app.exec();
}
