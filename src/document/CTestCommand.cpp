/*
 * Turns a stored command line into a program path and an argument list, or into a sentence saying
 * why that fails. Expand splits the line into words, fills in each word, then looks up the first
 * as the program; Check takes the same path with only the game folder set. CommandLine goes the
 * other way and joins a program and its arguments into one line.
 */
#include "CTestCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Joins all but the last name with commas and adds the last with "and"; the list must not be
// empty.
QString KnownList()
{
    const QStringList& names = CTestCommand::Placeholders();
    return names.mid(0, names.size() - 1).join(", ") + " and " + names.back();
}

bool IsRunnableFile(const QString& strPath)
{
    const QFileInfo info(strPath);
    return info.isFile() && info.isExecutable();
}

// Characters that never need quotes for splitCommand to give the word back.
bool NeedsQuotes(const QString& strWord)
{
    // An empty word is written as "" so that it stays visible in the line.
    if (strWord.isEmpty())
        return true;
    for (QChar c : strWord) {
        if (c.isSpace() || c == '"')
            return true;
    }
    return false;
}

} // namespace

// Value compares the same names without their braces, so a new placeholder has to be added in both
// places.
const QStringList& CTestCommand::Placeholders()
{
    static const QStringList names = {"{map}",        "{file}",          "{tile-top}", "{tile-centre}",
                                      "{tile-top-0}", "{tile-centre-0}", "{game-dir}"};
    return names;
}

// bKnown tells an unknown name from a known one whose value is empty, such as the file of a map
// that has none yet. Tiles are counted from 0 inside: nTileTop 4 gives "5" for tile-top and "4"
// for tile-top-0.
QString CTestCommand::Value(const QString& strName, const SValues& values, bool& bKnown)
{
    bKnown = true;
    if (strName == "map")
        return values.strMap;
    if (strName == "file")
        return values.strFile;
    if (strName == "tile-top")
        return QString::number(values.nTileTop + 1);
    if (strName == "tile-centre")
        return QString::number(values.nTileCentre + 1);
    if (strName == "tile-top-0")
        return QString::number(values.nTileTop);
    if (strName == "tile-centre-0")
        return QString::number(values.nTileCentre);
    if (strName == "game-dir")
        return values.strGameDir;
    bKnown = false;
    return {};
}

bool CTestCommand::ExpandWord(const QString& strWord, const SValues& values, QString& strOut, QString& strWhy)
{
    strOut.clear();
    for (qsizetype i = 0; i < strWord.size(); ++i) {
        const QChar c = strWord[i];
        // A doubled brace is tested first and gives one plain brace: "{{map}}" becomes "{map}" and
        // is not filled in.
        const bool bDoubled = i + 1 < strWord.size() && strWord[i + 1] == c;
        if ((c == '{' || c == '}') && bDoubled) {
            strOut += c;
            ++i;
        } else if (c == '{') {
            const qsizetype nEnd = strWord.indexOf('}', i);
            const qsizetype nNextOpen = strWord.indexOf('{', i + 1);
            // Another "{" before the "}" means the first was not closed: in "{a{map}" the next "{"
            // is at 2 and the "}" at 6.
            if (nEnd < 0 || (nNextOpen >= 0 && nNextOpen < nEnd)) {
                strWhy = QString("The command has a \"{\" without its \"}\" in \"%1\": write {{ or }} for a brace "
                                 "of its own.")
                             .arg(strWord);
                return false;
            }
            bool bKnown = false;
            strOut += Value(strWord.mid(i + 1, nEnd - i - 1), values, bKnown);
            if (!bKnown) {
                strWhy = QString("The command holds %1, which is not a placeholder: the placeholders are %2.")
                             .arg(strWord.mid(i, nEnd - i + 1), KnownList());
                return false;
            }
            // Resumes after the closing brace; the inserted value is not scanned, so braces in a
            // file name stay as they are.
            i = nEnd;
        } else if (c == '}') {
            strWhy = QString("The command has a \"}\" without its \"{\" in \"%1\": write {{ or }} for a brace of "
                             "its own.")
                         .arg(strWord);
            return false;
        } else {
            strOut += c;
        }
    }
    return true;
}

QString CTestCommand::FindProgram(const QString& strProgram, const QString& strGameDir)
{
    if (strProgram.isEmpty())
        return {};
    if (strProgram.contains('/')) {
        // absoluteFilePath leaves an absolute path as it is, so such a program need not lie in the
        // game folder.
        const QString path = QDir::cleanPath(QDir(strGameDir).absoluteFilePath(strProgram));
        return IsRunnableFile(path) ? path : QString();
    }
    const QString here = QStandardPaths::findExecutable(strProgram, {strGameDir});
    return here.isEmpty() ? QStandardPaths::findExecutable(strProgram) : here;
}

QString CTestCommand::WhyNotFound(const QString& strProgram, const QString& strGameDir)
{
    if (strProgram.contains('/')) {
        const QFileInfo info(QDir(strGameDir).absoluteFilePath(strProgram));
        // Reached after FindProgram failed, so a file that exists here lacks only the right to be
        // executed.
        if (info.isFile())
            return QString("The program \"%1\" cannot be run: the file is not marked executable.").arg(strProgram);
        return QString("The program \"%1\" was not found in the game folder (%2).")
            .arg(strProgram, QDir::toNativeSeparators(strGameDir));
    }
    return QString("The program \"%1\" was not found in the game folder (%2) or on the PATH.")
        .arg(strProgram, QDir::toNativeSeparators(strGameDir));
}

bool CTestCommand::Expand(const SValues& values, SInvocation& invocation, QString& strWhy) const
{
    const QStringList words = QProcess::splitCommand(m_strLine);
    if (words.isEmpty()) {
        strWhy = "The command is empty: it needs at least the program to run.";
        return false;
    }
    QStringList expanded;
    for (const QString& word : words) {
        QString value;
        if (!ExpandWord(word, values, value, strWhy))
            return false;
        expanded << value;
    }
    // front() is there because an empty split was turned down above. The caller's invocation is
    // written only on success.
    const QString program = FindProgram(expanded.front(), values.strGameDir);
    if (program.isEmpty()) {
        strWhy = WhyNotFound(expanded.front(), values.strGameDir);
        return false;
    }
    invocation.strProgram = program;
    invocation.arguments = expanded.mid(1);
    return true;
}

QString CTestCommand::Check(const QString& strGameDir) const
{
    // The values are the game folder's alone: whether a command can run does not hang on the map.
    SValues values;
    values.strGameDir = strGameDir;
    SInvocation invocation;
    QString why;
    return Expand(values, invocation, why) ? QString() : why;
}

QString CTestCommand::CommandLine(const QString& strProgram, const QStringList& arguments)
{
    QStringList words;
    for (const QString& word : QStringList{strProgram} + arguments) {
        if (!NeedsQuotes(word)) {
            words << word;
            continue;
        }
        // Inside quotes, three quotes stand for one.
        QString quoted = word;
        quoted.replace("\"", "\"\"\"");
        // The word a "b" is written as "a """b"""".
        words << '"' + quoted + '"';
    }
    return words.join(' ');
}
