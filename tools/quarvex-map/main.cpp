#include "CMapTool.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

const char* const kUsage = "usage:\n"
                           "  quarvex-map [--game-dir DIR] info FILE\n"
                           "  quarvex-map [--game-dir DIR] convert IN OUT\n"
                           "  quarvex-map [--game-dir DIR] check [--strict] FILE...\n";

int Usage(const QString& strWhy)
{
    std::fprintf(stderr, "quarvex-map: %s\n%s", qPrintable(strWhy), kUsage);
    return CMapTool::kExitUsage;
}

struct SCommand {
    const char* pName;
    int nMinArgs;
    int nMaxArgs; // -1: any number
};

const SCommand kCommands[] = {
    {"info", 1, 1},
    {"convert", 2, 2},
    {"check", 1, -1},
};

const SCommand* FindCommand(const QString& strName)
{
    for (const SCommand& c : kCommands) {
        if (strName == QLatin1String(c.pName))
            return &c;
    }
    return nullptr;
}

int Run(const QCommandLineParser& parser, const QCommandLineOption& gameDir, const QCommandLineOption& strict)
{
    QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return Usage("no command given");
    const SCommand* pCommand = FindCommand(args.takeFirst());
    if (!pCommand)
        return Usage("unknown command");
    if (args.size() < pCommand->nMinArgs || (pCommand->nMaxArgs >= 0 && args.size() > pCommand->nMaxArgs))
        return Usage(QString("wrong number of arguments for %1").arg(pCommand->pName));
    const QString name = pCommand->pName;
    if (parser.isSet(strict) && name != "check")
        return Usage("--strict goes with check");

    const QDir dir(parser.isSet(gameDir) ? parser.value(gameDir) : QDir::currentPath());
    if (!dir.exists())
        return Usage(QString("no folder %1").arg(dir.path()));
    CMapTool tool(dir);
    if (!tool.LoadPictures())
        return CMapTool::kExitFailed;
    if (name == "info")
        return tool.Info(args[0]);
    if (name == "convert")
        return tool.Convert(args[0], args[1]);
    return tool.Check(args, parser.isSet(strict));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quarvex-map");

    QCommandLineParser parser;
    parser.setApplicationDescription("Reads, checks and converts Quarvex Alpha map files.");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption gameDir("game-dir", "The game folder holding images/game/ (default: here).", "DIR");
    const QCommandLineOption strict("strict", "check: warnings fail too.");
    parser.addOption(gameDir);
    parser.addOption(strict);
    parser.addPositionalArgument("command", "info, convert or check, with its files.");
    if (!parser.parse(app.arguments()))
        return Usage(parser.errorText());
    if (parser.isSet(help)) {
        std::printf("%s\n%s", qPrintable(parser.helpText()), kUsage);
        return CMapTool::kExitOk;
    }
    return Run(parser, gameDir, strict);
}
