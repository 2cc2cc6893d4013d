#pragma once

#include "model/CGameObject.h"
#include "model/CObjectRef.h"

#include <QUndoCommand>

#include <vector>

class CQuarvexEditorDoc;

// Adds objects at the ends of their tiles' lists (placing, pasting). Keeps only the objects.
class CAddObjectsCommand : public QUndoCommand {
public:
    CAddObjectsCommand(CQuarvexEditorDoc& doc, std::vector<CGameObject> objects, const QString& strText);

    void redo() override;
    void undo() override;
    // Where the objects were added by the last redo.
    const std::vector<CObjectRef>& Refs() const { return m_vecRefs; }

private:
    CQuarvexEditorDoc& m_doc;
    std::vector<CGameObject> m_vecObjects;
    std::vector<CObjectRef> m_vecRefs;
    bool m_bFirst = true;
};
