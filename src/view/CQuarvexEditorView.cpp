#include "CQuarvexEditorView.h"

#include "CMapRenderer.h"
#include "app/CMessageBox.h"
#include "dialogs/CNewMapDialog.h"
#include "dialogs/CSetBackgroundTileDialog.h"
#include "dialogs/CTilePaletteDialog.h"
#include "mapfile/CMapReadReport.h"
#include "model/CMapUtility.h"
#include "resources/CommandIds.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>

#include <cmath>
#include <unordered_set>

CQuarvexEditorView::CQuarvexEditorView(CQuarvexEditorDoc* pDocument, const QDir& dirGame, QWidget* pOwner)
    : m_pGameMap(std::make_unique<CGameMap>()), m_pDocument(pDocument), m_dirGame(dirGame), m_pOwner(pOwner),
      m_emptyStore(dirGame)
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent); // every pixel is painted
    verticalScrollBar()->setSingleStep(kLineStepY);
    verticalScrollBar()->setPageStep(kPageStepY);
    horizontalScrollBar()->setSingleStep(kStepX);
    horizontalScrollBar()->setPageStep(kStepX);
    UpdateScrollSizes();
}

CQuarvexEditorView::~CQuarvexEditorView()
{
    // The tool windows are the main window's top-level children but live only as long as this view.
    delete m_dlgPalette.data();
    delete m_dlgSetBackground.data();
}

void CQuarvexEditorView::BuildMapFromNewMapDialog()
{
    CNewMapDialog dlg(m_dirGame, m_pOwner);
    auto pMap = std::make_unique<CGameMap>();
    if (dlg.exec() == QDialog::Accepted) {
        pMap->m_strName = dlg.m_strMapName;
        pMap->m_nCodeKeyTileA = dlg.m_nCodeKeyTileA;
        pMap->m_nCodeKeyTileB = dlg.m_nCodeKeyTileB;
        pMap->m_nCodeKeyTileC = dlg.m_nCodeKeyTileC;
        // With no background pictures there is nothing to choose; the map then has none.
        const int i = dlg.m_nBackgroundIndex;
        if (i >= 0 && i < static_cast<int>(dlg.m_vecBackgroundFiles.size()))
            SetBackground(*pMap, dlg.m_vecBackgroundFiles[static_cast<size_t>(i)]);
        // Negative counts give no tiles; the height must fit a signed 32-bit coordinate.
        pMap->SetTileCount(dlg.m_nTileCount);
    }
    SetMap(std::move(pMap));
}

bool CQuarvexEditorView::CreateToolWindows(QString* pError)
{
    if (!m_dlgPalette) {
        m_dlgPalette = new CTilePaletteDialog(m_dirGame, m_pOwner);
        if (!m_dlgPalette->Initialise(pError))
            return false;
    }
    if (m_bShowPalette && !m_dlgPalette->isVisible())
        m_dlgPalette->show();
    if (!m_dlgSetBackground) {
        m_dlgSetBackground = new CSetBackgroundTileDialog(m_pOwner);
        connect(m_dlgSetBackground, &CSetBackgroundTileDialog::BackgroundChosen, this,
                &CQuarvexEditorView::ApplyBackground);
        m_dlgSetBackground->Initialise(m_dirGame);
    }
    return true;
}

bool CQuarvexEditorView::LoadMap(const QString& strFile, QString* pError)
{
    auto pMap = std::make_unique<CGameMap>();
    CMapReadReport report;
    if (!CMapUtility().ReadMap(*pMap, strFile.toLocal8Bit().toStdString(), m_strImageRoot, ImageStore(), report)) {
        if (pError)
            *pError = QString::fromLocal8Bit(report.ErrorString());
        return false;
    }
    if (!report.m_bBackgroundLoaded)
        CMessageBox::Show(this, "Bitmap load failed.", "Error", CMessageBox::EIcon::None);
    SetMap(std::move(pMap));
    return true;
}

void CQuarvexEditorView::SetMap(std::unique_ptr<CGameMap> pMap)
{
    m_pGameMap = std::move(pMap);
    m_vecSelection.clear();
    ClearGestureState();
    UpdateScrollSizes();
    Invalidate();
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
    emit Changed();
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

QPoint CQuarvexEditorView::ClientToMap(const QPoint& ptClient) const
{
    return ptClient + ScrollPosition();
}

void CQuarvexEditorView::UpdateScrollSizes()
{
    const QSize client = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, CGameMap::kTileWidth - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_pGameMap->MapHeight() - client.height()));
}

