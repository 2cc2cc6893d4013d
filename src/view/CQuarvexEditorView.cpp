#include "CQuarvexEditorView.h"

#include "CMapRenderer.h"
#include "CViewKeys.h"
#include "catalogue/CObjectPictures.h"
#include "dialogs/CFileDialogs.h"
#include "dialogs/CGameObjectPropertiesDialog.h"
#include "dialogs/CGoToTileDlg.h"
#include "dialogs/CMessageBox.h"
#include "dialogs/CNewMapDialog.h"
#include "dialogs/CSetBackgroundTileDialog.h"
#include "dialogs/CTilePaletteDialog.h"
#include "document/CChangeWords.h"
#include "document/CQuarvexEditorDoc.h"
#include "mapfile/CMapReadReport.h"
#include "model/CMapUtility.h"
#include "model/CObjectPlacement.h"
#include "resources/CommandIds.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollBar>
#include <QToolTip>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>

CQuarvexEditorView::CQuarvexEditorView(CQuarvexEditorDoc* pDocument, const QDir& dirGame, QWidget* pOwner)
    : m_pGameMap(&pDocument->Map()), m_pDocument(pDocument), m_dirGame(dirGame), m_pOwner(pOwner), m_emptyStore(dirGame)
{
    connect(m_pDocument, &CQuarvexEditorDoc::MapReplaced, this, &CQuarvexEditorView::OnMapReplaced);
    connect(m_pDocument, &CQuarvexEditorDoc::MapChanged, this, &CQuarvexEditorView::Invalidate);
    connect(m_pDocument, &CQuarvexEditorDoc::StepApplied, this, &CQuarvexEditorView::OnStepApplied);
    connect(m_pDocument, &CQuarvexEditorDoc::ModifiedChanged, this, &CQuarvexEditorView::ModifiedChanged);
    connect(m_pDocument, &CQuarvexEditorDoc::ShowRequested, this, &CQuarvexEditorView::OnShowRequested);
    connect(m_pDocument, &CQuarvexEditorDoc::PropertiesRequested, this, &CQuarvexEditorView::OnObjectProperties);
    connect(m_pDocument, &CQuarvexEditorDoc::ScrollRequested, this, &CQuarvexEditorView::ScrollToPosition);
    m_pDocument->SetPictures(&m_emptyStore);
    setAccessibleName("Map");
    setAccessibleDescription("The level's tiles, top to bottom, with their objects; the selected ones are outlined.");
    connect(&m_pDocument->Selection(), &CSelection::Changed, this, [this] {
        ShowPosition();
        Invalidate();
    });
    // What is said of the selection follows its objects as they move.
    connect(m_pDocument, &CQuarvexEditorDoc::MapChanged, this, &CQuarvexEditorView::OnSelectionMoved);
    connect(&m_pDocument->Kinds(), &CKindStates::Changed, this, &CQuarvexEditorView::Invalidate);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent); // every pixel is painted
    viewport()->setMouseTracking(true);                // for the pointer's position
    verticalScrollBar()->setSingleStep(kLineStepY);
    verticalScrollBar()->setPageStep(kPageStepY);
    horizontalScrollBar()->setSingleStep(kStepX);
    horizontalScrollBar()->setPageStep(kStepX);
    verticalScrollBar()->setAccessibleName("Scroll the map up and down");
    horizontalScrollBar()->setAccessibleName("Scroll the map left and right");
    UpdateScrollSizes();
}

CQuarvexEditorView::~CQuarvexEditorView()
{
    // The document may outlive the pictures it was lent.
    if (m_pDocument)
        m_pDocument->SetPictures(nullptr);
    // The tool windows are the main window's top-level children but live only as long as this view.
    delete m_dlgPalette.data();
    delete m_dlgSetBackground.data();
}

bool CQuarvexEditorView::BuildMapFromNewMapDialog()
{
    CNewMapDialog dlg(m_dirGame, m_pOwner);
    auto pMap = std::make_unique<CGameMap>();
    if (dlg.exec() != QDialog::Accepted)
        return false;
    {
        pMap->m_strName = dlg.m_strMapName;
        pMap->m_nCodeKeyTileA = dlg.m_nCodeKeyTileA;
        pMap->m_nCodeKeyTileB = dlg.m_nCodeKeyTileB;
        pMap->m_nCodeKeyTileC = dlg.m_nCodeKeyTileC;
        // With no background pictures there is nothing to choose; the map then has none.
        const int i = dlg.m_nBackgroundIndex;
        if (i >= 0 && i < static_cast<int>(dlg.m_vecBackgroundFiles.size()))
            CMapUtility().SetBackground(*pMap, dlg.m_vecBackgroundFiles[static_cast<size_t>(i)], m_strImageRoot,
                                        ImageStore());
        // Negative counts give no tiles; the height must fit a signed 32-bit coordinate.
        pMap->SetTileCount(dlg.m_nTileCount);
    }
    SetMap(std::move(pMap));
    return true;
}

bool CQuarvexEditorView::CreateToolWindows(QString* pError)
{
    if (!m_dlgPalette) {
        // Hidden here until the main window's dock shows it.
        m_dlgPalette = new CTilePaletteDialog(m_dirGame, this);
        m_dlgPalette->hide();
        if (!m_dlgPalette->Initialise(pError))
            return false;
        m_pDocument->SetPictures(&m_dlgPalette->m_imageStore);
        connect(m_dlgPalette, &CTilePaletteDialog::Picked, this, [this] { setFocus(Qt::OtherFocusReason); });
    }
    if (!m_dlgSetBackground) {
        m_dlgSetBackground = new CSetBackgroundTileDialog(m_pOwner);
        connect(m_dlgSetBackground, &CSetBackgroundTileDialog::BackgroundChosen, this,
                &CQuarvexEditorView::ApplyBackground);
        m_dlgSetBackground->Initialise(m_dirGame);
    }
    return true;
}

