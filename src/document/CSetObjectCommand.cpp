#include "CSetObjectCommand.h"

#include "CQuarvexEditorDoc.h"

#include <utility>

CSetObjectCommand::CSetObjectCommand(CQuarvexEditorDoc& doc, CKeptObjects<CGameObject> kept, const QString& strStep)
    : QUndoCommand(strStep), m_doc(doc), m_kept(std::move(kept))
{}

void CSetObjectCommand::redo()
{
    // Pushed with the edit made already (Change made it): it only tells what changed.
    if (std::exchange(m_bFirst, false))
        m_doc.TilesChanged(m_kept.tiles);
    else
        Swap();
}

void CSetObjectCommand::undo()
{
    Swap();
}

void CSetObjectCommand::Swap()
{
    m_doc.Map().ForEach(m_kept.refs, [this](size_t i, CGameObject& o) { std::swap(o, m_kept.olds[i]); });
    m_doc.TilesChanged(m_kept.tiles);
    // An undo or a redo selects what it changed.
    m_doc.Touched(m_kept.refs, true);
}
