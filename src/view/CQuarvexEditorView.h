#pragma once

#include "CMapRenderer.h"
#include "CViewKeys.h"
#include "catalogue/CImageStore.h"
#include "document/CFileResult.h"
#include "document/CMoveObjectsCommand.h"
#include "document/CQuarvexEditorDoc.h"
#include "model/CGameMap.h"
#include "model/CGridSnap.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CMapReadReport;
class CSelection;
class CSetBackgroundTileDialog;
class CTilePaletteDialog;
class QPainter;
class QPrinter;
class QProgressDialog;

// The map window's view: shows the document's map at one screen pixel per map pixel, takes the
// mouse and the keys and asks the document for every change (the selection, the map, its file
// and its history are the document's). It owns what belongs to looking at the map: Map > Copy's
// own copies, the gesture under way, its palette (shown in the main window's dock while its
// window is active) and its Set Background Tile window. Scrolls with its own offsets, so that
// maps of any height scroll correctly.
class CQuarvexEditorView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kLineStepY = 100;
    static constexpr int kPageStepY = 100;
    static constexpr int kStepX = CGameMap::kTileWidth;

    CQuarvexEditorView(CQuarvexEditorDoc* pDocument, const QDir& dirGame, QWidget* pOwner);
    ~CQuarvexEditorView() override;

    // Runs the New Map dialog (owned by the main window) and builds the map from it; false when
    // the designer cancelled it, which leaves the map as it was.
    bool BuildMapFromNewMapDialog();
    // Creates the palette, which loads every object picture, and the hidden Set Background
    // Tile window. False, with the picture that failed, when the picture set cannot be loaded.
    bool CreateToolWindows(QString* pError);
    // Has the document read a map file with this view's pictures, showing the read's progress
    // (which the designer may cancel) and a background that cannot be loaded. A failure is for
    // the caller to show.
    CFileResult LoadMap(const QString& strFile, bool bFollow = true);
    // The same for the document's own file, read again (CQuarvexEditorDoc::Reload).
    CFileResult ReloadMap();
    CQuarvexEditorDoc& Document() const { return *m_pDocument; }
    // Replaces the map and its history; the selection and the left-button gesture start afresh.
    void SetMap(std::unique_ptr<CGameMap> pMap);

    // Room for the map's whole width and a few tiles' worth of height.
    QSize sizeHint() const override;
    QPoint ClientToMap(const QPoint& ptClient) const;
    static int TileIndexAt(int /*x*/, int y) { return y / CGameMap::kTileHeight; }
    QPoint ScrollPosition() const;
    void ScrollToPosition(const QPoint& pt);
    // The map's width fills the page's; as many whole tiles a page as fit, over as many pages as
    // it takes.
    void PrintMap(QPrinter& printer);
    void PrintPage(QPainter& painter, const CMapRenderer::SPrintLayout& layout, int nPage) const;
    void UpdatePaletteInfo();

    // Commands.
    void OnSetBackgroundTile();
    void OnShowTileBoundaries();
    void OnShowTileNumbers();
    void OnFilePrint();
    void OnObjectProperties();
    void OnGoToTile();
    void OnCopyObjects();
    void OnPasteObjects();
    // Where Edit > Paste puts the copies' top-left corner: at the pointer when it is over the
    // map, else just inside the top-left of what is in sight; on the grid of the tile there.
    QPoint PastePoint() const;
    void OnOpenGameMap();
    // Writes the map to the window's file, or asks for one when it has none; false when nothing
    // was saved (cancelled or failed, which has been reported).
    bool OnSaveGameMap();
    // Asks for a file, always, and writes the map there; asks again before replacing another
    // file or taking a file another window stands for.
    bool OnSaveAs();
    // Finds the document of another window that stands for a file, or null.
    void SetFileOwner(std::function<CQuarvexEditorDoc*(const QString& strFile)> owner)
    {
        m_fileOwner = std::move(owner);
    }
    // Writes the map to the file; false after reporting why it could not. Over the window's own
    // file changed on disk by someone else, it asks first.
    bool SaveMapTo(const QString& strFile);

    // Selects these objects of the map, in this order.
    void SelectObjects(const std::vector<const CGameObject*>& objects);
    // The selected objects, in selection order; valid until the map next changes.
    std::vector<CGameObject*> SelectedObjects() const;
    // Pulls every selected object back inside its own tile and the map's width, as one step.
    void ClampSelection();
    // Unsaved edits, as the document's history says; Save and a successful Open clear it.
    bool IsModified() const;
    void SetModified(bool bModified);
    void OnUndo();
    void OnRedo();
    // Asks whether to save unsaved edits; false when the user cancelled (or saving failed).
    bool MayDiscardMap();

    // The document's map.
    CGameMap* GameMap() const { return m_pGameMap; }
    // The selection, which the document keeps.
    CSelection& Selection() const;
    CTilePaletteDialog* Palette() const;
    // The palette's pictures (none before the palette exists).
    const CImageStore& ImageStore() const;
    CSetBackgroundTileDialog* SetBackgroundDialog() const;
    bool ShowsTileBoundaries() const { return m_bShowTileBoundaries; }
    bool ShowsBand() const { return m_bShowBand; }
    bool IsDraggingObjects() const { return m_bDragging && !m_bBandSelect; }
    size_t MapClipboardSize() const { return m_vecClipboard.size(); }
    // How long a read or a save goes before it shows its progress.
    void SetProgressDelay(int nMilliseconds) { m_nProgressDelay = nMilliseconds; }
    // What PositionText says now: for the status bar when this view becomes the active one.
    QString StatusText() const;
    // Takes the pointer's place from the screen where the pointer rests over the map, for a window
    // that has just come forward under it, and says it (PositionText).
    void FollowPointer();
    // The first selected object and how many are selected, in words: "imperial_warhawk, tile 4,
    // x 200, y 120; 1 of 3 selected"; empty with nothing selected.
    QString SelectionText() const;
    // Selects the object after the first selected one in map order (before it, bBackwards) that
    // the window lets the designer pick, going round at the ends, and asks for it to be shown.
    void SelectNextObject(bool bBackwards);
    // Places the palette's current item, as a double right click at the pointer would, or in the
    // middle of what is in sight when the pointer is not over the map; selects it.
    void PlaceCurrentItem();
    // The editor's grid (0: none): drawn, and what placing, dragging, nudging and pasting snap to.
    void SetGridStep(int nStep);
    const CGridSnap& Grid() const { return m_grid; }
    // Whether a plain click on an object replaces the selection, as in most editors, with Ctrl+click
    // taking an object in and out and Shift+click adding it; else it adds, the editor's own way.
    void SetPlainClickReplaces(bool bReplaces) { m_bPlainClickReplaces = bReplaces; }
    bool PlainClickReplaces() const { return m_bPlainClickReplaces; }

