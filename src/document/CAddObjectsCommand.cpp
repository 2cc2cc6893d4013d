#include "CAddObjectsCommand.h"

#include "CQuarvexEditorDoc.h"

#include <utility>

CAddObjectsCommand::CAddObjectsCommand(CQuarvexEditorDoc& doc, std::vector<CGameObject> objects, const QString& strText)
    : QUndoCommand(strText), m_doc(doc), m_vecObjects(std::move(objects))
{}

void CAddObjectsCommand::redo()
{
    m_vecRefs.clear();
    m_vecRefs.reserve(m_vecObjects.size());
    // Every tile is one of the map's: the document pastes no other.
    CTileArray& tiles = m_doc.Map().m_vecTiles;
    for (const CGameObject& o : m_vecObjects) {
        CTileList& list = tiles[static_cast<size_t>(o.m_nTile)];
        list.push_back(o);
        m_vecRefs.push_back({o.m_nTile, static_cast<int>(list.size()) - 1});
    }
    m_doc.TilesChanged(m_vecRefs);
    if (!std::exchange(m_bFirst, false))
        m_doc.Touched(m_vecRefs);
}

void CAddObjectsCommand::undo()
{
    // The objects are the last of their tiles, in the order they were added.
    for (auto it = m_vecRefs.rbegin(); it != m_vecRefs.rend(); ++it)
        m_doc.Map().TileList(it->nTile)->pop_back();
    m_doc.TilesChanged(m_vecRefs);
    m_doc.Touched({});
}
