#pragma once

#include "model/CGameObject.h"
#include "model/CObjectRef.h"

#include <QUndoCommand>

#include <vector>

class CQuarvexEditorDoc;

// Removes objects, keeping each with its place so that undo puts it back exactly there.
class CDeleteObjectsCommand : public QUndoCommand {
public:
    CDeleteObjectsCommand(CQuarvexEditorDoc& doc, std::vector<CObjectRef> refs, const QString& strText);

    void redo() override;
    void undo() override;

private:
    CQuarvexEditorDoc& m_doc;
    // In tile and list order.
    std::vector<CObjectRef> m_vecRefs;
    std::vector<CGameObject> m_vecObjects;
    bool m_bFirst = true;
};
