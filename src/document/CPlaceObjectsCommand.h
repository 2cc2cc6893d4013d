#pragma once

#include "CKeptObjects.h"

#include <QPoint>
#include <QUndoCommand>

class CQuarvexEditorDoc;

// Objects that the document has already put in places of their own (an alignment, a
// distribution): one step named strStep that merges with nothing. It keeps, for each object, the
// place it is not at, and an undo or a redo swaps the two: a whole map's selection is gone over
// once for each, and recorded once.
class CPlaceObjectsCommand : public QUndoCommand {
public:
    // kept.olds[i]: where the object at kept.refs[i] was before it was placed.
    CPlaceObjectsCommand(CQuarvexEditorDoc& doc, CKeptObjects<QPoint> kept, const QString& strStep);

    void redo() override;
    void undo() override;

private:
    void Swap();

    CQuarvexEditorDoc& m_doc;
    CKeptObjects<QPoint> m_kept;
    bool m_bFirst = true;
};
