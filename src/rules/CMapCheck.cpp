#include "CMapCheck.h"

#include "CLevelIssues.h"
#include "mapfile/CMapFormat.h"
#include "mapfile/CMapReadReport.h"
#include "mapfile/CObjectLine.h"
#include "model/CGameMap.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Where an issue about something not read from the file goes: after all else.
constexpr qint64 kUnplaced = std::numeric_limits<qint64>::max();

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

// The reader's come in file order as it read; code keys, which the file holds in the order C, B, A,
// do not, nor do objects whose tile blocks came out of order.
void SortByPlace(std::vector<SEntry>& entries)
{
    if (!std::is_sorted(entries.begin(), entries.end(), Before))
        std::stable_sort(entries.begin(), entries.end(), Before);
}

// Nothing for a duplicate in a block the read stopped inside: that block never ended, and its
// tile's rules were never its to break.
std::optional<SEntry> Placed(CLevelIssues::SIssue&& issue, const CMapFileSources& sources)
{
    CMapFileSources::SPlace where;
    if (issue.nCodeKey >= 0) {
        where = sources.CodeKey(issue.nCodeKey);
    } else if (issue.nIndex >= 0) {
        if (issue.bDuplicate && sources.InUnendedBlock(issue.nTile, issue.nIndex))
            return std::nullopt;
        where = sources.Object(issue.nTile, issue.nIndex);
    }
    return SEntry{where.IsKnown() ? where.nPos : kUnplaced,
                  issue.bDuplicate ? kDuplicate : kRule,
                  {issue.bError ? CMapDiagnostic::ESeverity::Error : CMapDiagnostic::ESeverity::Warning, where.nLine,
                   std::move(issue.strText), where.nPos}};
}

} // namespace

std::vector<CMapDiagnostic> CMapCheck::Diagnostics(const CGameMap& map, const CMapReadReport& report)
{
    std::vector<CMapDiagnostic> all;
    List(map, report, [&all](CMapDiagnostic&& d) { all.push_back(std::move(d)); });
    return all;
}

void CMapCheck::List(const CGameMap& map, const CMapReadReport& report, const Sink& sink)
{
    std::vector<SEntry> form;
    const CMapDiagnostic* pError = nullptr;
    for (const CMapDiagnostic& d : report.Diagnostics()) {
        if (d.IsError())
            pError = &d;
        else
            form.push_back({d.m_nPos, kReader, d});
    }
    SortByPlace(form);
    // Each of the rules' after the reader's that come before it: a stable merge of the two lists,
    // each in file order, which is what sorting both together would give.
    auto nextForm = form.begin();
    const auto hand = [&sink, &form, &nextForm](SEntry& e) {
        for (; nextForm != form.end() && !Before(e, *nextForm); ++nextForm)
            sink(std::move(nextForm->diagnostic));
        sink(std::move(e.diagnostic));
    };

    // The rules in one pass over the map. When every object was noted and the tile blocks came in
    // order, the issues are found in file order, the code keys' (in the header) before all others,
    // and each is handed on at once; otherwise, and for what has no place, they are held and sorted.
    const CMapFileSources& sources = report.m_sources;
    const bool bInOrder = sources.InMapOrder() && sources.ObjectCount() == static_cast<size_t>(map.ObjectCount());
    std::vector<SEntry> held;
    CLevelIssues::FindInHeader(map, [&sources, &held](CLevelIssues::SIssue&& issue) {
        if (std::optional<SEntry> e = Placed(std::move(issue), sources))
            held.push_back(std::move(*e));
    });
    if (bInOrder) {
        SortByPlace(held);
        const auto unplaced =
            std::find_if(held.begin(), held.end(), [](const SEntry& e) { return e.nPos == kUnplaced; });
        std::for_each(held.begin(), unplaced, hand);
        held.erase(held.begin(), unplaced);
    }
    const CLevelIssues::ObjectName name = [&sources](CObjectRef ref, const CGameObject& o) {
        const CMapFileSources::SPlace where = sources.Object(ref.nTile, ref.nIndex);
        return where.IsKnown() ? CMapFormat::Quoted(where.word) : CObjectLine::Quoted(o);
    };
    const auto found = [&sources, &held, &hand, bInOrder](CLevelIssues::SIssue&& issue) {
        if (std::optional<SEntry> e = Placed(std::move(issue), sources); e && bInOrder && e->nPos != kUnplaced)
            hand(*e);
        else if (e)
            held.push_back(std::move(*e));
    };
    for (int t = 0; t < map.m_nTileCount; ++t)
        CLevelIssues::FindInTile(map, t, name, found);
    SortByPlace(held);
    std::for_each(held.begin(), held.end(), hand);
    for (; nextForm != form.end(); ++nextForm)
        sink(std::move(nextForm->diagnostic));
    if (pError)
        sink(CMapDiagnostic(*pError));
}
