#include "CDeleteObjectsCommand.h"

#include "CQuarvexEditorDoc.h"

#include <algorithm>
#include <utility>

CDeleteObjectsCommand::CDeleteObjectsCommand(CQuarvexEditorDoc& doc, std::vector<CObjectRef> refs,
                                             const QString& strText)
    : QUndoCommand(strText), m_doc(doc), m_vecRefs(std::move(refs))
{
    // A selection made in map order (Select All, a band) is sorted already, and is read once.
    if (!FindRuns()) {
        std::sort(m_vecRefs.begin(), m_vecRefs.end());
        FindRuns();
    }
}

bool CDeleteObjectsCommand::FindRuns()
{
    // One pass over the places: repeats and places that hold no object are dropped, and each
    // tile's run is noted. False, with nothing noted, at the first place out of map order: the
    // places kept so far then stand among the rest, and the sort and the second pass drop the
    // repeats.
    m_vecRuns.clear();
    m_vecObjects.clear();
    const CGameMap& map = m_doc.Map();
    const int nTiles = static_cast<int>(map.m_vecTiles.size());
    size_t nKept = 0;
    for (size_t i = 0; i < m_vecRefs.size();) {
        const int nTile = m_vecRefs[i].nTile;
        if (i > 0 && nTile < m_vecRefs[i - 1].nTile) {
            m_vecRuns.clear();
            return false;
        }
        const size_t nFirst = nKept;
        const size_t nSize = nTile >= 0 && nTile < nTiles ? map.m_vecTiles[static_cast<size_t>(nTile)].size() : 0;
        int nLast = -1;
        for (; i < m_vecRefs.size() && m_vecRefs[i].nTile == nTile; ++i) {
            const int nIndex = m_vecRefs[i].nIndex;
            if (nIndex < nLast) {
                m_vecRuns.clear();
                return false;
            }
            if (nIndex > nLast && static_cast<size_t>(nIndex) < nSize) {
                if (nKept != i)
                    m_vecRefs[nKept] = m_vecRefs[i];
                ++nKept;
            }
            nLast = nIndex;
        }
        if (nKept > nFirst)
            AddRun(nTile, nFirst, nKept);
    }
    m_vecRefs.resize(nKept);
    return true;
}

void CDeleteObjectsCommand::AddRun(int nTile, size_t nFirst, size_t nEnd)
{
    // Sorted and unique: as many places as the tile has objects are all of them.
    const CTileList& list = m_doc.Map().m_vecTiles[static_cast<size_t>(nTile)];
    const bool bWhole = nEnd - nFirst == list.size();
    m_vecRuns.push_back({nTile, bWhole, nFirst, nEnd});
    for (size_t k = nFirst; k < nEnd && !bWhole; ++k)
        m_vecObjects.push_back(list[static_cast<size_t>(m_vecRefs[k].nIndex)]);
}

std::vector<int> CDeleteObjectsCommand::Tiles() const
{
    std::vector<int> tiles;
    tiles.reserve(m_vecRuns.size());
    for (const SRun& run : m_vecRuns)
        tiles.push_back(run.nTile);
    return tiles;
}

void CDeleteObjectsCommand::redo()
{
    m_vecTakenLists.reserve(m_vecRuns.size());
    for (const SRun& run : m_vecRuns) {
        CTileList& list = *m_doc.Map().TileList(run.nTile);
        if (run.bWholeTile) {
            m_vecTakenLists.push_back(std::exchange(list, CTileList()));
            continue;
        }
        // From the back, so that the places still to be removed stay where they are.
        for (size_t k = run.nEnd; k-- > run.nFirst;)
            list.erase(list.begin() + m_vecRefs[k].nIndex);
    }
    m_doc.TilesChanged(Tiles());
    // The places of the selection shift with the objects gone: it empties, whoever deleted.
    if (std::exchange(m_bFirst, false))
        m_doc.Selection().Clear();
    else
        m_doc.Touched({});
}

void CDeleteObjectsCommand::undo()
{
    // From the front: each goes back before the objects that followed it, a stretch of
    // neighbours at once.
    auto taken = m_vecTakenLists.begin();
    auto kept = m_vecObjects.begin();
    for (const SRun& run : m_vecRuns) {
        CTileList& list = *m_doc.Map().TileList(run.nTile);
        if (run.bWholeTile) {
            list = std::move(*taken++);
            continue;
        }
        for (size_t i = run.nFirst; i < run.nEnd;) {
            size_t nEnd = i + 1;
            while (nEnd < run.nEnd && m_vecRefs[nEnd].nIndex == m_vecRefs[nEnd - 1].nIndex + 1)
                ++nEnd;
            const auto first = kept + static_cast<std::ptrdiff_t>(i - run.nFirst);
            list.insert(list.begin() + m_vecRefs[i].nIndex, first, first + static_cast<std::ptrdiff_t>(nEnd - i));
            i = nEnd;
        }
        kept += static_cast<std::ptrdiff_t>(run.nEnd - run.nFirst);
    }
    m_vecTakenLists.clear();
    m_doc.TilesChanged(Tiles());
    m_doc.Touched(m_vecRefs, true);
}
