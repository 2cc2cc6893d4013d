#include "CGuidePictures.h"
#include "app/CQuarvexEditorApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int Usage(const QString& strWhy)
{
    std::fprintf(stderr, "quarvex-screenshots: %s\nusage: quarvex-screenshots --game-dir DIR OUTDIR\n",
                 qPrintable(strWhy));
    return 2;
}

// The editor's settings, recovery copies and runtime files of this run live in its own scratch
// folder: the pictures never show, and the run never touches, the user's own.
void UseScratchFolders(const QTemporaryDir& scratch)
{
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qputenv(var, QFile::encodeName(scratch.filePath(QString(var).toLower())));
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        const QString runtime = scratch.filePath("runtime");
        QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
}

QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform warns about every dialog shown that it cannot pass on its size hints;
// the pictures lose nothing by it, and the build's log stays readable.
void PassOnMessage(QtMsgType eType, const QMessageLogContext& context, const QString& strMessage)
{
    if (strMessage == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    if (g_previousHandler)
        g_previousHandler(eType, context, strMessage);
    else
        std::fprintf(stderr, "%s\n", qPrintable(strMessage));
}

} // namespace

int main(int argc, char** argv)
{
    // The pictures are drawn off screen, whatever display the caller has, so that every run draws
    // the same pixels.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir scratch(QDir::tempPath() + "/quarvex-screenshots-XXXXXX");
    if (!scratch.isValid()) {
        std::fprintf(stderr, "quarvex-screenshots: cannot make a scratch folder: %s\n",
                     qPrintable(scratch.errorString()));
        return 1;
    }
    UseScratchFolders(scratch);
    g_previousHandler = qInstallMessageHandler(PassOnMessage);
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(quarvex);
    // A text cursor that blinks would be drawn or not depending on the moment of the grab.
    QApplication::setCursorFlashTime(0);
    CQuarvexEditorApp::SelectSettingsStore();
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, scratch.filePath("settings"));
    QSettings().setValue("Recovery/Folder", scratch.filePath("recovery"));

    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the user guide's pictures with the editor itself.");
    parser.addHelpOption();
    const QCommandLineOption gameDir("game-dir", "The game folder, which holds images/game/.", "DIR");
    parser.addOption(gameDir);
    parser.addPositionalArgument("OUTDIR", "The folder the pictures are written to.");
    if (!parser.parse(QApplication::arguments()))
        return Usage(parser.errorText());
    if (parser.isSet("help")) {
        std::printf("%s", qPrintable(parser.helpText()));
        return 0;
    }
    if (!parser.isSet(gameDir) || parser.positionalArguments().size() != 1)
        return Usage("a game folder and one output folder are needed");
    const QDir game(parser.value(gameDir));
    if (!game.exists("images/game"))
        return Usage(QString("%1 holds no images/game/").arg(game.path()));
    const QDir out(parser.positionalArguments().front());
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "quarvex-screenshots: cannot make the folder %s\n", qPrintable(out.path()));
        return 1;
    }
    CGuidePictures pictures(game.absolutePath(), out, QDir(scratch.path()));
    return pictures.Run() ? 0 : 1;
}
