// Aligning, distributing and replacing a selection of 100,000 objects, each one step of the
// history, beside the same new places or fields computed and written straight into the objects.
#include "CBenchGame.h"
#include "catalogue/CObjectPictures.h"
#include "catalogue/CObjectReplacement.h"
#include "document/CEditActions.h"
#include "document/CQuarvexEditorDoc.h"
#include "model/CObjectPlacement.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

namespace {

constexpr int kSelected = 100000;

// The edit actions on a document of kSelected objects, all selected, with the game's pictures.
struct SArranger {
    SArranger()
    {
        doc.ReplaceMap(CBenchGame::Get().MakeMap(kSelected));
        doc.SetPictures(&CBenchGame::Get().Store());
        actions.SetDocument(&doc);
        actions.SelectAll();
    }
    CQuarvexEditorDoc doc;
    CEditActions actions;
};

// Each command timed from the selection to its step applied; its undo, which puts the objects
// back for the next, and selecting them all again are not.
void RunCommand(benchmark::State& state, const std::function<void(CEditActions&)>& command)
{
    SArranger a;
    for (auto _ : state) {
        const int nStep = a.doc.UndoStack().index();
        command(a.actions);
        state.PauseTiming();
        if (a.doc.UndoStack().index() == nStep) {
            state.SkipWithError("nothing changed");
            break;
        }
        a.doc.UndoStack().undo();
        a.actions.SelectAll(); // the undo selected only what it moved
        state.ResumeTiming();
    }
}

// A floor over the same map and the same places: what it writes is put back untimed.
void RunFloor(benchmark::State& state, const std::function<void(CGameMap&, const std::vector<CObjectRef>&)>& write)
{
    const auto pMap = CBenchGame::Get().MakeMap(kSelected);
    const std::vector<CObjectRef> refs = pMap->AllRefs();
    const CTileArray kept = pMap->m_vecTiles;
    for (auto _ : state) {
        write(*pMap, refs);
        state.PauseTiming();
        pMap->m_vecTiles = kept;
        state.ResumeTiming();
    }
}

CGameObject& At(CGameMap& map, CObjectRef ref)
{
    return map.m_vecTiles[static_cast<size_t>(ref.nTile)][static_cast<size_t>(ref.nIndex)];
}

void BM_AlignLeft(benchmark::State& state)
{
    RunCommand(state, [](CEditActions& a) { a.Align(CArrangement::EAlign::Left); });
}
BENCHMARK(BM_AlignLeft)->Unit(benchmark::kMillisecond);

// The least x found, then each object put there and held inside its tile.
void BM_AlignLeftFloor(benchmark::State& state)
{
    RunFloor(state, [](CGameMap& map, const std::vector<CObjectRef>& refs) {
        int nLeft = std::numeric_limits<int>::max();
        for (CObjectRef ref : refs)
            nLeft = std::min(nLeft, At(map, ref).m_nX);
        for (CObjectRef ref : refs) {
            CGameObject& o = At(map, ref);
            o.m_nX = nLeft;
            CObjectPlacement::Clamp(o);
        }
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_AlignLeftFloor)->Unit(benchmark::kMillisecond);

void BM_DistributeHorizontally(benchmark::State& state)
{
    RunCommand(state, [](CEditActions& a) { a.Distribute(CArrangement::EAxis::Horizontal); });
}
BENCHMARK(BM_DistributeHorizontally)->Unit(benchmark::kMillisecond);

// The objects' left edges and widths sorted, ties in selection order, the gaps shared out and
// each object written, held inside its tile.
void BM_DistributeHorizontallyFloor(benchmark::State& state)
{
    RunFloor(state, [](CGameMap& map, const std::vector<CObjectRef>& refs) {
        struct SEdge {
            int nX;
            int nWidth;
            std::uint32_t nAt;
        };
        std::vector<SEdge> edges;
        edges.reserve(refs.size());
        for (size_t i = 0; i < refs.size(); ++i) {
            const CGameObject& o = At(map, refs[i]);
            edges.push_back({o.m_nX, o.m_nWidth, static_cast<std::uint32_t>(i)});
        }
        std::sort(edges.begin(), edges.end(),
                  [](const SEdge& a, const SEdge& b) { return a.nX < b.nX || (a.nX == b.nX && a.nAt < b.nAt); });
        std::int64_t nSpace = std::int64_t{edges.back().nX} + edges.back().nWidth - edges.front().nX;
        for (const SEdge& e : edges)
            nSpace -= e.nWidth;
        const auto nGaps = static_cast<std::int64_t>(edges.size() - 1);
        const std::int64_t nGap = nSpace >= 0 ? nSpace / nGaps : -((-nSpace + nGaps - 1) / nGaps);
        const std::int64_t nRemainder = nSpace - nGap * nGaps;
        std::int64_t nNext = edges.front().nX;
        for (size_t k = 0; k < edges.size(); ++k) {
            CGameObject& o = At(map, refs[edges[k].nAt]);
            o.m_nX = CObjectPlacement::SaturatedAdd(nNext, 0);
            CObjectPlacement::Clamp(o);
            nNext += edges[k].nWidth + nGap + (std::int64_t(k) < nRemainder ? 1 : 0);
        }
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_DistributeHorizontallyFloor)->Unit(benchmark::kMillisecond);

int ReplacingItem()
{
    return CBenchGame::Get().Store().FindImage("images/game/hyperspace_gate.bmp");
}

void BM_Replace(benchmark::State& state)
{
    const int nItem = ReplacingItem();
    RunCommand(state, [nItem](CEditActions& a) { a.ReplaceWith(nItem); });
}
BENCHMARK(BM_Replace)->Unit(benchmark::kMillisecond);

// The item made once and each object given its fields, in its place.
void BM_ReplaceFloor(benchmark::State& state)
{
    const CGameObject item = CObjectPictures(CBenchGame::Get().Store()).NewObject(ReplacingItem());
    RunFloor(state, [&item](CGameMap& map, const std::vector<CObjectRef>& refs) {
        for (CObjectRef ref : refs) {
            CGameObject& o = At(map, ref);
            o = CObjectReplacement::Replaced(o, item);
        }
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_ReplaceFloor)->Unit(benchmark::kMillisecond);

} // namespace
