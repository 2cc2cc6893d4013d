// One step of a drag on the real view: a mouse move of a 20-object selection, handled and painted.
// Its cost must not grow with the map: compare 10,000 objects with 1,000,000.
#include "CBenchGame.h"
#include "document/CQuarvexEditorDoc.h"
#include "view/CQuarvexEditorView.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

namespace {

void SendMouse(CQuarvexEditorView& view, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), view.viewport()->mapToGlobal(QPointF(at)), button, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
}

void BM_DragStep(benchmark::State& state)
{
    const int nObjects = static_cast<int>(state.range(0));
    QWidget owner;
    CQuarvexEditorDoc document;
    CQuarvexEditorView view(&document, CBenchGame::Get().Dir(), &owner);
    QString error;
    if (!view.CreateToolWindows(&error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    view.SetMap(CBenchGame::Get().MakeMap(nObjects));
    view.resize(1000, 900);
    view.show();
    QApplication::processEvents(); // the size and the scroll range take effect
    const int nTile = view.m_pGameMap->m_nTileCount / 2;
    view.ScrollToPosition({0, nTile * CGameMap::kTileHeight});
    // 20 objects of the two or three tiles on screen.
    std::vector<const CGameObject*> selection;
    for (int t = nTile; selection.size() < 20; ++t) {
        for (const CGameObject& o : view.m_pGameMap->m_vecTiles[static_cast<size_t>(t)])
            selection.push_back(&o);
    }
    selection.resize(20);
    view.SelectObjects(selection);
    const CGameObject& first = *selection.front();
    QPoint at = QPoint(first.m_nX + first.m_nWidth / 2, first.m_nY + first.m_nHeight / 2) - view.ScrollPosition();
    SendMouse(view, QEvent::MouseButtonPress, at);
    if (!view.m_bDragging || view.m_bBandSelect) {
        state.SkipWithError("the press did not start a drag");
        return;
    }
    const int nX = first.m_nX;
    int nStep = 1;
    for (auto _ : state) {
        at.rx() += nStep;
        nStep = -nStep; // back and forth, so that nothing reaches an edge
        SendMouse(view, QEvent::MouseMove, at);
        view.viewport()->repaint();
    }
    SendMouse(view, QEvent::MouseButtonRelease, at);
    if (view.m_pGameMap->Object(view.m_vecSelection.front())->m_nX == nX && state.iterations() % 2)
        state.SkipWithError("the selection did not move");
}
BENCHMARK(BM_DragStep)->ArgName("objects")->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
