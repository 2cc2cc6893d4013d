#pragma once

#include "model/CGameMap.h"
#include "model/CGameObject.h"
#include "model/CObjectRef.h"

#include <QUndoCommand>

#include <vector>

class CQuarvexEditorDoc;

// Removes objects, keeping each with its place so that undo puts it back exactly there.
class CDeleteObjectsCommand : public QUndoCommand {
public:
    CDeleteObjectsCommand(CQuarvexEditorDoc& doc, std::vector<CObjectRef> refs, const QString& strText);

    // The places of the objects it deletes, those that held none left out.
    const std::vector<CObjectRef>& Refs() const { return m_vecRefs; }

    void redo() override;
    void undo() override;

private:
    // The refs [nFirst, nEnd) of one tile; a whole tile's list is taken out as it is.
    struct SRun {
        int nTile;
        bool bWholeTile;
        size_t nFirst;
        size_t nEnd;
    };
    bool FindRuns();
    void AddRun(int nTile, size_t nFirst, size_t nEnd);
    std::vector<int> Tiles() const;

    CQuarvexEditorDoc& m_doc;
    // In tile and list order.
    std::vector<CObjectRef> m_vecRefs;
    std::vector<SRun> m_vecRuns;
    // The objects of the tiles not deleted whole, in the refs' order. The lists of the tiles
    // deleted whole are kept while the step is done: a Delete of the whole map moves lists and
    // copies no object.
    std::vector<CGameObject> m_vecObjects;
    std::vector<CTileList> m_vecTakenLists;
    bool m_bFirst = true;
};
