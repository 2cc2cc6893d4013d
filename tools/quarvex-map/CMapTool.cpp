#include "CMapTool.h"

#include "CJsonWriter.h"
#include "CMapDiffPrinter.h"
#include "CMapJson.h"
#include "catalogue/CPaletteListing.h"
#include "model/CGameMap.h"
#include "model/CMapDiff.h"
#include "model/CMapUtility.h"
#include "rules/CMapCheck.h"
#include "view/CMapRenderer.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include <QImage>
#include <QPainter>
#include <QProcess>

namespace {

const std::string kImageRoot = "images/game/";

const QString kNoMap = "/dev/null";

std::string Local8Bit(const QString& s)
{
    return s.toLocal8Bit().toStdString();
}

// "FILE:LINE: error: TEXT" and its line end, one of check's lines.
void AppendMessage(std::string& text, const QByteArray& file, const CMapDiagnostic& d)
{
    text.append(file.constData()).append(":");
    const size_t nStart = text.size();
    d.AppendTo(text);
    // As printf's %s wrote them: a text holding a NUL byte ends there.
    text.resize(std::min(text.size(), text.find('\0', nStart)));
    text += '\n';
}

// On standard output, as one buffered piece; false when it could not be written.
bool PrintDiff(const CMapDiff& diff, const QString& strBefore, const QString& strAfter, bool bJson,
               const std::string& strFirstLine = {})
{
    const CMapDiffPrinter printer(diff, Local8Bit(strBefore), Local8Bit(strAfter));
    bool bOk = false;
    if (bJson) {
        CJsonWriter out(stdout);
        printer.Json(out);
        bOk = out.Finish();
    } else {
        COutputBuffer out(stdout);
        out.Raw(strFirstLine);
        printer.Text(out, !strFirstLine.empty());
        bOk = out.Finish();
    }
    if (!bOk)
        std::fprintf(stderr, "quarvex-map: error: the output cannot be written\n");
    return bOk;
}

// One side of what git hands its external diff command.
struct SGitFile {
    QString strFile; // where git put it: the work tree's file, a temporary copy, or /dev/null
    QString strName; // as git names it: a/PATH, b/PATH or /dev/null
};

struct SNotMap {
    QString strName;
    std::string strError; // as check reports it, with its line end
};

// git's own line diff of the two files, as git shows a file with no diff driver, its header naming
// them as git does rather than by where git put them; nullopt when git could not make it. What git
// said on standard error, and why there is no diff, go to gitSays.
std::optional<std::string> GitTextDiff(const SGitFile& old, const SGitFile& now, std::string& gitSays)
{
    QProcess git;
    // Not this command again (the files' attributes name it), nor a textconv, nor colours for a
    // terminal that git's pager may not have: the lines as they are.
    git.start("git",
              {"diff", "--no-index", "--no-ext-diff", "--no-textconv", "--no-color", "--", old.strFile, now.strFile});
    const bool bRan = git.waitForFinished(-1);
    gitSays = git.readAllStandardError().toStdString();
    const QString& strPath = now.strName == kNoMap ? old.strName : now.strName;
    if (!bRan) {
        gitSays += "quarvex-map: error: cannot run git for the text diff of " + Local8Bit(strPath) + ": " +
                   Local8Bit(git.errorString()) + "\n";
        return std::nullopt;
    }
    // 0 the same, 1 different, as diff(1); but a file git cannot read is a 1 with no diff too.
    const QByteArray out = git.readAllStandardOutput();
    if (git.exitStatus() != QProcess::NormalExit || git.exitCode() > 1 || (git.exitCode() == 1 && out.isEmpty())) {
        gitSays += "quarvex-map: error: git cannot make the text diff of " + Local8Bit(strPath) + "\n";
        return std::nullopt;
    }
    std::string text;
    qsizetype nPos = 0;
    // The header ends at the "+++" line, or at git's line for binary files; what comes before the
    // "---" line names the files where git put them, and is left out.
    while (nPos < out.size()) {
        const qsizetype nNewline = out.indexOf('\n', nPos);
        const qsizetype nEnd = nNewline < 0 ? out.size() : nNewline + 1;
        const QByteArrayView line = QByteArrayView(out).sliced(nPos, nEnd - nPos);
        nPos = nEnd;
        if (line.startsWith("--- ")) {
            text += "--- " + Local8Bit(old.strName) + "\n";
        } else if (line.startsWith("+++ ")) {
            text += "+++ " + Local8Bit(now.strName) + "\n";
            break;
        } else if (line.startsWith("Binary files ")) {
            text += "Binary files " + Local8Bit(old.strName) + " and " + Local8Bit(now.strName) + " differ\n";
            break;
        }
    }
    text.append(out.constData() + nPos, static_cast<size_t>(out.size() - nPos));
    return text;
}

// What git would show of a file that is not a map, after a line that says why, so that one such
// file among the maps does not stop the whole of git diff; false when it could not be shown.
bool PrintTextDiff(const SGitFile& old, const SGitFile& now, const SNotMap& notMap, bool bJson)
{
    std::string gitSays;
    const std::optional<std::string> diff = GitTextDiff(old, now, gitSays);
    if (!diff)
        std::fwrite(notMap.strError.data(), 1, notMap.strError.size(), stderr);
    std::fwrite(gitSays.data(), 1, gitSays.size(), stderr);
    if (!diff)
        return false;
    const std::string_view error = std::string_view(notMap.strError).substr(0, notMap.strError.find('\n'));
    bool bOk = false;
    if (bJson) {
        CJsonWriter out(stdout);
        out.Raw('{');
        out.Key("error");
        out.String(error);
        out.Raw(',');
        out.Key("new");
        out.String(Local8Bit(now.strName));
        out.Raw(',');
        out.Key("old");
        out.String(Local8Bit(old.strName));
        out.Raw(',');
        out.Key("textDiff");
        out.String(*diff);
        out.Raw("}\n");
        bOk = out.Finish();
    } else {
        COutputBuffer out(stdout);
        out.Raw("quarvex-map: ");
        out.Raw(Local8Bit(notMap.strName));
        out.Raw(" is not a map (");
        out.Raw(error);
        out.Raw("); its text diff follows:\n");
        out.Raw(*diff);
        bOk = out.Finish();
    }
    if (!bOk)
        std::fprintf(stderr, "quarvex-map: error: the output cannot be written\n");
    return bOk;
}

} // namespace

