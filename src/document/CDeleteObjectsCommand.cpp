#include "CDeleteObjectsCommand.h"

#include "CQuarvexEditorDoc.h"

#include <algorithm>
#include <utility>

CDeleteObjectsCommand::CDeleteObjectsCommand(CQuarvexEditorDoc& doc, std::vector<CObjectRef> refs,
                                             const QString& strText)
    : QUndoCommand(strText), m_doc(doc), m_vecRefs(std::move(refs))
{
    // A selection made in map order (Select All, a band) is sorted already.
    if (!std::is_sorted(m_vecRefs.begin(), m_vecRefs.end()))
        std::sort(m_vecRefs.begin(), m_vecRefs.end());
    m_vecRefs.erase(std::unique(m_vecRefs.begin(), m_vecRefs.end()), m_vecRefs.end());
    m_vecObjects.reserve(m_vecRefs.size());
    for (CObjectRef ref : m_vecRefs)
        m_vecObjects.push_back(*m_doc.Map().Object(ref));
}

void CDeleteObjectsCommand::redo()
{
    // From the back, so that the places still to be removed stay where they are.
    for (auto it = m_vecRefs.rbegin(); it != m_vecRefs.rend(); ++it) {
        CTileList& list = *m_doc.Map().TileList(it->nTile);
        list.erase(list.begin() + it->nIndex);
    }
    m_doc.TilesChanged(m_vecRefs);
    // The places of the selection shift with the objects gone: it empties, whoever deleted.
    if (std::exchange(m_bFirst, false))
        m_doc.Selection().Clear();
    else
        m_doc.Touched({});
}

void CDeleteObjectsCommand::undo()
{
    // From the front: each goes back before the objects that followed it. A run of objects of one
    // tile goes back at once when it ends the tile's list, as a whole tile deleted does.
    for (size_t i = 0; i < m_vecRefs.size();) {
        const int nTile = m_vecRefs[i].nTile;
        CTileList& list = *m_doc.Map().TileList(nTile);
        size_t nEnd = i + 1;
        while (nEnd < m_vecRefs.size() && m_vecRefs[nEnd].nTile == nTile &&
               m_vecRefs[nEnd].nIndex == m_vecRefs[nEnd - 1].nIndex + 1)
            ++nEnd;
        const auto first = m_vecObjects.begin() + static_cast<std::ptrdiff_t>(i);
        const auto last = m_vecObjects.begin() + static_cast<std::ptrdiff_t>(nEnd);
        list.insert(list.begin() + m_vecRefs[i].nIndex, first, last);
        i = nEnd;
    }
    m_doc.TilesChanged(m_vecRefs);
    m_doc.Touched(m_vecRefs, true);
}
