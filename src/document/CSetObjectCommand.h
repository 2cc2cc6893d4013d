#pragma once

#include "CKeptObjects.h"
#include "model/CGameMap.h"
#include "model/CGameObject.h"

#include <QUndoCommand>

#include <memory>
#include <utility>

class CQuarvexEditorDoc;

// New fields of one or more objects at once: any edit that gives objects new values (the
// properties dialog's OK, a replacement) is one of these, named by strStep in the Edit menu. The
// step keeps, for each object, the fields it does not hold now, and an undo or a redo swaps the two.
class CSetObjectCommand : public QUndoCommand {
public:
    // Gives each object of refs the fields make(i, object) returns (i: its index in refs), in
    // the one pass that finds it, keeping what it was; those that keep every field are left out.
    // The step, to push, or null when nothing changed (and nothing was written), as
    // CPlaceObjectsCommand::Place.
    template <typename FMake>
    static std::unique_ptr<CSetObjectCommand> Change(CQuarvexEditorDoc& doc, CGameMap& map,
                                                     const std::vector<CObjectRef>& refs, FMake make,
                                                     const QString& strStep)
    {
        CKeptObjects<CGameObject> changed;
        map.ForEach(refs, [&](size_t i, CGameObject& o) {
            CGameObject made = make(i, std::as_const(o));
            if (!SameFields(o, made)) {
                changed.Keep(refs[i], o, refs.size() - i);
                o = made;
            }
        });
        if (changed.refs.empty())
            return nullptr;
        changed.Done();
        return std::unique_ptr<CSetObjectCommand>(new CSetObjectCommand(doc, std::move(changed), strStep));
    }
    size_t Count() const { return m_kept.refs.size(); }

    void redo() override;
    void undo() override;

private:
    // kept.olds[i]: what the object at kept.refs[i] was before the edit.
    CSetObjectCommand(CQuarvexEditorDoc& doc, CKeptObjects<CGameObject> kept, const QString& strStep);

    // Every field an edit may give an object: all but its tile, which no edit changes.
    static bool SameFields(const CGameObject& a, const CGameObject& b)
    {
        return a.m_nX == b.m_nX && a.m_nY == b.m_nY && a.m_nFlag == b.m_nFlag && a.m_nSubtype == b.m_nSubtype &&
               a.m_cType == b.m_cType && a.m_nImageIndex == b.m_nImageIndex && a.m_strImagePath == b.m_strImagePath &&
               a.m_nWidth == b.m_nWidth && a.m_nHeight == b.m_nHeight;
    }
    void Swap();

    CQuarvexEditorDoc& m_doc;
    CKeptObjects<CGameObject> m_kept;
    bool m_bFirst = true;
};
