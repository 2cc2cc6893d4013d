#include "CQuarvexEditorApp.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CQuarvexEditorApp::SelectSettingsStore();
    QApplication::setApplicationVersion("1.0");

    QCommandLineParser parser;
    parser.setApplicationDescription("The level editor for Quarvex Alpha. Start it in the game folder, "
                                     "which holds images/game/.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("file", "A map file to open.", "[file...]");
    parser.process(app);

    // Picture paths are relative to the folder the editor starts in; no file dialog changes it.
    CQuarvexEditorApp editor{QDir(QDir::currentPath())};
    if (!editor.InitInstance(parser.positionalArguments()))
        return 1;
    return app.exec();
}
