// One step of a drag on the real view: a mouse move of a 20-object selection, handled and painted.
// Its cost must not grow with the map: compare 10,000 objects with 1,000,000.
#include "CBenchGame.h"
#include "document/CAutosaver.h"
#include "document/CQuarvexEditorDoc.h"
#include "mapfile/CMapTextWriter.h"
#include "view/CQuarvexEditorView.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <malloc.h>

namespace {

void SendMouse(CQuarvexEditorView& view, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), view.viewport()->mapToGlobal(QPointF(at)), button, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
}

// nGridStep: the grid the drag snaps to, 0 for none; each move goes one step, so that it moves.
void DragSteps(benchmark::State& state, int nGridStep)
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
    view.SetGridStep(nGridStep);
    view.show();
    QApplication::processEvents(); // the size and the scroll range take effect
    const int nTile = view.GameMap()->m_nTileCount / 2;
    view.ScrollToPosition({0, nTile * CGameMap::kTileHeight});
    // 20 objects of the two or three tiles on screen.
    std::vector<const CGameObject*> selection;
    for (int t = nTile; selection.size() < 20; ++t) {
        for (const CGameObject& o : view.GameMap()->m_vecTiles[static_cast<size_t>(t)])
            selection.push_back(&o);
    }
    selection.resize(20);
    view.SelectObjects(selection);
    const CGameObject& first = *selection.front();
    QPoint at = QPoint(first.m_nX + first.m_nWidth / 2, first.m_nY + first.m_nHeight / 2) - view.ScrollPosition();
    SendMouse(view, QEvent::MouseButtonPress, at);
    if (!view.IsDraggingObjects()) {
        state.SkipWithError("the press did not start a drag");
        return;
    }
    const int nX = first.m_nX;
    int nStep = std::max(1, nGridStep);
    for (auto _ : state) {
        at.rx() += nStep;
        nStep = -nStep; // back and forth, so that nothing reaches an edge
        SendMouse(view, QEvent::MouseMove, at);
        view.viewport()->repaint();
    }
    SendMouse(view, QEvent::MouseButtonRelease, at);
    if (view.GameMap()->Object(view.Selection().Refs().front())->m_nX == nX && state.iterations() % 2)
        state.SkipWithError("the selection did not move");
}

void BM_DragStep(benchmark::State& state)
{
    DragSteps(state, 0);
}
BENCHMARK(BM_DragStep)->ArgName("objects")->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A drag of 500 moves, each pushed and merged into the drag's one step: a step must cost the same
// at the first move and the 500th, on a small map and a large one.
void BM_Drag500(benchmark::State& state)
{
    BM_DragStep(state);
}
BENCHMARK(BM_Drag500)->ArgName("objects")->Arg(10000)->Arg(1000000)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The same step on the 10-pixel grid: the pressed object snaps, the others follow. Flat from
// 10,000 objects to 1,000,000 as well.
void BM_DragStepGrid(benchmark::State& state)
{
    DragSteps(state, 10);
}
BENCHMARK(BM_DragStepGrid)->ArgName("objects")->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

size_t HeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// One step of the history: a 20-object move pushed, undone and redone. Its memory and its time
// must not grow with the map.
void BM_UndoMoveStep(benchmark::State& state)
{
    CQuarvexEditorDoc doc;
    doc.ReplaceMap(CBenchGame::Get().MakeMap(static_cast<int>(state.range(0))));
    const int nTile = doc.Map().m_nTileCount / 2;
    std::vector<CObjectRef> refs;
    for (int i = 0; i < 20; ++i)
        refs.push_back({nTile + i / CBenchGame::kObjectsPerTile, i % CBenchGame::kObjectsPerTile});
    int nStep = 1;
    const auto step = [&doc, &refs, &nStep] {
        doc.MoveObjects(refs, QPoint(nStep, 0));
        nStep = -nStep; // back and forth, so that nothing reaches an edge
        doc.UndoStack().undo();
        doc.UndoStack().redo();
    };
    // The history's memory is measured apart: asking the heap walks its free lists, which takes
    // longer on a larger heap and would be timed with the step.
    constexpr int kMeasured = 100;
    const size_t nHeap = HeapBytes();
    for (int i = 0; i < kMeasured; ++i)
        step();
    state.counters["bytes_per_step"] = static_cast<double>(HeapBytes() - nHeap) / kMeasured;
    for (auto _ : state)
        step();
}
BENCHMARK(BM_UndoMoveStep)->ArgName("objects")->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The autosave's work on the GUI thread, in the pieces it runs between other events: beginning
// the text, then each slice of tiles. Each must stay below a frame (16 ms) on any map.
void BM_AutosaveBegin(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CMapTextWriter writer;
        std::string error;
        benchmark::DoNotOptimize(writer.Begin(*pMap, error));
    }
}
BENCHMARK(BM_AutosaveBegin)->ArgName("objects")->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_AutosaveSlice(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(static_cast<int>(state.range(0)));
    const int nTiles = CAutosaver::kSliceObjects / CBenchGame::kObjectsPerTile;
    CMapTextWriter writer;
    std::string error;
    writer.Begin(*pMap, error);
    int nNext = 0;
    for (auto _ : state) {
        if (nNext + nTiles > pMap->m_nTileCount) {
            state.PauseTiming();
            writer.Finish();
            writer.Begin(*pMap, error);
            nNext = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(writer.AddTiles(*pMap, nNext, nNext + nTiles, error));
        nNext += nTiles;
    }
}
BENCHMARK(BM_AutosaveSlice)->ArgName("objects")->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
