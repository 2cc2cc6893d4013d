#include "CMapCheck.h"

#include "CLevelIssues.h"
#include "mapfile/CMapFormat.h"
#include "mapfile/CMapReadReport.h"
#include "mapfile/CObjectLine.h"
#include "model/CGameMap.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// Among the messages about one place of the file.
enum ERank { kRule, kReader, kDuplicate };

struct SEntry {
    qint64 nPos;
    ERank eRank;
    CMapDiagnostic diagnostic;
};

bool Before(const SEntry& a, const SEntry& b)
{
    return a.nPos != b.nPos ? a.nPos < b.nPos : a.eRank < b.eRank;
}

// Each list nearly always comes in file order already: the reader's as it read, the rules' tile by
// tile. Code keys, which the file holds in the order C, B, A, and tile blocks out of order are
// sorted.
void SortByPlace(std::vector<SEntry>& entries)
{
    if (!std::is_sorted(entries.begin(), entries.end(), Before))
        std::stable_sort(entries.begin(), entries.end(), Before);
}

} // namespace

std::vector<CMapDiagnostic> CMapCheck::Diagnostics(const CGameMap& map, const CMapReadReport& report)
{
    std::vector<SEntry> form;
    const CMapDiagnostic* pError = nullptr;
    for (const CMapDiagnostic& d : report.Diagnostics()) {
        if (d.IsError())
            pError = &d;
        else
            form.push_back({d.m_nPos, kReader, d});
    }

    // The rules in one pass over the map, each issue placed as it is found.
    const CMapFileSources& sources = report.m_sources;
    std::vector<SEntry> rules;
    const auto place = [&sources, &rules](CLevelIssues::SIssue&& issue) {
        CMapFileSources::SPlace where;
        if (issue.nCodeKey >= 0) {
            where = sources.CodeKey(issue.nCodeKey);
        } else if (issue.nIndex >= 0) {
            // A block the read stopped inside never ended: its tile's rules were never its to break.
            if (issue.bDuplicate && sources.InUnendedBlock(issue.nTile, issue.nIndex))
                return;
            where = sources.Object(issue.nTile, issue.nIndex);
        }
        rules.push_back({where.IsKnown() ? where.nPos : std::numeric_limits<qint64>::max(),
                         issue.bDuplicate ? kDuplicate : kRule,
                         {issue.bError ? CMapDiagnostic::ESeverity::Error : CMapDiagnostic::ESeverity::Warning,
                          where.nLine, std::move(issue.strText), where.nPos}});
    };
    const CLevelIssues::ObjectName name = [&sources](CObjectRef ref, const CGameObject& o) {
        const CMapFileSources::SPlace where = sources.Object(ref.nTile, ref.nIndex);
        return where.IsKnown() ? CMapFormat::Quoted(where.word) : CObjectLine::Quoted(o);
    };
    CLevelIssues::FindInHeader(map, place);
    for (int t = 0; t < map.m_nTileCount; ++t)
        CLevelIssues::FindInTile(map, t, name, place);

    // One list by place, the reader's first where both are about the same one.
    SortByPlace(form);
    SortByPlace(rules);
    std::vector<SEntry> merged;
    merged.reserve(form.size() + rules.size());
    std::merge(std::make_move_iterator(form.begin()), std::make_move_iterator(form.end()),
               std::make_move_iterator(rules.begin()), std::make_move_iterator(rules.end()), std::back_inserter(merged),
               Before);
    std::vector<CMapDiagnostic> all;
    all.reserve(merged.size() + 1);
    for (SEntry& e : merged)
        all.push_back(std::move(e.diagnostic));
    if (pError)
        all.push_back(*pError);
    return all;
}
