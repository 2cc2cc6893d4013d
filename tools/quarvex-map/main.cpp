#include "CMapTool.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string_view>

namespace {

const char* const kUsage = "usage:\n"
                           "  quarvex-map [--game-dir DIR] info FILE\n"
                           "  quarvex-map [--game-dir DIR] convert IN OUT\n"
                           "  quarvex-map [--game-dir DIR] check [--strict] FILE...\n"
                           "  quarvex-map [--game-dir DIR] render FILE OUT.png [--no-boundaries] [--no-numbers]\n"
                           "  quarvex-map [--game-dir DIR] diff [--json] A B\n"
                           "  quarvex-map [--game-dir DIR] diff --git [--json] PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE "
                           "NEW-HEX NEW-MODE\n";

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
    {"info", 1, 1},   {"convert", 2, 2}, {"check", 1, -1},
    {"render", 2, 2}, {"diff", 1, 9}, // counted apart (DiffArgumentsFit)
};

struct SOptions {
    QCommandLineOption gameDir{"game-dir", "The game folder holding images/game/ (default: here).", "DIR"};
    QCommandLineOption strict{"strict", "check: warnings fail too."};
    QCommandLineOption noBoundaries{"no-boundaries", "render: leave out the tile boundary lines."};
    QCommandLineOption noNumbers{"no-numbers", "render: leave out the tile numbers."};
    QCommandLineOption json{"json", "diff: print the changes as JSON."};
    QCommandLineOption git{"git", "diff: take git's arguments, as its external diff command."};
};

const SCommand* FindCommand(const QString& strName)
{
    for (const SCommand& c : kCommands) {
        if (strName == QLatin1String(c.pName))
            return &c;
    }
    return nullptr;
}

// Two maps; with --git, what git hands its external diff command: 7 arguments, 9 for a renamed
// file, the path alone for an unmerged one.
bool DiffArgumentsFit(qsizetype nArgs, bool bGit)
{
    return bGit ? nArgs == 1 || nArgs == 7 || nArgs == 9 : nArgs == 2;
}

int Run(const QCommandLineParser& parser, const SOptions& o)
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
    if (parser.isSet(o.strict) && name != "check")
        return Usage("--strict goes with check");
    if ((parser.isSet(o.noBoundaries) || parser.isSet(o.noNumbers)) && name != "render")
        return Usage("--no-boundaries and --no-numbers go with render");
    if ((parser.isSet(o.json) || parser.isSet(o.git)) && name != "diff")
        return Usage("--json and --git go with diff");
    if (name == "diff" && !DiffArgumentsFit(args.size(), parser.isSet(o.git)))
        return Usage("wrong number of arguments for diff");

    const QDir dir(parser.isSet(o.gameDir) ? parser.value(o.gameDir) : QDir::currentPath());
    if (!dir.exists())
        return Usage(QString("no folder %1").arg(dir.path()));
    CMapTool tool(dir, name == "render" ? CImageStore::ELoad::Pictures : CImageStore::ELoad::SizesOnly);
    if (name == "diff")
        return parser.isSet(o.git) ? tool.GitDiff(args, parser.isSet(o.json))
                                   : tool.Diff(args[0], args[1], parser.isSet(o.json));
    if (!tool.LoadPictures())
        return CMapTool::kExitFailed;
    if (name == "info")
        return tool.Info(args[0]);
    if (name == "convert")
        return tool.Convert(args[0], args[1]);
    if (name == "render")
        return tool.Render(args[0], args[1], !parser.isSet(o.noBoundaries), !parser.isSet(o.noNumbers));
    return tool.Check(args, parser.isSet(o.strict));
}

// What git hands a diff driver comes after --git, and a path there may start with '-' (a map
// named "-old.txt" at the top of a repository): the tool's options end there, but for a --json
// right after it.
QStringList WithGitsArgumentsApart(QStringList args)
{
    const qsizetype nGit = args.indexOf("--git");
    if (nGit < 0)
        return args;
    qsizetype nEnd = nGit + 1;
    if (nEnd < args.size() && args[nEnd] == "--json")
        ++nEnd;
    args.insert(nEnd, "--");
    return args;
}

// Only render draws, and its tile numbers need a GUI application's fonts; the other commands start
// in a fraction of the time without one. A GUI application also takes Qt's own options (-platform
// and the like) off the command line, so with any option other than the tool's it is made as ever.
bool NeedsGuiApplication(int argc, char** argv)
{
    static constexpr std::string_view kOwn[] = {
        "--game-dir", "--strict", "--no-boundaries", "--no-numbers", "--json", "-h", "--help", "-v", "--version"};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--git")
            return false; // git's paths follow, whatever they are named; --git goes with diff alone
        if (arg == "render" ||
            (arg.starts_with('-') && !arg.starts_with("--game-dir=") && std::ranges::find(kOwn, arg) == std::end(kOwn)))
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // A command-line tool never needs a display; render draws its labels off screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toLocal8Bit() + "/quarvex-map-runtime");
    const std::unique_ptr<QCoreApplication> pApp = NeedsGuiApplication(argc, argv)
                                                       ? std::make_unique<QGuiApplication>(argc, argv)
                                                       : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName("quarvex-map");
    QCoreApplication::setApplicationVersion(QUARVEX_VERSION);

    QCommandLineParser parser;
    parser.setApplicationDescription("Reads, checks, converts, renders and compares Quarvex Alpha map files.");
    // Not addHelpOption: its --help-all (Qt's own options) means nothing to a tool with no window.
    const QCommandLineOption help{{"h", "help"}, "Displays this help."};
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const SOptions options;
    parser.addOptions(
        {options.gameDir, options.strict, options.noBoundaries, options.noNumbers, options.json, options.git});
    parser.addPositionalArgument("command", "info, convert, check, render or diff, with its files.");
    if (!parser.parse(WithGitsArgumentsApart(QCoreApplication::arguments())))
        return Usage(parser.errorText());
    if (parser.isSet(help)) {
        std::printf("%s\n%s", qPrintable(parser.helpText()), kUsage);
        return CMapTool::kExitOk;
    }
    if (parser.isSet(version)) {
        std::printf("quarvex-map %s\n", QUARVEX_VERSION);
        return CMapTool::kExitOk;
    }
    return Run(parser, options);
}
