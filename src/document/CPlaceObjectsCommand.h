#pragma once

#include "CKeptObjects.h"
#include "model/CGameMap.h"

#include <QPoint>
#include <QUndoCommand>

#include <memory>
#include <utility>

class CQuarvexEditorDoc;

// Objects put in places of their own (an alignment, a distribution): one step named strStep that
// merges with nothing. It keeps, for each object, the place it is not at, and an undo or a redo
// swaps the two: a whole map's selection is gone over once for each, and recorded once.
class CPlaceObjectsCommand : public QUndoCommand {
public:
    // Puts each object of refs where place(i, object) says (i: its index in refs), in the one pass
    // that finds it, keeping where it was; those already there are left out. The step, to push,
    // or null when nothing moved: then nothing was written, and a step of none would still cost
    // the designer what there was to redo. (A template, so that place is inlined: it runs once
    // for each object. Never inlined itself: inside a caller that holds several of these passes,
    // one for each alignment, the pass shared their registers and kept its values on the stack.)
    template <typename FPlace>
    [[gnu::noinline]] static std::unique_ptr<CPlaceObjectsCommand> Place(CQuarvexEditorDoc& doc, CGameMap& map,
                                                                         const std::vector<CObjectRef>& refs,
                                                                         FPlace place, const QString& strStep)
    {
        CKeptObjects<QPoint> moved;
        // Held apart from refs, as ForEach holds them.
        const CObjectRef* const pRefs = refs.data();
        const size_t nRefs = refs.size();
        moved.Open(nRefs);
        CObjectRef* const pKept = moved.refs.data();
        QPoint* const pOlds = moved.olds.data();
        size_t nMoved = 0;
        map.ForEach(refs, [&](size_t i, CGameObject& o) {
            const QPoint to = place(i, std::as_const(o));
            if (to.x() != o.m_nX || to.y() != o.m_nY) {
                pKept[nMoved] = pRefs[i];
                pOlds[nMoved] = QPoint(o.m_nX, o.m_nY);
                ++nMoved;
                o.m_nX = to.x();
                o.m_nY = to.y();
            }
        });
        if (nMoved == 0)
            return nullptr;
        moved.Done(nMoved);
        return std::unique_ptr<CPlaceObjectsCommand>(new CPlaceObjectsCommand(doc, std::move(moved), strStep));
    }
    size_t Count() const { return m_kept.refs.size(); }

    void redo() override;
    void undo() override;

private:
    // kept.olds[i]: where the object at kept.refs[i] was before it was placed.
    CPlaceObjectsCommand(CQuarvexEditorDoc& doc, CKeptObjects<QPoint> kept, const QString& strStep);

    void Swap();

    CQuarvexEditorDoc& m_doc;
    CKeptObjects<QPoint> m_kept;
    bool m_bFirst = true;
};
