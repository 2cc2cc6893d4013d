#pragma once

#include "model/CGameObject.h"
#include "model/CObjectRef.h"

#include <QPoint>
#include <QUndoCommand>

#include <vector>

class CQuarvexEditorDoc;

// Moves objects by a distance, each held inside its own tile. A gesture is pushed as it goes,
// one command a step, and its steps merge into one: every mouse move of one drag, or a run of
// nudges of the same objects. A gesture that comes back to where it began leaves no step.
class CMoveObjectsCommand : public QUndoCommand {
public:
    // The gesture of the arrow keys; each drag has a number of its own above it; 0 merges with
    // nothing.
    static constexpr quint64 kNudges = 1;

    CMoveObjectsCommand(CQuarvexEditorDoc& doc, std::vector<CObjectRef> refs, const QPoint& d, quint64 nGesture);

    void redo() override;
    void undo() override;
    int id() const override { return kId; }
    bool mergeWith(const QUndoCommand* pOther) override;

private:
    static constexpr int kId = 1;

    void Apply(const std::vector<QPoint>& positions);
    // Takes in a step whose objects differ from this one's (a drag whose press pulled the old
    // selection inside its tiles, then moved the new one).
    void Join(const CMoveObjectsCommand& other);

    CQuarvexEditorDoc& m_doc;
    quint64 m_nGesture;
    std::vector<CObjectRef> m_vecRefs;
    std::vector<QPoint> m_vecOld;
    std::vector<QPoint> m_vecNew;
    bool m_bFirst = true;
};
