#include "CGameFolder.h"
#include "CQuarvexEditorApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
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

    // Picture paths are relative to the game folder, fixed for the run; no file dialog changes it.
    const QString folder = CGameFolder::Choose(parser.value(gameDir), QDir::currentPath(),
                                               [] { return CGameFolder::Ask(nullptr); });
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