void CQuarvexEditorView::resizeEvent(QResizeEvent* pEvent)
{
    QAbstractScrollArea::resizeEvent(pEvent);
    UpdateScrollSizes();
}

void CQuarvexEditorView::scrollContentsBy(int, int)
{
    viewport()->update();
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
        const int nPage = pBar->pageStep();
        const int n = static_cast<int>(std::lround(-d * QApplication::wheelScrollLines() / 120.0));
        // One notch scrolls at most one page, in the wheel's direction.
        const int nStep = n == -1 ? (d > 0 ? -nPage : nPage) : std::clamp(n * pBar->singleStep(), -nPage, nPage);
        pBar->setValue(pBar->value() + nStep);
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
    DrawMap(painter, pEvent->rect().translated(scroll), viewport()->width() + scroll.x());
    painter.end();
    UpdatePaletteInfo();
}

void CQuarvexEditorView::DrawMap(QPainter& painter, const QRect& rcArea, int nRight) const
{
    const std::unordered_set<const CGameObject*> selection(m_vecSelection.begin(), m_vecSelection.end());
    CMapRenderer renderer(*m_pGameMap, ImageStore());
    renderer.SetOptions({m_bShowTileBoundaries, m_bShowTileNumbers});
    renderer.SetSelection(&selection);
    renderer.SetBand(m_bShowBand, m_ptAnchor, m_ptCurrent);
    renderer.Draw(painter, rcArea, nRight);
}

void CQuarvexEditorView::UpdatePaletteInfo()
{
    if (!m_dlgPalette)
        return;
    if (m_vecSelection.empty()) {
        m_dlgPalette->SetObjectInfo({}, {}, {});
        return;
    }
    const CGameObject& o = *m_vecSelection.front();
    CMapUtility util;
    m_dlgPalette->SetObjectInfo(CMapRenderer::TileLabel(o.m_nTile), QString("Tile X: %1").arg(util.GetTileX(o)),
                                QString("Tile Y: %1").arg(util.GetTileY(o)));
}

void CQuarvexEditorView::PrintMap(QPrinter& printer)
{
    QPainter painter(&printer);
    const QRect page(QPoint(0, 0), painter.viewport().size());
    DrawMap(painter, page, page.width());
    painter.end();
    UpdatePaletteInfo();
}

void CQuarvexEditorView::OnFilePrint()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dlg(&printer, m_pOwner);
    if (dlg.exec() == QDialog::Accepted)
        PrintMap(printer);
}

void CQuarvexEditorView::OnSetBackgroundTile()
{
    if (m_dlgSetBackground)
        m_dlgSetBackground->showNormal();
}

void CQuarvexEditorView::SetBackground(CGameMap& map, const std::string& strFileName) const
{
    map.m_strBackgroundName = strFileName;
    map.m_strBackgroundPath = m_strImageRoot + "backgrounds/" + strFileName;
    // A picture that does not load leaves the map without one: its tiles show black.
    map.m_bmpBackground = CImageStore::LoadPicture(ImageStore().ResolvePath(map.m_strBackgroundPath), nullptr);
}

void CQuarvexEditorView::ApplyBackground(const std::string& strFileName)
{
    SetBackground(*m_pGameMap, strFileName);
    Invalidate();
}

const CImageStore& CQuarvexEditorView::ImageStore() const
{
    return m_dlgPalette ? m_dlgPalette->m_imageStore : m_emptyStore;
}

void CQuarvexEditorView::OnShowTileBoundaries()
{
    m_bShowTileBoundaries = !m_bShowTileBoundaries;
    emit CheckMark(CommandIds::kShowTileBoundaries, m_bShowTileBoundaries);
    Invalidate();
}

void CQuarvexEditorView::OnShowTileNumbers()
{
    m_bShowTileNumbers = !m_bShowTileNumbers;
    emit CheckMark(CommandIds::kShowTileNumbers, m_bShowTileNumbers);
    Invalidate();
}

void CQuarvexEditorView::OnShowPalette()
{
    m_bShowPalette = !m_bShowPalette;
    if (m_dlgPalette)
        m_dlgPalette->setVisible(m_bShowPalette);
    emit CheckMark(CommandIds::kShowPalette, m_bShowPalette);
    Invalidate();
}