CMapTool::CMapTool(const QDir& dirGame, CImageStore::ELoad eLoad) : m_dirGame(dirGame), m_store(dirGame, eLoad) {}

bool CMapTool::LoadPictures()
{
    std::vector<CPaletteItem> items;
    std::string error;
    if (CPaletteListing::Load(m_dirGame, m_store, items, &error))
        return true;
    std::fprintf(stderr, "quarvex-map: error: cannot load the picture set: %s\n", error.c_str());
    return false;
}

bool CMapTool::Read(const QString& strFile, CGameMap& map, CMapReadReport& report) const
{
    return CMapUtility().ReadMap(map, Local8Bit(strFile), kImageRoot, m_store, report);
}

CMapTool::SFound CMapTool::Print(std::FILE* pOut, const QString& strFile, const CGameMap& map,
                                 const CMapReadReport& report)
{
    // A piece at a time, not a line: standard error is unbuffered, and a large map's warnings
    // would each be a write of their own.
    constexpr size_t kPiece = size_t{1} << 16;
    const QByteArray file = strFile.toLocal8Bit();
    std::string text;
    SFound found;
    CMapCheck::List(map, report, [&](CMapDiagnostic&& d) {
        (d.IsError() ? found.bErrors : found.bWarnings) = true;
        AppendMessage(text, file, d);
        if (text.size() >= kPiece) {
            std::fwrite(text.data(), 1, text.size(), pOut);
            text.clear();
        }
    });
    std::fwrite(text.data(), 1, text.size(), pOut);
    return found;
}

bool CMapTool::ReadReporting(const QString& strFile, CGameMap& map, CMapReadReport& report) const
{
    const bool bOk = Read(strFile, map, report);
    Print(stderr, strFile, map, report);
    return bOk;
}

int CMapTool::Info(const QString& strFile)
{
    CGameMap map;
    CMapReadReport report;
    if (!ReadReporting(strFile, map, report))
        return kExitFailed;
    if (!CMapJson(stdout).Write(map, report.m_bBackgroundLoaded)) {
        std::fprintf(stderr, "quarvex-map: error: the output cannot be written\n");
        return kExitFailed;
    }
    return kExitOk;
}

int CMapTool::Convert(const QString& strIn, const QString& strOut)
{
    CGameMap map;
    CMapReadReport report;
    if (!ReadReporting(strIn, map, report))
        return kExitFailed;
    std::string error;
    if (!CMapUtility().WriteMap(map, Local8Bit(strOut), &error)) {
        std::fprintf(stderr, "%s:0: error: %s\n", qPrintable(strOut), error.c_str());
        return kExitFailed;
    }
    return kExitOk;
}

