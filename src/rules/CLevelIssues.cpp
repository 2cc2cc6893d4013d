/*
 * Keeps a level's issues per tile, with the header's apart, and running counts of warnings and
 * errors. CheckAll and the stepped Begin and CheckSome go through the tiles in order, while
 * CheckTiles redoes chosen ones; both rely on CheckTile, which gathers a tile's issues through
 * FindInTile. Stored lists leave the counts before they are replaced, so the totals match what is
 * held.
 */
#include "CLevelIssues.h"

#include "CLevelRules.h"
#include "mapfile/CObjectLine.h"

#include <algorithm>
#include <climits>

void CLevelIssues::CheckAll(const CGameMap& map)
{
    Begin(map);
    CheckSome(map, INT_MAX);
}

void CLevelIssues::Begin(const CGameMap& map)
{
    m_mapTiles.clear();
    m_vecHeader.clear();
    // Zeroed together with the lists, since CheckHeader first subtracts what m_vecHeader holds,
    // which must be nothing by now.
    m_nWarnings = m_nErrors = 0;
    CheckHeader(map);
    m_nNextTile = 0;
}

bool CLevelIssues::CheckSome(const CGameMap& map, int nObjects)
{
    int nDone = 0;
    while (m_nNextTile >= 0 && m_nNextTile < map.m_nTileCount && nDone < nObjects) {
        // Each tile costs its objects plus one, so a long run of empty tiles uses up the step too.
        // With nObjects 10 and tiles of four objects, two tiles are checked.
        nDone += static_cast<int>(map.m_vecTiles[static_cast<size_t>(m_nNextTile)].size()) + 1;
        CheckTile(map, m_nNextTile++);
    }
    if (m_nNextTile >= map.m_nTileCount)
        m_nNextTile = -1;
    return IsComplete();
}

bool CLevelIssues::CheckTiles(const CGameMap& map, const std::vector<int>& tiles)
{
    bool bChanged = false;
    for (int t : tiles) {
        const auto it = m_mapTiles.find(t);
        const bool bEmpty = t < 0 || t >= map.m_nTileCount || map.m_vecTiles[static_cast<size_t>(t)].empty();
        if (bEmpty && it == m_mapTiles.end())
            continue; // had no issue, has no object: nothing to check (a whole map deleted is mostly this)
        // A copy: Forget erases the entry and leaves the iterator dangling, yet the old list is
        // needed for the comparison below.
        const std::vector<SIssue> before = it != m_mapTiles.end() ? it->second : std::vector<SIssue>();
        Forget(t);
        if (t >= 0 && t < map.m_nTileCount)
            CheckTile(map, t);
        const auto now = m_mapTiles.find(t);
        bChanged = bChanged || before != (now != m_mapTiles.end() ? now->second : std::vector<SIssue>());
    }
    const std::vector<SIssue> header = m_vecHeader;
    CheckHeader(map);
    return bChanged || header != m_vecHeader;
}

void CLevelIssues::Forget(int nTile)
{
    if (auto it = m_mapTiles.find(nTile); it != m_mapTiles.end()) {
        Count(it->second, -1);
        m_mapTiles.erase(it);
    }
}

void CLevelIssues::CheckTile(const CGameMap& map, int nTile)
{
    // What the tile had before goes, whether it was checked by an edit or by a step.
    Forget(nTile);
    std::vector<SIssue> issues;
    FindInTile(map, nTile, m_name, [&issues](SIssue&& issue) { issues.push_back(std::move(issue)); });
    if (!issues.empty()) {
        Count(issues, 1);
        m_mapTiles[nTile] = std::move(issues);
    }
}

std::string CLevelIssues::SNaming::Name() const
{
    // By default as the writer writes the object's line, as quarvex-map check names it in a file the
    // editor saved.
    return *pName ? (*pName)(ref, *pObject) : CObjectLine::Quoted(*pObject);
}

void CLevelIssues::CheckHeader(const CGameMap& map)
{
    Count(m_vecHeader, -1);
    m_vecHeader.clear();
    FindInHeader(map, [this](SIssue&& issue) { m_vecHeader.push_back(std::move(issue)); });
    Count(m_vecHeader, 1);
}

void CLevelIssues::Count(const std::vector<SIssue>& issues, int nSign)
{
    for (const SIssue& issue : issues)
        (issue.bError ? m_nErrors : m_nWarnings) += nSign;
}

std::vector<CLevelIssues::SIssue> CLevelIssues::Issues(size_t nMax) const
{
    std::vector<SIssue> all;
    const auto add = [&all, nMax](const std::vector<SIssue>& issues) {
        // The subtraction cannot wrap: all never exceeds nMax, and nothing more is added once it
        // is full. With nMax 5 and 3 taken, a tile of 4 gives 2.
        const size_t n = std::min(issues.size(), nMax - all.size());
        all.insert(all.end(), issues.begin(), issues.begin() + static_cast<std::ptrdiff_t>(n));
        return all.size() < nMax;
    };
    if (!add(m_vecHeader))
        return all;
    for (const auto& [nTile, issues] : m_mapTiles) {
        if (!add(issues))
            break;
    }
    return all;
}