CFileResult CQuarvexEditorView::LoadMap(const QString& strFile, bool bFollow)
{
    return Read(strFile, [this, &strFile, bFollow](CMapReadReport& report) {
        return m_pDocument->Load(strFile, ImageStore(), report, bFollow);
    });
}

CFileResult CQuarvexEditorView::ReloadMap()
{
    return Read(m_pDocument->GetPathName(), [this](CMapReadReport& report) { return m_pDocument->Reload(report); });
}

CFileResult CQuarvexEditorView::Read(const QString& strFile,
                                     const std::function<CFileResult(CMapReadReport& report)>& read)
{
    CMapReadReport report;
    report.m_bCollectObjectWarnings = false;
    // A long read shows how far it is and can be cancelled.
    const auto pProgress = NewProgress("Reading " + QFileInfo(strFile).fileName() + "...", "Cancel");
    report.m_progress = [&pProgress](qint64 nDone, qint64 nTotal) {
        pProgress->setValue(static_cast<int>(nDone * 1000 / std::max<qint64>(nTotal, 1)));
        return !pProgress->wasCanceled();
    };
    const CFileResult result = read(report);
    pProgress->reset();
    if (result.IsDone() && !report.m_bBackgroundLoaded)
        CMessageBox::Show(this, "Bitmap load failed.", "Error", CMessageBox::EIcon::None,
                          "Looked for " + ImageStore().ResolvePath(m_pGameMap->m_strBackgroundPath));
    return result;
}

std::unique_ptr<QProgressDialog> CQuarvexEditorView::NewProgress(const QString& strLabel,
                                                                 const QString& strCancel) const
{
    auto pProgress = std::make_unique<QProgressDialog>(strLabel, strCancel, 0, 1000, m_pOwner);
    if (strCancel.isEmpty())
        pProgress->setCancelButton(nullptr);
    pProgress->setWindowModality(Qt::WindowModal);
    pProgress->setMinimumDuration(m_nProgressDelay);
    pProgress->setValue(0);
    return pProgress;
}

void CQuarvexEditorView::SetMap(std::unique_ptr<CGameMap> pMap)
{
    m_pDocument->ReplaceMap(std::move(pMap));
}

void CQuarvexEditorView::OnMapReplaced()
{
    m_pGameMap = &m_pDocument->Map();
    ClearGestureState();
    UpdateScrollSizes();
    Invalidate();
}

void CQuarvexEditorView::OnShowRequested(CObjectRef ref, CQuarvexEditorDoc::EShow eShow)
{
    const CGameObject* pObject = ref.nIndex >= 0 ? m_pGameMap->Object(ref) : nullptr;
    const bool bReveal = eShow == CQuarvexEditorDoc::EShow::Reveal;
    if (bReveal && !pObject)
        return;
    const QPoint from = ScrollPosition();
    const QRect visible(from, viewport()->size());
    QPoint to = from;
    // Going there puts the object a little below the window's top; revealing moves only where it
    // must, across too in a window narrower than the map.
    if (!bReveal || pObject->m_nY < visible.top() || pObject->m_nY > visible.bottom())
        to.setY(pObject ? std::max(pObject->m_nY, INT_MIN + 40) - 40 : ref.nTile * CGameMap::kTileHeight);
    if (pObject && (pObject->m_nX < visible.left() || pObject->m_nX > visible.right()))
        to.setX(std::max(0, pObject->m_nX - 40));
    if (to != from)
        ScrollToPosition(to);
    if (eShow == CQuarvexEditorDoc::EShow::GoTo)
        setFocus();
}

void CQuarvexEditorView::OnStepApplied()
{
    // An undo or a redo (whose objects the document has selected): a gesture under way ends.
    ClearGestureState();
    Invalidate();
}

void CQuarvexEditorView::OnUndo()
{
    UndoOrRedo(false);
}

void CQuarvexEditorView::OnRedo()
{
    UndoOrRedo(true);
}

void CQuarvexEditorView::UndoOrRedo(bool bRedo)
{
    QUndoStack& stack = m_pDocument->UndoStack();
    if (!(bRedo ? stack.canRedo() : stack.canUndo()))
        return;
    // Named before it is taken: the stack names the next step then.
    const QString step = bRedo ? stack.redoText() : stack.undoText();
    bRedo ? stack.redo() : stack.undo();
    emit StatusMessage(CChangeWords::Step(Document(), bRedo ? "Redone" : "Undone", step));
}

void CQuarvexEditorView::ClearGestureState()
{
    m_bBandSelect = true;
    m_bLButtonDown = false;
    m_bShowBand = false;
    m_bDragging = false;
}

void CQuarvexEditorView::Invalidate()
{
    viewport()->update();
}

QPoint CQuarvexEditorView::ScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CQuarvexEditorView::ScrollToPosition(const QPoint& pt)
{
    horizontalScrollBar()->setValue(pt.x()); // the scroll bars keep each inside its range
    verticalScrollBar()->setValue(pt.y());
    Invalidate();
}

QSize CQuarvexEditorView::sizeHint() const
{
    return {CGameMap::kTileWidth + verticalScrollBar()->sizeHint().width(), 600};
}

QPoint CQuarvexEditorView::ClientToMap(const QPoint& ptClient) const
{
    return ptClient + ScrollPosition();
}

void CQuarvexEditorView::UpdateScrollSizes()
{
    const QSize client = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, CGameMap::kTileWidth - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_pGameMap->MapHeight() - client.height()));
    ReportSight();
}

void CQuarvexEditorView::ReportSight()
{
    m_pDocument->SetSight(QRect(ScrollPosition(), viewport()->size()));
}

void CQuarvexEditorView::resizeEvent(QResizeEvent* pEvent)
{
    QAbstractScrollArea::resizeEvent(pEvent);
    UpdateScrollSizes();
}