int CMapTool::Check(const QStringList& files, bool bStrict)
{
    bool bErrors = false;
    bool bWarnings = false;
    for (const QString& file : files) {
        CGameMap map;
        CMapReadReport report;
        bErrors |= !Read(file, map, report);
        // The same rules, the same texts as the Issues dock's, each on its line of the file.
        const SFound found = Print(stdout, file, map, report);
        bErrors |= found.bErrors;
        bWarnings |= found.bWarnings;
    }
    return bErrors || (bStrict && bWarnings) ? kExitFailed : kExitOk;
}

int CMapTool::Render(const QString& strFile, const QString& strOut, bool bBoundaries, bool bNumbers)
{
    CGameMap map;
    CMapReadReport report;
    if (!ReadReporting(strFile, map, report))
        return kExitFailed;
    const int nWidth = CGameMap::kTileWidth;
    const int nHeight = map.MapHeight();
    if (qint64{nWidth} * nHeight > kMaxRenderPixels) {
        std::fprintf(stderr, "%s:0: error: the map is %d pixels high, too large for one picture\n", qPrintable(strFile),
                     nHeight);
        return kExitFailed;
    }
    QImage image(nWidth, std::max(nHeight, 1), QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "%s:0: error: not enough memory for the picture\n", qPrintable(strFile));
        return kExitFailed;
    }
    image.fill(Qt::white);
    QPainter painter(&image);
    CMapRenderer renderer(map, m_store);
    renderer.SetOptions({bBoundaries, bNumbers});
    renderer.Draw(painter, image.rect(), nWidth);
    painter.end();
    if (!image.save(strOut, "PNG")) {
        std::fprintf(stderr, "%s:0: error: cannot be written\n", qPrintable(strOut));
        return kExitFailed;
    }
    return kExitOk;
}

bool CMapTool::ReadToCompare(const QString& strFile, const QString& strName, CGameMap& map, std::string& error) const
{
    if (strFile == kNoMap)
        return true;
    CMapReadReport report;
    report.m_bCollectObjectWarnings = false; // where each object was read is check's business
    if (Read(strFile, map, report))
        return true;
    // The error alone: a map that can be read is the diff's business whatever check says of it.
    if (const CMapDiagnostic* pError = report.Error())
        AppendMessage(error, strName.toLocal8Bit(), *pError);
    return false;
}

int CMapTool::Diff(const QString& strBefore, const QString& strAfter, bool bJson)
{
    CGameMap before;
    CGameMap after;
    // Both read whatever the first gives, so that both maps' errors are told at once.
    std::string error;
    const bool bBefore = ReadToCompare(strBefore, strBefore, before, error);
    const bool bAfter = ReadToCompare(strAfter, strAfter, after, error);
    if (!bBefore || !bAfter) {
        std::fwrite(error.data(), 1, error.size(), stderr);
        return kExitTrouble;
    }
    const CMapDiff diff(before, after);
    if (!PrintDiff(diff, strBefore, strAfter, bJson))
        return kExitTrouble;
    return diff.IsSame() ? kExitOk : kExitDifferent;
}

int CMapTool::GitDiff(const QStringList& args, bool bJson)
{
    if (args.size() == 1) {
        std::printf("* Unmerged path %s\n", qPrintable(args[0]));
        return std::fflush(stdout) == 0 ? kExitOk : kExitTrouble;
    }
    // Named as git names them; an added or deleted file's missing side is /dev/null.
    const QString& strOldFile = args[1];
    const QString& strNewFile = args[4];
    const QString strA = "a/" + args[0];
    const QString strB = "b/" + (args.size() == 9 ? args[7] : args[0]);
    const QString strOld = strOldFile == kNoMap ? kNoMap : strA;
    const QString strNew = strNewFile == kNoMap ? kNoMap : strB;
    CGameMap before;
    CGameMap after;
    std::string oldError;
    std::string newError;
    const bool bBefore = ReadToCompare(strOldFile, strOld, before, oldError);
    const bool bAfter = ReadToCompare(strNewFile, strNew, after, newError);
    if (!bBefore || !bAfter) {
        // What the file is now says more than what it was: a map the change broke is told so.
        const SNotMap notMap = bAfter ? SNotMap{strOld, oldError} : SNotMap{strNew, newError};
        return PrintTextDiff({strOldFile, strOld}, {strNewFile, strNew}, notMap, bJson) ? kExitOk : kExitTrouble;
    }
    const CMapDiff diff(before, after);
    const std::string first = "quarvex-map diff " + Local8Bit(strA) + " " + Local8Bit(strB) + "\n";
    return PrintDiff(diff, strOld, strNew, bJson, first) ? kExitOk : kExitTrouble;
}
