#include "CMoveObjectsCommand.h"

#include "CQuarvexEditorDoc.h"
#include "model/CObjectPlacement.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

CMoveObjectsCommand::CMoveObjectsCommand(CQuarvexEditorDoc& doc, std::vector<CObjectRef> refs, const QPoint& d,
                                         quint64 nGesture)
    : QUndoCommand(QObject::tr("Move")), m_doc(doc), m_nGesture(nGesture), m_vecRefs(std::move(refs))
{
    m_vecOld.reserve(m_vecRefs.size());
    m_vecNew.reserve(m_vecRefs.size());
    for (CObjectRef ref : m_vecRefs) {
        CGameObject o = *m_doc.Map().Object(ref);
        m_vecOld.emplace_back(o.m_nX, o.m_nY);
        CObjectPlacement::MoveWithinTile(o, d);
        m_vecNew.emplace_back(o.m_nX, o.m_nY);
    }
    // Nothing moved (held at a tile's edge, say): not a step.
    setObsolete(m_vecNew == m_vecOld);
}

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
    if (m_nGesture == 0 || pMove->m_nGesture != m_nGesture)
        return false;
    if (pMove->m_vecRefs == m_vecRefs)
        m_vecNew = pMove->m_vecNew;
    else if (m_nGesture != kNudges)
        Join(*pMove);
    else
        return false; // nudges of other objects: a step of their own
    // Back where they started: nothing is left to undo.
    setObsolete(m_vecNew == m_vecOld);
    return true;
}

void CMoveObjectsCommand::Join(const CMoveObjectsCommand& other)
{
    const auto key = [](CObjectRef ref) {
        return std::uint64_t(std::uint32_t(ref.nTile)) << 32 | std::uint32_t(ref.nIndex);
    };
    std::unordered_map<std::uint64_t, size_t> index;
    for (size_t i = 0; i < m_vecRefs.size(); ++i)
        index.emplace(key(m_vecRefs[i]), i);
    for (size_t i = 0; i < other.m_vecRefs.size(); ++i) {
        if (auto it = index.find(key(other.m_vecRefs[i])); it != index.end()) {
            m_vecNew[it->second] = other.m_vecNew[i];
        } else {
            m_vecRefs.push_back(other.m_vecRefs[i]);
            m_vecOld.push_back(other.m_vecOld[i]);
            m_vecNew.push_back(other.m_vecNew[i]);
        }
    }
}

void CMoveObjectsCommand::Apply(const std::vector<QPoint>& positions)
{
    for (size_t i = 0; i < m_vecRefs.size(); ++i) {
        CGameObject* p = m_doc.Map().Object(m_vecRefs[i]);
        p->m_nX = positions[i].x();
        p->m_nY = positions[i].y();
    }
    m_doc.TilesChanged(m_vecRefs);
    // Pushed as the designer moves: the selection stays as it is. An undo or a redo selects what
    // it moved.
    if (!std::exchange(m_bFirst, false))
        m_doc.Touched(m_vecRefs);
}
