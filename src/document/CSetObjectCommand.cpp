#include "CSetObjectCommand.h"

#include "CQuarvexEditorDoc.h"

#include <utility>

CSetObjectCommand::CSetObjectCommand(CQuarvexEditorDoc& doc, CObjectRef ref, const CGameObject& newObject)
    : QUndoCommand(QObject::tr("Properties")), m_doc(doc), m_ref(ref), m_old(*doc.Map().Object(ref)),
      m_new(newObject)
{}

void CSetObjectCommand::redo()
{
    Apply(m_new);
}

void CSetObjectCommand::undo()
{
    Apply(m_old);
}

void CSetObjectCommand::Apply(const CGameObject& o)
{
    *m_doc.Map().Object(m_ref) = o;
    if (!std::exchange(m_bFirst, false))
        m_doc.Touched({m_ref});
}
