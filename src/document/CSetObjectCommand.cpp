#include "CSetObjectCommand.h"

#include "CQuarvexEditorDoc.h"

#include <utility>

CSetObjectCommand::CSetObjectCommand(CQuarvexEditorDoc& doc, std::vector<CObjectRef> refs,
                                     std::vector<CGameObject> others, const QString& strStep)
    : QUndoCommand(strStep), m_doc(doc), m_vecRefs(std::move(refs)), m_vecOthers(std::move(others))
{}

void CSetObjectCommand::redo()
{
    // Pushed with the edit made already: it only tells what changed.
    if (std::exchange(m_bFirst, false))
        m_doc.TilesChanged(m_vecRefs);
    else
        Swap();
}

void CSetObjectCommand::undo()
{
    Swap();
}

void CSetObjectCommand::Swap()
{
    m_doc.Map().ForEach(m_vecRefs, [this](size_t i, CGameObject& o) { std::swap(o, m_vecOthers[i]); });
    m_doc.TilesChanged(m_vecRefs);
    // An undo or a redo selects what it changed.
    m_doc.Touched(m_vecRefs, true);
}
