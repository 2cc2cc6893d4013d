#include "CDeleteObjectsCommand.h"

#include "CQuarvexEditorDoc.h"

#include <utility>

#include <algorithm>

CDeleteObjectsCommand::CDeleteObjectsCommand(CQuarvexEditorDoc& doc, std::vector<CObjectRef> refs,
                                             const QString& strText)
    : QUndoCommand(strText), m_doc(doc), m_vecRefs(std::move(refs))
{
    std::sort(m_vecRefs.begin(), m_vecRefs.end());
    m_vecRefs.erase(std::unique(m_vecRefs.begin(), m_vecRefs.end()), m_vecRefs.end());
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
    if (!std::exchange(m_bFirst, false))
        m_doc.Touched({});
}

void CDeleteObjectsCommand::undo()
{
    // From the front: each goes back before the objects that followed it.
    for (size_t i = 0; i < m_vecRefs.size(); ++i) {
        CTileList& list = *m_doc.Map().TileList(m_vecRefs[i].nTile);
        list.insert(list.begin() + m_vecRefs[i].nIndex, m_vecObjects[i]);
    }
    m_doc.Touched(m_vecRefs);
}
