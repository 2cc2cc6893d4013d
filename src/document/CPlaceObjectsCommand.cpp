#include "CPlaceObjectsCommand.h"

#include "CQuarvexEditorDoc.h"

#include <utility>

CPlaceObjectsCommand::CPlaceObjectsCommand(CQuarvexEditorDoc& doc, CKeptObjects<QPoint> kept, const QString& strStep)
    : QUndoCommand(strStep), m_doc(doc), m_kept(std::move(kept))
{}

void CPlaceObjectsCommand::redo()
{
    // Pushed with the objects in place already (Place put them): it only tells what changed.
    if (std::exchange(m_bFirst, false))
        m_doc.TilesChanged(m_kept.tiles);
    else
        Swap();
}

void CPlaceObjectsCommand::undo()
{
    Swap();
}

void CPlaceObjectsCommand::Swap()
{
    m_doc.Map().ForEach(m_kept.refs, [this](size_t i, CGameObject& o) {
        const QPoint at(o.m_nX, o.m_nY);
        o.m_nX = m_kept.olds[i].x();
        o.m_nY = m_kept.olds[i].y();
        m_kept.olds[i] = at;
    });
    m_doc.TilesChanged(m_kept.tiles);
    // An undo or a redo selects what it moved.
    m_doc.Touched(m_kept.refs, true);
}
