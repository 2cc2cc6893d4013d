#pragma once

#include "model/CGameObject.h"
#include "model/CObjectRef.h"

#include <QUndoCommand>

class CQuarvexEditorDoc;

// Replaces one object's fields (the properties dialog's OK).
class CSetObjectCommand : public QUndoCommand {
public:
    CSetObjectCommand(CQuarvexEditorDoc& doc, CObjectRef ref, const CGameObject& newObject);

    void redo() override;
    void undo() override;

private:
    void Apply(const CGameObject& o);

    CQuarvexEditorDoc& m_doc;
    CObjectRef m_ref;
    CGameObject m_old;
    CGameObject m_new;
    bool m_bFirst = true;
};