signals:
    // A shared menu check mark that this view sets (the flags behind it are the view's own).
    void CheckMark(int nCommand, bool bChecked);
    void ModifiedChanged(bool bModified);
    // A short note for the status bar.
    void StatusMessage(const QString& strText);
    // Where the pointer is on the map, the band being drawn and how many objects are selected;
    // empty when the pointer is elsewhere and nothing is selected.
    void PositionText(const QString& strText);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    bool viewportEvent(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    bool focusNextPrevChild(bool bNext) override;

private:
    void UpdateScrollSizes();
    // Tells the document the part of the map in sight, for those who show it beside the view.
    void ReportSight();
    // bAsShown: with the grid, without the kinds the window hides and with the locked ones faded;
    // printing draws every object and no grid.
    void DrawMap(QPainter& painter, const QRect& rcArea, int nRight, bool bAsShown) const;
    void ApplyBackground(const std::string& strFileName);
    // Asks before a save over the window's own file that someone else has changed.
    bool MayOverwrite(const QString& strFile);
    // Asks before Save As replaces a file that exists or that another window stands for.
    bool MayTake(const QString& strFile);
    // Runs a read of the file with its progress shown, and says when its background is missing.
    CFileResult Read(const QString& strFile, const std::function<CFileResult(CMapReadReport& report)>& read);
    // A window-modal progress dialog that appears once the work has taken m_nProgressDelay.
    std::unique_ptr<QProgressDialog> NewProgress(const QString& strLabel, const QString& strCancel) const;
    void ClearGestureState();
    void OnLButtonDown(const QPoint& ptClient, Qt::KeyboardModifiers modifiers);
    // bSnap: the pressed object follows the pointer on the grid, when there is one.
    void OnMouseMove(const QPoint& ptClient, bool bSnap);
    QPoint SnappedDragMove(const QPoint& ptMap) const;
    QPoint NudgeMove(const CViewKeys::SKey& key) const;
    void OnLButtonUp();
    void OnLButtonDblClk(const QPoint& ptClient);
    void OnRButtonDblClk(const QPoint& ptClient);
    // Adds the palette's current item centred on map point p (its corner on the grid), held
    // inside its tile as a drag holds it when bHeld; the place it was given, or none.
    CObjectRef PlaceItemAt(const QPoint& p, bool bHeld = false);
    // The map point under the pointer, when the pointer is over the map.
    std::optional<QPoint> PointerOnMap() const;
    // The picture's label, or for a picture not in the set its file's.
    QString ObjectName(const CGameObject& o) const;
    // Takes back or redoes the document's next step, and says which.
    void UndoOrRedo(bool bRedo);
    void OnSelectionMoved();
    // pKey: the table's entry for the key, or null for a key it does not name.
    void OnKeyDown(const CViewKeys::SKey* pKey);
    // The table's scrolling keys; false for any other.
    bool ScrollByKey(CViewKeys::EAction eAction);
    // The object a click at map point p takes: of the kinds the window lets the designer pick.
    CObjectRef PickAt(const QPoint& p) const;
    void SelectBand();
    bool IsSelected(CObjectRef ref) const;
    void Toggle(bool& bFlag, int nCommand);
    // The status bar's position text for a point of the viewport, or none.
    void ShowPosition();
    QString ToolTipAt(const QPoint& ptClient) const;
    void OnMapReplaced();
    void OnStepApplied();
    void OnShowRequested(CObjectRef ref, CQuarvexEditorDoc::EShow eShow);
    void Invalidate();

    const std::vector<CObjectRef>& SelectedRefs() const;

    CGameMap* m_pGameMap;
    QPointer<CQuarvexEditorDoc> m_pDocument;
    QPointer<CTilePaletteDialog> m_dlgPalette;
    QPointer<CSetBackgroundTileDialog> m_dlgSetBackground;
    std::string m_strImageRoot = "images/game/";
    // Map > Copy's own copies, apart from the system clipboard.
    std::vector<CGameObject> m_vecClipboard;
    QPoint m_ptAnchor;
    QPoint m_ptCurrent;
    bool m_bBandSelect = true;
    // The band adds to the selection instead of replacing it (Shift or Ctrl, where a plain click
    // replaces).
    bool m_bBandAdds = false;
    bool m_bPlainClickReplaces = false;
    bool m_bLButtonDown = false;
    bool m_bShowBand = false;
    // Where the pointer is over the viewport, while it is.
    std::optional<QPoint> m_optPointer;
    bool m_bDragging = false;
    bool m_bShowTileBoundaries = true;
    bool m_bShowTileNumbers = true;
    int m_nProgressDelay = 500;
    // The part of a pixel that wheel turns have not scrolled yet, in 1/120 of a pixel.
    int m_nWheelRest = 0;
    QDir m_dirGame;
    QWidget* m_pOwner;
    std::function<CQuarvexEditorDoc*(const QString& strFile)> m_fileOwner;
    CImageStore m_emptyStore;
    // The moves of a drag merge into one step: each drag has a number of its own.
    quint64 m_nLastGesture = CMoveObjectsCommand::kNudges;
    quint64 m_nDragGesture = 0;
    CGridSnap m_grid;
    // The object a drag was pressed on, and where on it: its top-left is what snaps.
    CObjectRef m_refPressed;
    QPoint m_ptGrab;
};
