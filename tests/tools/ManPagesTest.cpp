/*
 * Runs the programs with --help, reads their manual page sources, and compares the names found in
 * both. Help and Page fetch the texts, Section cuts one section out of a page, and PageOptions and
 * HelpOptions reduce the texts to sets, so order and repeats do not count. The parsing rests on
 * the layout of both texts, so each test first checks that it found something.
 */
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The manual pages are written by hand; these tests hold them to what the programs' --help says,
// so that neither can gain or lose an option or a command without the other.
namespace {

QString Help(const QString& strExe)
{
    QTemporaryDir runtime;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    p.setProcessEnvironment(env);
    p.start(strExe, {"--help"});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString Page(const QString& strPath)
{
    QFile f(strPath);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << strPath.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The lines of one ".SH NAME" section of a page, without the roff escapes of hyphens.
QStringList Section(const QString& strPage, const QString& strName)
{
    // A heading must match the whole name, so a longer heading that starts with OPTIONS is not
    // taken; an unknown name gives an empty list.
    QStringList lines;
    bool bIn = false;
    for (const QString& line : strPage.split('\n')) {
        if (line.startsWith(".SH "))
            bIn = line.mid(4).trimmed() == strName;
        else if (bIn)
            lines << QString(line).replace("\\-", "-");
    }
    return lines;
}

// Options as the page's OPTIONS section states them: the words of the lines that follow .TP.
QSet<QString> PageOptions(const QString& strPage)
{
    // The line .B --game-dir DIR gives --game-dir. Section has already unescaped the hyphens; an
    // escaped name would not match.
    static const QRegularExpression option(R"((?:^|[\s"])(--?[a-z][a-z-]*))");
    QSet<QString> options;
    const QStringList lines = Section(strPage, "OPTIONS");
    // Starts at 1 because each line is judged by the one before it; a .TP must stand alone on its
    // line to count.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i - 1] != ".TP")
            continue;
        for (const QRegularExpressionMatch& m : option.globalMatch(lines[i]))
            options << m.captured(1);
    }
    return options;
}

// Options as --help lists them: the first column of its "Options:" block.
QSet<QString> HelpOptions(const QString& strHelp)
{
    // The line "  -h, --help  Shows this" gives -h and --help: a name counts after the line's
    // indent or after a comma and a space.
    static const QRegularExpression option(R"((?:^\s+|, )(--?[a-z?][a-z-]*))");
    QSet<QString> options;
    bool bIn = false;
    for (const QString& line : strHelp.split('\n')) {
        if (line == "Options:")
            bIn = true;
        else if (bIn && line.trimmed().isEmpty())
            break;
        else if (bIn) {
            // Only the first 20 characters are read, so an option mentioned in a description is
            // not taken for a listed one; a longer option column would be cut.
            for (const QRegularExpressionMatch& m : option.globalMatch(line.left(20)))
                options << m.captured(1);
        }
    }
    return options;
}

struct SProgram {
    // Ends the test's name, so it may hold only letters, digits and underscores.
    const char* pName;
    const char* pExe;
    const char* pPage;
};

class ManPage : public testing::TestWithParam<SProgram> {};

} // namespace

TEST_P(ManPage, StatesExactlyTheOptionsOfHelp)
{
    const QSet<QString> help = HelpOptions(Help(GetParam().pExe));
    // Shows that the help was parsed, before the two one-way checks below.
    ASSERT_TRUE(help.contains("--help"));
    const QSet<QString> page = PageOptions(Page(GetParam().pPage));
    ASSERT_FALSE(page.isEmpty());
    for (const QString& option : help)
        EXPECT_TRUE(page.contains(option)) << option.toStdString() << " is in --help but not on the page";
    for (const QString& option : page)
        EXPECT_TRUE(help.contains(option)) << option.toStdString() << " is on the page but not in --help";
}

INSTANTIATE_TEST_SUITE_P(Programs, ManPage,
                         testing::Values(SProgram{"editor", QUARVEX_EDITOR_EXE, QUARVEX_MAN_DIR "/quarvex-editor.1.in"},
                                         SProgram{"map", QUARVEX_MAP_EXE, QUARVEX_MAN_DIR "/quarvex-map.1.in"}),
                         [](const testing::TestParamInfo<SProgram>& info) { return std::string(info.param.pName); });

TEST(ManPageOfQuarvexMap, StatesExactlyTheCommandsOfHelp)
{
    static const QRegularExpression usage(R"(^\s+quarvex-map \[--game-dir DIR\] (\w+))");
    QSet<QString> help;
    for (const QString& line : Help(QUARVEX_MAP_EXE).split('\n')) {
        if (const QRegularExpressionMatch m = usage.match(line); m.hasMatch())
            help << m.captured(1);
    }
    ASSERT_FALSE(help.isEmpty());

    QSet<QString> page;
    const QStringList lines = Section(Page(QUARVEX_MAN_DIR "/quarvex-map.1.in"), "COMMANDS");
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The second word names the command: .B check MAP gives check.
        if (lines[i - 1] == ".TP")
            page << lines[i].section(' ', 1, 1);
    }
    EXPECT_EQ(page, help);
}
