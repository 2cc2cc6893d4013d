#include "CMapCheck.h"

#include "CLevelIssues.h"
#include "mapfile/CMapFormat.h"
#include "mapfile/CMapReadReport.h"
#include "mapfile/CObjectLine.h"
#include "model/CGameMap.h"

#include <algorithm>
#include <limits>

namespace {

// Among the messages about one place of the file.
enum ERank { kRule, kReader, kDuplicate };

struct SEntry {
    qint64 nPos;
    ERank eRank;
    CMapDiagnostic diagnostic;
};

} // namespace

std::vector<CMapDiagnostic> CMapCheck::Diagnostics(const CGameMap& map, const CMapReadReport& report)
{
    const CMapFileSources& sources = report.m_sources;
    CLevelIssues issues;
    issues.SetObjectName([&sources](CObjectRef ref, const CGameObject& o) {
        const CMapFileSources::SPlace place = sources.Object(ref.nTile, ref.nIndex);
        return place.IsKnown() ? CMapFormat::Quoted(place.word) : CObjectLine::Quoted(o);
    });
    issues.CheckAll(map);

    std::vector<SEntry> entries;
    const CMapDiagnostic* pError = nullptr;
    for (const CMapDiagnostic& d : report.Diagnostics()) {
        if (d.IsError())
            pError = &d;
        else
            entries.push_back({d.m_nPos, kReader, d});
    }
    for (CLevelIssues::SIssue& issue : issues.Issues()) {
        CMapFileSources::SPlace place;
        if (issue.nCodeKey >= 0) {
            place = sources.CodeKey(issue.nCodeKey);
        } else if (issue.nIndex >= 0) {
            // A block the read stopped inside never ended: its tile's rules were never its to break.
            if (issue.bDuplicate && sources.InUnendedBlock(issue.nTile, issue.nIndex))
                continue;
            place = sources.Object(issue.nTile, issue.nIndex);
        }
        const CMapDiagnostic d{issue.bError ? CMapDiagnostic::ESeverity::Error : CMapDiagnostic::ESeverity::Warning,
                               place.nLine, std::move(issue.strText), place.nPos};
        entries.push_back({place.IsKnown() ? place.nPos : std::numeric_limits<qint64>::max(),
                           issue.bDuplicate ? kDuplicate : kRule, d});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const SEntry& a, const SEntry& b) {
        return a.nPos != b.nPos ? a.nPos < b.nPos : a.eRank < b.eRank;
    });
    std::vector<CMapDiagnostic> all;
    all.reserve(entries.size() + 1);
    for (SEntry& e : entries)
        all.push_back(std::move(e.diagnostic));
    if (pError)
        all.push_back(*pError);
    return all;
}
