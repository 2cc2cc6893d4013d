#pragma once

#include "model/CObjectRef.h"

#include <QPoint>
#include <QUndoCommand>

#include <vector>

class CQuarvexEditorDoc;

// Moves objects between two sets of positions. The objects are already where the designer put
// them when it is pushed, so its first redo changes nothing. Nudges of the same objects merge.
class CMoveObjectsCommand : public QUndoCommand {
public:
    static constexpr int kNudgeId = 1;

    CMoveObjectsCommand(CQuarvexEditorDoc& doc, std::vector<CObjectRef> refs, std::vector<QPoint> oldPositions,
                        std::vector<QPoint> newPositions, bool bMerge);

    void redo() override;
    void undo() override;
    int id() const override { return m_bMerge ? kNudgeId : -1; }
    bool mergeWith(const QUndoCommand* pOther) override;

private:
    void Apply(const std::vector<QPoint>& positions);

    CQuarvexEditorDoc& m_doc;
    std::vector<CObjectRef> m_vecRefs;
    std::vector<QPoint> m_vecOld;
    std::vector<QPoint> m_vecNew;
    bool m_bMerge;
    bool m_bFirst = true;
};