void CQuarvexEditorView::scrollContentsBy(int, int)
{
    viewport()->update();
    ReportSight();
    // The map moved under a pointer that did not.
    ShowPosition();
}

void CQuarvexEditorView::wheelEvent(QWheelEvent* pEvent)
{
    pEvent->accept();
    if (pEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
        Invalidate();
        return;
    }
    QScrollBar* pBar = verticalScrollBar()->maximum() > 0     ? verticalScrollBar()
                       : horizontalScrollBar()->maximum() > 0 ? horizontalScrollBar()
                                                              : nullptr;
    const int d = pEvent->angleDelta().y();
    if (pBar && d != 0) {
        // A notch scrolls the system's lines, at most a page, in the wheel's direction.
        const int nPage = pBar->pageStep();
        const int nNotch = std::clamp(QApplication::wheelScrollLines() * pBar->singleStep(), 0, nPage);
        // Touchpads and smooth wheels send a notch in many small turns: each scrolls its share, and
        // what is short of a pixel waits for the next turn.
        m_nWheelRest += d * nNotch;
        const int nPixels = m_nWheelRest / 120;
        m_nWheelRest -= nPixels * 120;
        pBar->setValue(pBar->value() - std::clamp(nPixels, -nPage, nPage));
    }
    Invalidate();
}

void CQuarvexEditorView::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(viewport());
    // Below and right of the map the window shows white.
    painter.fillRect(pEvent->rect(), Qt::white);
    const QPoint scroll = ScrollPosition();
    painter.translate(-scroll);
    DrawMap(painter, pEvent->rect().translated(scroll), viewport()->width() + scroll.x(), true);
    painter.end();
    UpdatePaletteInfo();
}

void CQuarvexEditorView::DrawMap(QPainter& painter, const QRect& rcArea, int nRight, bool bAsShown) const
{
    // Only the selected objects that can show in the area: a selection of the whole of a large
    // map must not cost each paint a set of every object. Addresses are stable while it runs.
    const int nFirst = TileIndexAt(0, std::max(0, rcArea.top())) - CMapRenderer::kOverhangTiles;
    const int nLast = TileIndexAt(0, std::max(0, rcArea.bottom())) + CMapRenderer::kOverhangTiles;
    std::unordered_set<const CGameObject*> selection;
    for (CObjectRef ref : SelectedRefs()) {
        if (ref.nTile < nFirst || ref.nTile > nLast)
            continue;
        if (const CGameObject* p = m_pGameMap->Object(ref))
            selection.insert(p);
    }
    CMapRenderer renderer(*m_pGameMap, ImageStore());
    CMapRenderer::SOptions options{m_bShowTileBoundaries, m_bShowTileNumbers};
    options.nGridStep = bAsShown ? m_grid.Step() : 0;
    renderer.SetOptions(options);
    renderer.SetSelection(&selection);
    renderer.SetBand(m_bShowBand, m_ptAnchor, m_ptCurrent);
    if (bAsShown)
        renderer.SetKinds(Document().Kinds().Hidden(), Document().Kinds().Locked());
    renderer.Draw(painter, rcArea, nRight);
}

void CQuarvexEditorView::UpdatePaletteInfo()
{
    if (!m_dlgPalette)
        return;
    if (SelectedRefs().empty()) {
        m_dlgPalette->SetObjectInfo({}, {}, {}, {});
        return;
    }
    const CGameObject* pObject = m_pGameMap->Object(SelectedRefs().front());
    if (!pObject)
        return;
    const CGameObject& o = *pObject;
    CMapUtility util;
    QString name = ObjectName(o);
    if (SelectedRefs().size() > 1)
        name += QString(" (1 of %1 selected)").arg(SelectedRefs().size());
    m_dlgPalette->SetObjectInfo(name, CMapRenderer::TileLabel(o.m_nTile), QString("Tile X: %1").arg(util.GetTileX(o)),
                                QString("Tile Y: %1").arg(util.GetTileY(o)));
}

QString CQuarvexEditorView::ObjectName(const CGameObject& o) const
{
    return CChangeWords::Name(ImageStore(), o);
}

void CQuarvexEditorView::PrintMap(QPrinter& printer)
{
    QPainter painter(&printer);
    const CMapRenderer::SPrintLayout layout =
        CMapRenderer::PrintLayout(m_pGameMap->m_nTileCount, painter.viewport().size());
    for (int nPage = 0; nPage < layout.nPages; ++nPage) {
        if (nPage > 0)
            printer.newPage();
        PrintPage(painter, layout, nPage);
    }
    painter.end();
    UpdatePaletteInfo();
}

void CQuarvexEditorView::PrintPage(QPainter& painter, const CMapRenderer::SPrintLayout& layout, int nPage) const
{
    const int nFirst = nPage * layout.nTilesPerPage;
    const int nCount = std::min(layout.nTilesPerPage, m_pGameMap->m_nTileCount - nFirst);
    // Labels the size they have on screen, relative to the tiles.
    QFont labels = font();
    labels.setPixelSize(QFontInfo(font()).pixelSize());
    painter.save();
    painter.setFont(labels);
    painter.scale(layout.dScale, layout.dScale);
    painter.translate(0, -nFirst * CGameMap::kTileHeight);
    // Only the page's own tiles: the next page starts with the next tile, never with part of one.
    DrawMap(painter,
            QRect(0, nFirst * CGameMap::kTileHeight, CGameMap::kTileWidth, std::max(0, nCount) * CGameMap::kTileHeight),
            CGameMap::kTileWidth, false);
    painter.restore();
}

void CQuarvexEditorView::OnFilePrint()
{
    // The pages are shown first; the preview's own button prints them.
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dlg(&printer, m_pOwner);
    connect(&dlg, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintMap(*p); });
    dlg.exec();
}

