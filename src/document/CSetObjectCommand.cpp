#include "CSetObjectCommand.h"

#include "CQuarvexEditorDoc.h"

#include <utility>

CSetObjectCommand::CSetObjectCommand(CQuarvexEditorDoc& doc, std::vector<CObjectRef> refs, std::vector<CGameObject> old,
                                     std::vector<CGameObject> newObjects, const QString& strStep)
    : QUndoCommand(strStep), m_doc(doc), m_vecRefs(std::move(refs)), m_vecOld(std::move(old)),
      m_vecNew(std::move(newObjects))
{}

void CSetObjectCommand::redo()
{
    Apply(m_vecNew);
}

void CSetObjectCommand::undo()
{
    Apply(m_vecOld);
}

void CSetObjectCommand::Apply(const std::vector<CGameObject>& objects)
{
    for (size_t i = 0; i < m_vecRefs.size(); ++i)
        *m_doc.Map().Object(m_vecRefs[i]) = objects[i];
    m_doc.TilesChanged(m_vecRefs);
    if (!std::exchange(m_bFirst, false))
        m_doc.Touched(m_vecRefs);
}
