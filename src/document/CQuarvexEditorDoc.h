#pragma once

#include "CFileFollower.h"
#include "CFileResult.h"
#include "CKindStates.h"
#include "CPlaceObjectsCommand.h"
#include "CSelection.h"
#include "CSetObjectCommand.h"
#include "model/CGameMap.h"
#include "model/CObjectRef.h"
#include "rules/CLevelIssues.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CAutosaver;
class CImageStore;
class CMapReadReport;
class CRecoveryStore;

// The document of a map window: the map, the file it belongs to and the history of its edits.
// Every change to the map is a command pushed on the undo stack, so that it can be undone; the
// stack's clean state is the window's changed mark. No widgets: it is tested without a window.
class CQuarvexEditorDoc : public QObject {
    Q_OBJECT
public:
    CQuarvexEditorDoc();
    ~CQuarvexEditorDoc() override;

    CGameMap& Map() { return *m_pMap; }
    const CGameMap& Map() const { return *m_pMap; }
    QUndoStack& UndoStack() { return m_undoStack; }
    CSelection& Selection() { return m_selection; }
    const CSelection& Selection() const { return m_selection; }
    // The kinds this map's window hides or locks; the selection never holds an object of one.
    CKindStates& Kinds() { return m_kinds; }
    const CKindStates& Kinds() const { return m_kinds; }
    // Why the object at ref cannot be selected, for the status bar ("Not selected: Doors are
    // hidden (View > Show Kinds)."), or empty when it can be or is no object.
    QString WhyNotSelectable(CObjectRef ref) const;
    // The pictures the map's objects are drawn with and named by (its window's palette's); none
    // until the window has them. The store must outlive the document or be replaced first.
    void SetPictures(const CImageStore* pStore) { m_pPictures = pStore; }
    const CImageStore& Pictures() const;

    // The level's issues, kept up to date from the tiles each step changes. A new map, and a step
    // that changed more objects than a slice holds (a paste of thousands, an undone Delete of the
    // whole map), are checked a slice at a time between other events, so that neither waits for
    // the rules; a smaller step's tiles are checked at once.
    const CLevelIssues& Issues() const { return m_issues; }
    // Whether Issues() tells the map as it is now, with no check waiting.
    bool IssuesComplete() const { return m_issues.IsComplete() && m_vecIssueTiles.empty(); }
    // Ends the checks waiting, at once.
    void FinishCheckingIssues();
    // About how many objects a slice checks.
    static constexpr int kIssueSliceObjects = 50000;

    // How a list beside the map asks for an object to be shown. Reveal: scroll only if it is
    // out of sight, the keys stay with the list; GoTo: put it near the top and give the map the
    // keys.
    enum class EShow { Reveal, GoTo };
    // Asks whoever shows the map to bring an object (or, with nIndex -1, a tile) into sight.
    void RequestShow(CObjectRef ref, EShow eShow) { emit ShowRequested(ref, eShow); }
    // Asks whoever shows the map to open the selection's properties.
    void RequestProperties() { emit PropertiesRequested(); }
    // The part of the map its window shows, in map pixels, as the window last said: what the
    // overview outlines.
    const QRect& Sight() const { return m_rcSight; }
    void SetSight(const QRect& rcSight);
    // Asks whoever shows the map to scroll its top-left corner to pt, as far as it can.
    void RequestScroll(const QPoint& pt) { emit ScrollRequested(pt); }

    // The file the map belongs to, followed while the window stands for it; empty before it
    // has one.
    const QString& GetPathName() const { return m_file.Path(); }
    // The map now holds what strFile held when it looked like synced (taken before the read
    // began, or after the write ended). bChangeKnown: the file has changed since, and the designer
    // has been told (a recovered map's): Save asks, but the change is not reported again.
    void SetPathName(const QString& strFile, const CDiskFileState& synced, bool bChangeKnown = false);
    void ForgetPathName();
    // Another window is taking the file: the map stays, unsaved, under the file's name.
    void ReleaseFile();
    // The file on disk is no longer what this map was last read from or written to.
    bool FileChangedOnDisk() const { return m_file.ChangedSinceSync(); }
    // What the file looked like when this map was last read from or written to it.
    const CDiskFileState& FileState() const { return m_file.Synced(); }
    // The window's title: its file's name, else the map's name.
    QString Title() const;
    void SetMapName(const std::string& strName);

    // Unsaved edits: the history is away from where the map was last saved or opened.
    bool IsModified() const { return !m_undoStack.isClean(); }
    // Marks the map saved (clean) or changed with nothing to undo (a map whose file is not it).
    void SetModified(bool bModified);

    // Replaces the whole map and starts a new history.
    void ReplaceMap(std::unique_ptr<CGameMap> pMap);

    // Reads a map file with these pictures (report: its progress, which may cancel the read, and
    // after it the background's fate) and, when that succeeds, makes it the map and, with
    // bFollow, the file the document stands for, unchanged. A read that fails or is cancelled
    // leaves everything as it was; a failure names the file and the line.
    CFileResult Load(const QString& strFile, const CImageStore& store, CMapReadReport& report, bool bFollow = true);
    // Writes the map to the file, which the document then stands for, saved. Asks nothing: whether
    // to overwrite someone else's file is the caller's question. progress hears thousandths.
    CFileResult SaveTo(const QString& strFile, const std::function<void(int nPermille)>& progress = {});
    // Reads the file again, with the document's pictures, in place of the map (it changed on
    // disk; whether edits may go is the caller's question). A read that fails leaves the map,
    // marked unsaved: the file no longer holds it.
    CFileResult Reload(CMapReadReport& report);
    // The file has gone from the disk: the map on screen is now the only copy, unsaved.
    void FileWentMissing();
    // Forgets that the file went missing; whether the map is unedited since (the file is back,
    // and a reload would lose nothing of the designer's).
    bool ForgetMissingFile();