void CQuarvexEditorView::OnSetBackgroundTile()
{
    if (!m_dlgSetBackground)
        return;
    // It opens on this map's background.
    const auto& files = m_dlgSetBackground->m_vecBackgroundFiles;
    const auto it = std::find(files.begin(), files.end(), m_pGameMap->m_strBackgroundName);
    if (it != files.end())
        m_dlgSetBackground->m_cbBackground->setCurrentIndex(static_cast<int>(it - files.begin()));
    m_dlgSetBackground->showNormal();
}

void CQuarvexEditorView::ApplyBackground(const std::string& strFileName)
{
    // A picture that does not load leaves the map without one: its tiles show black.
    CGameMap background;
    CMapUtility().SetBackground(background, strFileName, m_strImageRoot, ImageStore());
    m_pDocument->SetBackground(background.m_strBackgroundName, background.m_strBackgroundPath,
                               background.m_bmpBackground);
}

const CImageStore& CQuarvexEditorView::ImageStore() const
{
    // Lent to the document when the palette is made: one answer for the view, the docks and Paste.
    return m_pDocument->Pictures();
}

void CQuarvexEditorView::Toggle(bool& bFlag, int nCommand)
{
    bFlag = !bFlag;
    emit CheckMark(nCommand, bFlag);
    Invalidate();
}

void CQuarvexEditorView::OnShowTileBoundaries()
{
    Toggle(m_bShowTileBoundaries, CommandIds::kShowTileBoundaries);
}

void CQuarvexEditorView::OnShowTileNumbers()
{
    Toggle(m_bShowTileNumbers, CommandIds::kShowTileNumbers);
}

void CQuarvexEditorView::SetGridStep(int nStep)
{
    m_grid = CGridSnap(nStep);
    ShowPosition();
    Invalidate();
}

// ---- Editing with the mouse and the keyboard -------------------------------------------------

bool CQuarvexEditorView::IsModified() const
{
    return m_pDocument->IsModified();
}

void CQuarvexEditorView::SetModified(bool bModified)
{
    m_pDocument->SetModified(bModified);
}

CTilePaletteDialog* CQuarvexEditorView::Palette() const
{
    return m_dlgPalette;
}

CSetBackgroundTileDialog* CQuarvexEditorView::SetBackgroundDialog() const
{
    return m_dlgSetBackground;
}

CSelection& CQuarvexEditorView::Selection() const
{
    return m_pDocument->Selection();
}

const std::vector<CObjectRef>& CQuarvexEditorView::SelectedRefs() const
{
    return m_pDocument->Selection().Refs();
}

bool CQuarvexEditorView::IsSelected(CObjectRef ref) const
{
    return m_pDocument->Selection().Contains(ref);
}

void CQuarvexEditorView::SelectObjects(const std::vector<const CGameObject*>& objects)
{
    std::vector<CObjectRef> refs;
    for (const CGameObject* p : objects) {
        if (const CObjectRef ref = m_pGameMap->RefOf(p); ref.IsValid())
            refs.push_back(ref);
    }
    m_pDocument->Selection().Set(std::move(refs));
    Invalidate();
}

std::vector<CGameObject*> CQuarvexEditorView::SelectedObjects() const
{
    std::vector<CGameObject*> objects;
    objects.reserve(SelectedRefs().size());
    for (CObjectRef ref : SelectedRefs()) {
        if (CGameObject* p = m_pGameMap->Object(ref))
            objects.push_back(p);
    }
    return objects;
}

void CQuarvexEditorView::ClampSelection()
{
    m_pDocument->MoveObjects(SelectedRefs(), QPoint(0, 0));
}

void CQuarvexEditorView::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonDown(pEvent->position().toPoint(), pEvent->modifiers());
    pEvent->accept();
}

void CQuarvexEditorView::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    // A pointer that only passes over the map changes nothing but the position shown.
    if (pEvent->buttons() != Qt::NoButton || m_bLButtonDown)
        OnMouseMove(pt, !(pEvent->modifiers() & Qt::ShiftModifier)); // Shift: by single pixels
    m_optPointer = pt;
    ShowPosition();
    pEvent->accept();
}

