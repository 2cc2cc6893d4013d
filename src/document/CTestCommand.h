#pragma once

#include <QString>
#include <QStringList>

// One way to play a map in the game: a name and a command line, a program then its arguments,
// split as a shell splits quotes but never run through one. Placeholders are filled in after the
// split, inside each argument, so that a value (a file name with spaces, quotes or a leading
// dash) stays exactly one argument and is never run or split again.
class CTestCommand {
public:
    // What the placeholders stand for when the command runs.
    struct SValues {
        QString strMap;   // {map}: the map file to play
        QString strFile;  // {file}: the map's own file, empty before it has one
        int nTileTop = 0; // {tile-top-0}: the tile at the top of the map window, from 0
        int nTileCentre = 0;
        QString strGameDir; // {game-dir}
    };
    // A command ready to start: the program as found, and each argument filled in.
    struct SInvocation {
        QString strProgram;
        QStringList arguments;
    };

    CTestCommand() = default;
    CTestCommand(const QString& strName, const QString& strLine) : m_strName(strName), m_strLine(strLine) {}

    const QString& Name() const { return m_strName; }
    const QString& Line() const { return m_strLine; }
    bool operator==(const CTestCommand&) const = default;

    // Empty when the command can run from the game folder; else why not, as a sentence.
    QString Check(const QString& strGameDir) const;
    // The program found and the arguments filled in; false with Check's reason.
    bool Expand(const SValues& values, SInvocation& invocation, QString& strWhy) const;

    // The placeholders a command may hold, as they are written.
    static const QStringList& Placeholders();
    // A program named with a folder is looked for from the game folder alone, as a shell would from
    // there; a bare name in the game folder, then on the PATH. The absolute path, or empty.
    static QString FindProgram(const QString& strProgram, const QString& strGameDir);
    // The command line as run: each argument quoted where it needs it, so that the line splits
    // back into the same arguments (QProcess::splitCommand's quoting).
    static QString CommandLine(const QString& strProgram, const QStringList& arguments);

private:
    // One word of the command with its placeholders filled in; false with why not.
    static bool ExpandWord(const QString& strWord, const SValues& values, QString& strOut, QString& strWhy);
    static QString Value(const QString& strName, const SValues& values, bool& bKnown);
    static QString WhyNotFound(const QString& strProgram, const QString& strGameDir);

    QString m_strName;
    QString m_strLine;
};