    // Keeps a recovery copy of the map's unsaved changes in the store, as window nWindow, from now
    // on; null before.
    void StartAutosave(CRecoveryStore& store, int nWindow);
    CAutosaver* Autosaver() const { return m_pAutosaver.get(); }

    // The edits, one undo step each. The place of an added object is the end of its tile's list.
    void PlaceObject(const CGameObject& o);
    // Copies whose tile the map lacks are left out; returns where the others went.
    std::vector<CObjectRef> PasteObjects(std::vector<CGameObject> objects, const QString& strStep = tr("Paste"));
    // Moves objects by d, each held inside its own tile. The moves of one gesture (nGesture: a
    // drag's own number, or CMoveObjectsCommand::kNudges for the arrow keys) merge into one step
    // as they are pushed; 0 is a gesture of one move.
    void MoveObjects(const std::vector<CObjectRef>& refs, const QPoint& d, quint64 nGesture = 0);
    // Each object to where place(i, object) puts it (i: its index in refs), as one step; those
    // already there are left out, and a step of none is no step. How many moved. Each is put in
    // its place in the pass that finds it (CPlaceObjectsCommand::Place): a whole map's selection
    // is neither listed first nor gone over again.
    template <typename FPlace>
    size_t MoveObjectsTo(const std::vector<CObjectRef>& refs, FPlace place, const QString& strStep)
    {
        return Push(CPlaceObjectsCommand::Place(*this, *m_pMap, refs, std::move(place), strStep));
    }
    // The selection empties: its places would shift with the objects gone.
    void DeleteObjects(std::vector<CObjectRef> refs, const QString& strStep = tr("Delete"));
    void SetObject(CObjectRef ref, const CGameObject& o);
    // Several objects' new fields as one step; those that did not change are left out. Every edit
    // that gives objects other values than their places alone (their properties, a replacement)
    // is one of these; one that only moves them keeps positions alone (MoveObjectsTo).
    void SetObjects(std::vector<CObjectRef> refs, std::vector<CGameObject> objects,
                    const QString& strStep = tr("Properties"));
    // The same, each object given the fields make(i, object) returns (i: its index in refs), made
    // in the pass that finds it as MoveObjectsTo does. How many changed.
    template <typename FMake>
    size_t ChangeObjects(const std::vector<CObjectRef>& refs, FMake make, const QString& strStep)
    {
        return Push(CSetObjectCommand::Change(*this, *m_pMap, refs, std::move(make), strStep));
    }
    // The map's background: its name and picture as CMapUtility::SetBackground made them.
    void SetBackground(const std::string& strName, const std::string& strPath, const QImage& bmp);

    // Called by the commands each time they apply: the tiles whose objects they changed, or all
    // of them (the background).
    void TilesChanged(const std::vector<CObjectRef>& refs);
    void TilesChanged(const std::vector<int>& tiles); // sorted, each once
    void AllTilesChanged();
    // Called by the commands: the objects a step touched, after an undo or a redo.
    // bExisting: the step has just put every one of them in place, so none needs looking up.
    void Touched(std::vector<CObjectRef> refs, bool bExisting = false);

signals:
    // The map was replaced: references into the old one are gone.
    void MapReplaced();
    // The map changed (an edit, an undo or a redo).
    void MapChanged();
    // Which tiles an edit, an undo or a redo changed, in order, each once; bAll: every tile.
    void TilesEdited(const std::vector<int>& tiles, bool bAll);
    // After an undo or a redo: the objects the step touched that exist, now the selection.
    void StepApplied(const std::vector<CObjectRef>& refs);
    void ModifiedChanged(bool bModified);
    void TitleChanged();
    // Another program changed or deleted the map's file.
    void FileChangedElsewhere();
    // Another window took the map's file (the file's name).
    void FileReleased(const QString& strFile);
    // The issues found, or how far the check has come, may have changed.
    void IssuesChanged();
    void ShowRequested(CObjectRef ref, CQuarvexEditorDoc::EShow eShow);
    void PropertiesRequested();
    void SightChanged();
    void ScrollRequested(const QPoint& pt);

private:
    void FilterSelectionByKind();
    void CheckAllIssues();
    void CheckIssueSlice();
    // Checks the tiles of a step, at once or in slices; whether any issue came or went by now.
    bool CheckIssueTiles(const std::vector<int>& tiles);
    // The tiles waiting, up to about nObjects objects of them.
    bool CheckWaitingTiles(int nObjects);

    // A step made by its command (null when it changed nothing); how many objects it changed.
    template <typename TCommand> size_t Push(std::unique_ptr<TCommand> pCommand)
    {
        if (!pCommand)
            return 0;
        const size_t nChanged = pCommand->Count();
        m_undoStack.push(pCommand.release());
        return nChanged;
    }

    std::unique_ptr<CGameMap> m_pMap;
    QUndoStack m_undoStack;
    QRect m_rcSight;
    CSelection m_selection;
    CKindStates m_kinds;
    CFileFollower m_file;
    const CImageStore* m_pPictures = nullptr;
    // Where the history stood when the file went missing with nothing unsaved, or -1.
    int m_nGoneAtStep = -1;
    std::unique_ptr<CAutosaver> m_pAutosaver;
    CLevelIssues m_issues;
    // Tiles of large steps, to be checked in slices, each once however many steps touched it.
    std::vector<int> m_vecIssueTiles;
    std::vector<char> m_vecIssueTileWaits; // by tile

    QTimer m_issueSlices;
};