bool CQuarvexEditorView::viewportEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Leave) {
        m_optPointer.reset();
        ShowPosition();
    }
    if (pEvent->type() == QEvent::ToolTip) {
        const auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        const QString text = ToolTipAt(pHelp->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(pHelp->globalPos(), text, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(pEvent);
}

void CQuarvexEditorView::FollowPointer()
{
    // A window brought forward under a resting pointer hears of the pointer only when it moves.
    // Elsewhere, the view heard the pointer leave, or never had it.
    const QPoint ptGlobal = QCursor::pos();
    if (QApplication::widgetAt(ptGlobal) == viewport())
        m_optPointer = viewport()->mapFromGlobal(ptGlobal);
    ShowPosition();
}

void CQuarvexEditorView::ShowPosition()
{
    // For screen readers, which do not read the status bar as the selection changes.
    const QString selection = SelectionText();
    const QString description = selection.isEmpty() ? QString("No objects selected.") : selection;
    if (accessibleDescription() != description)
        setAccessibleDescription(description);
    emit PositionText(StatusText());
}

QString CQuarvexEditorView::StatusText() const
{
    QStringList parts;
    if (m_optPointer) {
        const QPoint p = ClientToMap(*m_optPointer);
        const int nTile = TileIndexAt(p.x(), p.y());
        // With the grid, where an object's corner would go: the grid point nearest the pointer,
        // counted in the tile under it.
        const QPoint at = m_grid.Snap(p, nTile);
        const QString grid = m_grid.IsOn() ? QString(" on the %1-pixel grid").arg(m_grid.Step()) : QString();
        if (p.x() < CGameMap::kTileWidth && nTile < m_pGameMap->m_nTileCount)
            parts << QString("x %1, y %2 (tile %3, y %4)%5")
                         .arg(at.x())
                         .arg(at.y())
                         .arg(nTile)
                         .arg(at.y() - nTile * CGameMap::kTileHeight)
                         .arg(grid);
    }
    if (m_bShowBand)
        parts << QString("band %1 x %2")
                     .arg(std::abs(m_ptCurrent.x() - m_ptAnchor.x()))
                     .arg(std::abs(m_ptCurrent.y() - m_ptAnchor.y()));
    if (!SelectedRefs().empty())
        parts << SelectionText();
    return parts.join("    ");
}

QString CQuarvexEditorView::SelectionText() const
{
    return CChangeWords::Selection(Document());
}

void CQuarvexEditorView::OnSelectionMoved()
{
    if (!SelectedRefs().empty())
        ShowPosition();
}

QString CQuarvexEditorView::ToolTipAt(const QPoint& ptClient) const
{
    const QPoint p = ClientToMap(ptClient);
    const CKindStates& kinds = Document().Kinds();
    const CObjectRef ref =
        m_pGameMap->RefAtOrReaching(p.x(), p.y(), CMapRenderer::kOverhangTiles,
                                    [&kinds](const CGameObject& o) { return kinds.IsShown(o.m_cType); });
    const CGameObject* pObject = ref.IsValid() ? m_pGameMap->Object(ref) : nullptr;
    if (!pObject)
        return {};
    const CGameObject& o = *pObject;
    QString label = ImageStore().GetLabel(o.m_nImageIndex);
    if (label.isEmpty())
        label = QString::fromLocal8Bit(o.m_strImagePath.str()) + " (not in the picture set)";
    return QString("%1\n%2.%3 at x %4, y %5 of tile %6\nflag %7")
        .arg(label, QString(QChar::fromLatin1(o.m_cType)))
        .arg(o.m_nSubtype)
        .arg(o.m_nX)
        .arg(CMapUtility().GetTileY(o))
        .arg(o.m_nTile)
        .arg(o.m_nFlag);
}

void CQuarvexEditorView::mouseReleaseEvent(QMouseEvent* pEvent)
{
    // Qt delivers the release of a press that began here even when the pointer has left the
    // view, so a gesture always ends with its own button.
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonUp();
    m_optPointer = pEvent->position().toPoint();
    ShowPosition(); // the band is gone
    pEvent->accept();
}

void CQuarvexEditorView::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonDblClk(pt);
    else if (pEvent->button() == Qt::RightButton)
        OnRButtonDblClk(pt);
    pEvent->accept();
}

bool CQuarvexEditorView::focusNextPrevChild(bool bNext)
{
    // The map window holds the view alone, and Qt keeps Tab within it: Tab leaves for the main
    // window's next control instead, skipping the other map windows, as it leaves any control.
    QWidget* pArea = parentWidget();
    while (pArea && !qobject_cast<QMdiArea*>(pArea))
        pArea = pArea->parentWidget();
    for (QWidget* p = bNext ? nextInFocusChain() : previousInFocusChain(); p && p != this;
         p = bNext ? p->nextInFocusChain() : p->previousInFocusChain()) {
        const bool bTakesTab = (p->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        if (bTakesTab && p->isVisible() && p->isEnabled() && !p->focusProxy() && p->window() == window() &&
            !(pArea && pArea->isAncestorOf(p))) {
            p->setFocus(bNext ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void CQuarvexEditorView::keyPressEvent(QKeyEvent* pEvent)
{
    // Every key is taken: one the table does not name still ends a mouse move's step.
    const CViewKeys::SKey* pKey = CViewKeys::Find(pEvent->key(), pEvent->modifiers());
    if (!pKey || !ScrollByKey(pKey->eAction))
        OnKeyDown(pKey);
    pEvent->accept();
}

bool CQuarvexEditorView::ScrollByKey(CViewKeys::EAction eAction)
{
    QScrollBar* pBar = verticalScrollBar();
    const int nPage = std::max(kLineStepY, viewport()->height() - kLineStepY);
    switch (eAction) {
    case CViewKeys::EAction::ScrollPageUp: pBar->setValue(pBar->value() - nPage); break;
    case CViewKeys::EAction::ScrollPageDown: pBar->setValue(pBar->value() + nPage); break;
    case CViewKeys::EAction::ScrollToTop: pBar->setValue(pBar->minimum()); break;
    case CViewKeys::EAction::ScrollToBottom: pBar->setValue(pBar->maximum()); break;
    default: return false;
    }
    return true;
}

void CQuarvexEditorView::OnLButtonDown(const QPoint& ptClient, Qt::KeyboardModifiers modifiers)
{
    const QPoint p = ClientToMap(ptClient);
    // Where a plain click replaces the selection, Shift and Ctrl keep it and add to it.
    const bool bAdding = m_bPlainClickReplaces && (modifiers & (Qt::ShiftModifier | Qt::ControlModifier));
    m_bBandAdds = bAdding;
    m_ptAnchor = m_ptCurrent = p;
    m_bLButtonDown = true;
    m_bDragging = true;
    if (const CObjectRef ref = PickAt(p); ref.IsValid()) {
        m_bBandSelect = false;
        std::vector<CObjectRef> refs = SelectedRefs();
        if (IsSelected(ref) && m_bPlainClickReplaces && (modifiers & Qt::ControlModifier)) {
            // Ctrl+click takes a selected object out again; what stays selected is not dragged.
            std::erase(refs, ref);
            m_pDocument->Selection().Set(std::move(refs));
            m_bDragging = false;
            Invalidate();
            return;
        }
        // A plain click on a selected object keeps the selection, so that a drag moves all of it.
        if (!IsSelected(ref) && m_bPlainClickReplaces && !bAdding)
            refs.clear();
        // Pulls back what was placed overhanging: the first move of this press's drag, whose
        // moves all make one step.
        m_nDragGesture = ++m_nLastGesture;
        m_pDocument->MoveObjects(refs, QPoint(0, 0), m_nDragGesture);
        if (!IsSelected(ref))
            refs.push_back(ref);
        m_refPressed = ref;
        if (const CGameObject* pPressed = m_pGameMap->Object(ref))
            m_ptGrab = p - QPoint(pPressed->m_nX, pPressed->m_nY);
        // A click adds to what is selected; it never empties the selection first, unless the
        // designer chose that a plain click replaces it.
        m_pDocument->Selection().Set(std::move(refs));
    } else {
        m_bBandSelect = true;
    }
    Invalidate();
}

void CQuarvexEditorView::OnMouseMove(const QPoint& ptClient, bool bSnap)
{
    const QPoint p = ClientToMap(ptClient);
    if (m_bDragging && !m_bBandSelect) {
        if (SelectedRefs().empty())
            return;
        // Each move adds the pointer's movement since the last one, so an object held at a
        // tile's edge follows at once when the pointer turns back.
        const QPoint d = bSnap && m_grid.IsOn() ? SnappedDragMove(p) : p - m_ptCurrent;
        m_pDocument->MoveObjects(SelectedRefs(), d, m_nDragGesture);
        m_ptCurrent = p;
    }
    if (m_bLButtonDown && m_bBandSelect) {
        m_ptCurrent = p;
        m_bShowBand = true;
    }
    Invalidate();
}

QPoint CQuarvexEditorView::SnappedDragMove(const QPoint& ptMap) const
{
    // The pressed object's corner goes where the pointer holds it, snapped; the others keep
    // their places around it. Measured from where it is, so it too follows at once from an edge.
    const CGameObject* pPressed = m_pGameMap->Object(m_refPressed);
    if (!pPressed)
        return ptMap - m_ptCurrent;
    const QPoint at(pPressed->m_nX, pPressed->m_nY);
    return m_grid.Snap(ptMap - m_ptGrab, pPressed->m_nTile) - at;
}

void CQuarvexEditorView::OnLButtonUp()
{
    if (m_bShowBand) {
        SelectBand();
        m_bShowBand = false;
        emit StatusMessage(CChangeWords::Selected(SelectedRefs().size()));
    } else if (m_bBandSelect && !m_bBandAdds) {
        m_pDocument->Selection().Clear(); // a click on empty space
    } else if (!m_bBandSelect && m_bDragging && m_ptCurrent != m_ptAnchor && !SelectedRefs().empty()) {
        // A drag is told where it ended, not each step of the way.
        emit StatusMessage(CChangeWords::Moved(Document()));
    }
    m_bDragging = false;
    m_ptAnchor = QPoint(0, 0);
    m_bLButtonDown = false;
    Invalidate();
}

CObjectRef CQuarvexEditorView::PickAt(const QPoint& p) const
{
    const CKindStates& kinds = Document().Kinds();
    if (kinds.AllPickable())
        return m_pGameMap->RefAtOrReaching(p.x(), p.y(), CMapRenderer::kOverhangTiles);
    return m_pGameMap->RefAtOrReaching(p.x(), p.y(), CMapRenderer::kOverhangTiles,
                                       [&kinds](const CGameObject& o) { return kinds.IsPickable(o); });
}

void CQuarvexEditorView::SelectBand()
{
    const QRect band(QPoint(std::min(m_ptAnchor.x(), m_ptCurrent.x()), std::min(m_ptAnchor.y(), m_ptCurrent.y())),
                     QPoint(std::max(m_ptAnchor.x(), m_ptCurrent.x()), std::max(m_ptAnchor.y(), m_ptCurrent.y())));
    // A band of zero width or height selects nothing. Objects of the tiles around the band that
    // overhang into it count too: they are drawn there.
    std::vector<CObjectRef> refs = m_pGameMap->RefsOverlapping(band, CMapRenderer::kOverhangTiles);
    if (m_bBandAdds) {
        std::vector<CObjectRef> added = SelectedRefs();
        for (CObjectRef ref : refs) {
            if (!IsSelected(ref))
                added.push_back(ref);
        }
        refs = std::move(added);
    }
    m_pDocument->Selection().Set(std::move(refs));
}

void CQuarvexEditorView::OnLButtonDblClk(const QPoint& ptClient)
{
    const QPoint p = ClientToMap(ptClient);
    m_pDocument->Selection().Clear();
    if (const CObjectRef ref = PickAt(p); ref.IsValid()) {
        m_pDocument->Selection().Set({ref});
        OnObjectProperties();
    }
    Invalidate();
}

void CQuarvexEditorView::OnRButtonDblClk(const QPoint& ptClient)
{
    PlaceItemAt(ClientToMap(ptClient));
}

void CQuarvexEditorView::PlaceCurrentItem()
{
    std::optional<QPoint> p = PointerOnMap();
    if (!p) {
        // The middle of the part of the map in sight.
        const QRect map(0, 0, CGameMap::kTileWidth, m_pGameMap->MapHeight());
        const QRect sight = QRect(ScrollPosition(), viewport()->size()) & map;
        if (sight.isEmpty())
            return;
        p = sight.center();
    }
    // Without a pointer to say where, the place is the editor's choice: whole within its tile.
    if (const CObjectRef ref = PlaceItemAt(*p, !PointerOnMap()); ref.IsValid()) {
        // Selected, so that the keys that move and edit objects go on with it.
        m_pDocument->Selection().Set({ref});
        m_pDocument->RequestShow(ref, CQuarvexEditorDoc::EShow::Reveal);
    }
}

std::optional<QPoint> CQuarvexEditorView::PointerOnMap() const
{
    const QPoint ptPointer = viewport()->mapFromGlobal(QCursor::pos());
    if (!viewport()->rect().contains(ptPointer) || !underMouse())
        return std::nullopt;
    const QPoint p = ClientToMap(ptPointer);
    if (p.x() >= CGameMap::kTileWidth || p.y() >= m_pGameMap->MapHeight())
        return std::nullopt;
    return p;
}

void CQuarvexEditorView::SelectNextObject(bool bBackwards)
{
    const CKindStates& kinds = Document().Kinds();
    const CObjectRef from = SelectedRefs().empty() ? CObjectRef() : SelectedRefs().front();
    const CObjectRef ref =
        m_pGameMap->NextRef(from, bBackwards, [&kinds](const CGameObject& o) { return kinds.IsPickable(o); });
    if (!ref.IsValid())
        return;
    m_pDocument->Selection().Set({ref});
    m_pDocument->RequestShow(ref, CQuarvexEditorDoc::EShow::Reveal);
    emit StatusMessage(SelectionText() + ".");
}

CObjectRef CQuarvexEditorView::PlaceItemAt(const QPoint& p, bool bHeld)
{
    CTileList* pList = m_pGameMap->TileList(TileIndexAt(p.x(), p.y()));
    if (!pList || !m_dlgPalette || !m_dlgPalette->HasCurrentItem())
        return {}; // below the last tile, or nothing to place
    CGameObject o = CObjectPictures(m_dlgPalette->m_imageStore).NewObject(m_dlgPalette->m_nCurrentObject);
    o.m_nTile = TileIndexAt(p.x(), p.y());
    // Centred on the pointer, its corner then on the grid of its tile; not clamped.
    const QPoint at = m_grid.Snap(p - QPoint(o.m_nWidth / 2, o.m_nHeight / 2), o.m_nTile);
    o.m_nX = at.x();
    o.m_nY = at.y();
    if (bHeld)
        CObjectPlacement::Clamp(o);
    m_pDocument->PlaceObject(o);
    // Added at the end of its tile's list.
    const CObjectRef ref{o.m_nTile, static_cast<int>(pList->size()) - 1};
    if (!Document().Kinds().IsShown(o.m_cType))
        emit StatusMessage("Placed, but not shown: " + Document().Kinds().WhyNotPickable(o.m_cType));
    else
        emit StatusMessage(CChangeWords::Done(Document(), {ref}, "placed"));
    Invalidate();
    return ref;
}

void CQuarvexEditorView::OnKeyDown(const CViewKeys::SKey* pKey)
{
    using EAction = CViewKeys::EAction;
    switch (pKey ? pKey->eAction : EAction::ScrollPageUp) { // the scrolling keys never come here
    case EAction::Delete:
        if (!SelectedRefs().empty()) {
            emit StatusMessage(CChangeWords::Done(Document(), SelectedRefs(), "deleted"));
            m_pDocument->DeleteObjects(SelectedRefs());
        }
        break;
    case EAction::SelectNext:
    case EAction::SelectPrevious: SelectNextObject(pKey->eAction == EAction::SelectPrevious); break;
    case EAction::PlaceItem: PlaceCurrentItem(); break;
    case EAction::Properties: OnObjectProperties(); break;
    case EAction::Nudge:
    case EAction::NudgePixel:
        // A key during a drag: what the mouse moved so far is a step of its own, and the rest of
        // the drag another (a nudge between them is not a move of the drag's).
        if (const QPoint step = NudgeMove(*pKey); !step.isNull() && !SelectedRefs().empty()) {
            m_pDocument->MoveObjects(SelectedRefs(), step, CMoveObjectsCommand::kNudges);
            emit StatusMessage(CChangeWords::Moved(Document()));
        }
        break;
    default: break;
    }
    Invalidate();
}

QPoint CQuarvexEditorView::NudgeMove(const CViewKeys::SKey& key) const
{
    // The first selected object to the next grid line, the others by as much.
    const CGameObject* pFirst = SelectedRefs().empty() ? nullptr : m_pGameMap->Object(SelectedRefs().front());
    if (key.eAction == CViewKeys::EAction::NudgePixel || !pFirst)
        return key.ptStep;
    const QPoint at(pFirst->m_nX, pFirst->m_nY);
    return m_grid.Next(at, pFirst->m_nTile, key.ptStep) - at;
}

// ---- View commands ---------------------------------------------------------------------------

void CQuarvexEditorView::OnObjectProperties()
{
    if (SelectedRefs().empty())
        return;
    // Every selected object, as copies: the dialog edits them on OK, and the map changes only
    // through the one step that OK pushes.
    const std::vector<CObjectRef> refs = SelectedRefs();
    std::vector<CGameObject> copies;
    for (const CGameObject* p : SelectedObjects())
        copies.push_back(*p);
    std::vector<CGameObject*> edited;
    for (CGameObject& o : copies)
        edited.push_back(&o);
    CGameObjectPropertiesDialog dlg(m_pOwner);
    dlg.SetObjects(edited);
    if (dlg.exec() == QDialog::Accepted)
        m_pDocument->SetObjects(refs, copies);
    Invalidate();
}

void CQuarvexEditorView::OnGoToTile()
{
    CGoToTileDlg dlg(m_pOwner);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // Tile n's top edge to the top of the window, as far as the scroll range allows.
    const std::int64_t y = std::int64_t{dlg.m_nTile} * CGameMap::kTileHeight;
    ScrollToPosition({0, static_cast<int>(std::clamp<std::int64_t>(y, 0, std::numeric_limits<int>::max()))});
}

void CQuarvexEditorView::OnCopyObjects()
{
    m_vecClipboard.clear();
    for (const CGameObject* p : SelectedObjects())
        m_vecClipboard.push_back(*p);
    Invalidate();
}

void CQuarvexEditorView::OnPasteObjects()
{
    if (!m_vecClipboard.empty()) {
        for (CGameObject& c : m_vecClipboard) {
            // The clipboard copies move with every paste: each paste lands 20 pixels further.
            c.m_nX = CObjectPlacement::SaturatedAdd(c.m_nX, 20);
            c.m_nY = CObjectPlacement::SaturatedAdd(c.m_nY, 20);
        }
        // Copies from a map that had more tiles are left out.
        m_pDocument->Selection().Set(m_pDocument->PasteObjects(m_vecClipboard));
    }
    Invalidate();
}

QPoint CQuarvexEditorView::PastePoint() const
{
    // At the pointer when it is over the map, else just inside the top-left of what is in sight.
    const QPoint ptPointer = viewport()->mapFromGlobal(QCursor::pos());
    const QPoint p = viewport()->rect().contains(ptPointer) && underMouse() ? ClientToMap(ptPointer)
                                                                            : ScrollPosition() + QPoint(20, 20);
    return m_grid.Snap(p, TileIndexAt(p.x(), p.y()));
}

bool CQuarvexEditorView::MayDiscardMap()
{
    if (!IsModified())
        return true;
    // With several maps open, the question says which one it means.
    const QString title = parentWidget() ? parentWidget()->windowTitle().remove("[*]") : QString();
    switch (CMessageBox::Ask(m_pOwner, "Save changes to the game map?", "QuarvexEditor",
                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                             {{QMessageBox::Save, "&Save"}, {QMessageBox::Discard, "&Discard"}}, title,
                             QMessageBox::Save, QMessageBox::Cancel)) {
    case QMessageBox::Save: return OnSaveGameMap();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

void CQuarvexEditorView::OnOpenGameMap()
{
    if (!MayDiscardMap())
        return;
    const QString file = CFileDialogs::AskMapFile(m_pOwner, CFileDialogs::EKind::Open,
                                                  CFileDialogs::StartFolder(m_pDocument->GetPathName(), m_dirGame));
    if (file.isEmpty())
        return;
    // One window for one file: two would each save over the other's work.
    const QString path = QFileInfo(file).absoluteFilePath();
    if (path != m_pDocument->GetPathName() && m_fileOwner && m_fileOwner(path)) {
        CMessageBox::Show(m_pOwner, QFileInfo(path).fileName() + " is open in another window already.", "Open Game Map",
                          CMessageBox::EIcon::Warning);
        return;
    }
    // A read that succeeds makes the window stand for the file, under its name.
    if (const CFileResult result = LoadMap(file); result.IsFailed())
        CMessageBox::Show(m_pOwner, result.Why(), "Error", CMessageBox::EIcon::Warning);
}

bool CQuarvexEditorView::OnSaveGameMap()
{
    const QString file = m_pDocument->GetPathName();
    return file.isEmpty() ? OnSaveAs() : SaveMapTo(file);
}

bool CQuarvexEditorView::OnSaveAs()
{
    // A map without a file is offered under its name, in the folder last used.
    QString start = CFileDialogs::SaveStart(m_pDocument->GetPathName(), m_pDocument->Title(), m_dirGame);
    while (true) {
        const QString file = CFileDialogs::AskMapFile(m_pOwner, CFileDialogs::EKind::Save, start);
        if (file.isEmpty())
            return false;
        if (MayTake(file))
            return SaveMapTo(file);
        start = file; // "No": the designer chooses again
    }
}

bool CQuarvexEditorView::MayTake(const QString& strFile)
{
    const QString path = QFileInfo(strFile).absoluteFilePath();
    if (path == m_pDocument->GetPathName())
        return true; // its own file: Save's own question, if any, follows
    const QString name = QFileInfo(path).fileName();
    // Every answer but Replace keeps the file that is there.
    if (CQuarvexEditorDoc* pOther = m_fileOwner ? m_fileOwner(path) : nullptr) {
        if (CMessageBox::Ask(m_pOwner, name + " is open in another window.\nDo you want to replace it?", "Save As",
                             QMessageBox::Yes | QMessageBox::No, {{QMessageBox::Yes, "&Replace"}},
                             "The other window keeps its map, as unsaved changes.", QMessageBox::No,
                             QMessageBox::No) != QMessageBox::Yes)
            return false;
        pOther->ReleaseFile(); // before the write, which it would otherwise take for its own file's change
        return true;
    }
    return !QFileInfo::exists(path) ||
           CMessageBox::Ask(m_pOwner, name + " already exists.\nDo you want to replace it?", "Save As",
                            QMessageBox::Yes | QMessageBox::No, {{QMessageBox::Yes, "&Replace"}}, {}, QMessageBox::No,
                            QMessageBox::No) == QMessageBox::Yes;
}

bool CQuarvexEditorView::MayOverwrite(const QString& strFile)
{
    // Another program's work is never overwritten unasked, whether or not its change was noticed.
    const bool bOwnFile = QFileInfo(strFile).absoluteFilePath() == m_pDocument->GetPathName();
    if (!bOwnFile || !QFileInfo::exists(strFile) || !m_pDocument->FileChangedOnDisk())
        return true;
    return CMessageBox::Ask(m_pOwner, "The map file has changed on disk since it was opened. Overwrite it?",
                            "QuarvexEditor", QMessageBox::Save | QMessageBox::Cancel,
                            {{QMessageBox::Save, "&Overwrite"}}, QFileInfo(strFile).fileName(), QMessageBox::Cancel,
                            QMessageBox::Cancel) == QMessageBox::Save;
}

bool CQuarvexEditorView::SaveMapTo(const QString& strFile)
{
    if (!MayOverwrite(strFile))
        return false;
    // A long save shows how far it is; it cannot be stopped half way, so it offers no Cancel.
    const auto pProgress = NewProgress("Saving " + QFileInfo(strFile).fileName() + "...", QString());
    const CFileResult result =
        m_pDocument->SaveTo(strFile, [&pProgress](int nPermille) { pProgress->setValue(nPermille); });
    pProgress->reset();
    if (result.IsFailed())
        CMessageBox::Show(m_pOwner, result.Why(), "Error", CMessageBox::EIcon::Warning);
    return result.IsDone();
}
