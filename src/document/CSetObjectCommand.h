#pragma once

#include "model/CGameObject.h"
#include "model/CObjectRef.h"

#include <QUndoCommand>

#include <vector>

class CQuarvexEditorDoc;

// New fields of one or more objects at once: any edit that gives objects new values (the
// properties dialog's OK, a replacement) is one of these, named by strStep in the Edit menu. The
// document has made the edit already; the step keeps, for each object, the fields it does not
// hold now, and an undo or a redo swaps the two.
class CSetObjectCommand : public QUndoCommand {
public:
    // others[i]: what the object at refs[i] was before the edit.
    CSetObjectCommand(CQuarvexEditorDoc& doc, std::vector<CObjectRef> refs, std::vector<CGameObject> others,
                      const QString& strStep);

    void redo() override;
    void undo() override;

private:
    void Swap();

    CQuarvexEditorDoc& m_doc;
    std::vector<CObjectRef> m_vecRefs;
    std::vector<CGameObject> m_vecOthers;
    bool m_bFirst = true;
};
