#pragma once

#include "model/CGameObject.h"
#include "model/CObjectRef.h"

#include <QUndoCommand>

#include <vector>

class CQuarvexEditorDoc;

// Replaces the fields of one or more objects at once (the properties dialog's OK).
class CSetObjectCommand : public QUndoCommand {
public:
    CSetObjectCommand(CQuarvexEditorDoc& doc, std::vector<CObjectRef> refs, std::vector<CGameObject> newObjects);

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
