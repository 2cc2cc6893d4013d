#include "CMoveObjectsCommand.h"

#include "CQuarvexEditorDoc.h"

#include <utility>

CMoveObjectsCommand::CMoveObjectsCommand(CQuarvexEditorDoc& doc, std::vector<CObjectRef> refs,
                                         std::vector<QPoint> oldPositions, std::vector<QPoint> newPositions,
                                         bool bMerge)
    : QUndoCommand(QObject::tr("Move")), m_doc(doc), m_vecRefs(std::move(refs)), m_vecOld(std::move(oldPositions)),
      m_vecNew(std::move(newPositions)), m_bMerge(bMerge)
{}

void CMoveObjectsCommand::redo()
{
    Apply(m_vecNew);
}

void CMoveObjectsCommand::undo()
{
    Apply(m_vecOld);
}

bool CMoveObjectsCommand::mergeWith(const QUndoCommand* pOther)
{
    const auto* pMove = static_cast<const CMoveObjectsCommand*>(pOther);
    if (pMove->m_vecRefs != m_vecRefs)
        return false;
    m_vecNew = pMove->m_vecNew;
    // Nudged back where they started: nothing is left to undo.
    setObsolete(m_vecNew == m_vecOld);
    return true;
}

void CMoveObjectsCommand::Apply(const std::vector<QPoint>& positions)
{
    for (size_t i = 0; i < m_vecRefs.size(); ++i) {
        CGameObject* p = m_doc.Map().Object(m_vecRefs[i]);
        p->m_nX = positions[i].x();
        p->m_nY = positions[i].y();
    }
    m_doc.TilesChanged(m_vecRefs);
    if (!std::exchange(m_bFirst, false))
        m_doc.Touched(m_vecRefs);
}
