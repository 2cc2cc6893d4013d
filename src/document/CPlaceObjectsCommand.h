#pragma once

#include "model/CObjectRef.h"

#include <QPoint>
#include <QUndoCommand>

#include <vector>

class CQuarvexEditorDoc;

// Objects that the document has already put in places of their own (an alignment, a
// distribution): one step named strStep that merges with nothing. It keeps, for each object, the
// place it is not at, and an undo or a redo swaps the two: a whole map's selection is gone over
// once for each, and recorded once.
class CPlaceObjectsCommand : public QUndoCommand {
public:
    // others[i]: where the object at refs[i] was before it was placed.
    CPlaceObjectsCommand(CQuarvexEditorDoc& doc, std::vector<CObjectRef> refs, std::vector<QPoint> others,
                         const QString& strStep);

    void redo() override;
    void undo() override;

private:
    void Swap();

    CQuarvexEditorDoc& m_doc;
    std::vector<CObjectRef> m_vecRefs;
    std::vector<QPoint> m_vecOthers;
    bool m_bFirst = true;
};
