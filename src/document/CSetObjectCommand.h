#pragma once

#include "CKeptObjects.h"
#include "model/CGameObject.h"

#include <QUndoCommand>

class CQuarvexEditorDoc;

// New fields of one or more objects at once: any edit that gives objects new values (the
// properties dialog's OK, a replacement) is one of these, named by strStep in the Edit menu. The
// document has made the edit already; the step keeps, for each object, the fields it does not
// hold now, and an undo or a redo swaps the two.
class CSetObjectCommand : public QUndoCommand {
public:
    // kept.olds[i]: what the object at kept.refs[i] was before the edit.
    CSetObjectCommand(CQuarvexEditorDoc& doc, CKeptObjects<CGameObject> kept, const QString& strStep);

    void redo() override;
    void undo() override;

private:
    void Swap();

    CQuarvexEditorDoc& m_doc;
    CKeptObjects<CGameObject> m_kept;
    bool m_bFirst = true;
};
