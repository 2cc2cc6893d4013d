#include "CPlaceObjectsCommand.h"

#include "CQuarvexEditorDoc.h"

#include <utility>

CPlaceObjectsCommand::CPlaceObjectsCommand(CQuarvexEditorDoc& doc, std::vector<CObjectRef> refs,
                                           std::vector<QPoint> others, const QString& strStep)
    : QUndoCommand(strStep), m_doc(doc), m_vecRefs(std::move(refs)), m_vecOthers(std::move(others))
{}

void CPlaceObjectsCommand::redo()
{
    // Pushed with the objects in place already: it only tells what changed.
    if (std::exchange(m_bFirst, false))
        m_doc.TilesChanged(m_vecRefs);
    else
        Swap();
}

void CPlaceObjectsCommand::undo()
{
    Swap();
}

void CPlaceObjectsCommand::Swap()
{
    m_doc.Map().ForEach(m_vecRefs, [this](size_t i, CGameObject& o) {
        const QPoint at(o.m_nX, o.m_nY);
        o.m_nX = m_vecOthers[i].x();
        o.m_nY = m_vecOthers[i].y();
        m_vecOthers[i] = at;
    });
    m_doc.TilesChanged(m_vecRefs);
    // An undo or a redo selects what it moved.
    m_doc.Touched(m_vecRefs, true);
}
