#pragma once

#include "model/CGameObject.h"
#include "model/CObjectRef.h"

#include <QUndoCommand>

#include <vector>

class CQuarvexEditorDoc;

// Replaces the fields of one or more objects at once: any edit that gives objects new values
// (the properties dialog's OK) is one of these, named by strStep in the Edit menu.
class CSetObjectCommand : public QUndoCommand {
public:
    // old: what the objects at refs are now.
    CSetObjectCommand(CQuarvexEditorDoc& doc, std::vector<CObjectRef> refs, std::vector<CGameObject> old,
                      std::vector<CGameObject> newObjects, const QString& strStep);

    void redo() override;
    void undo() override;

private:
    void Apply(const std::vector<CGameObject>& objects);

    CQuarvexEditorDoc& m_doc;
    std::vector<CObjectRef> m_vecRefs;
    std::vector<CGameObject> m_vecOld;
    std::vector<CGameObject> m_vecNew;
    bool m_bFirst = true;
};
