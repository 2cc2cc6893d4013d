// Reading and writing maps of growing size; compare the per-object times across sizes
// (they should stay flat: the reader and writer are linear in the file).
#include "catalogue/CImageStore.h"
#include "mapfile/CMapReadReport.h"
#include "model/CGameMap.h"
#include "model/CMapUtility.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

CGameMap MakeMap(int nTiles, int nObjectsPerTile)
{
    CGameMap map;
    map.m_strBackgroundName = "nebula.bmp";
    map.SetTileCount(nTiles);
    for (int t = 0; t < nTiles; ++t) {
        for (int i = 0; i < nObjectsPerTile; ++i) {
            CGameObject o;
            o.m_nTile = t;
            o.m_cType = "bgek"[i % 4];
            o.m_nSubtype = 1 + i % 3;
            o.m_nX = (i * 97) % 760;
            o.m_nY = t * 360 + (i * 53) % 300;
            o.m_nFlag = 1;
            map.m_vecTiles[static_cast<size_t>(t)].push_back(o);
        }
    }
    return map;
}

QByteArray MapText(int nTiles)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CMapUtility().WriteMap(MakeMap(nTiles, 8), buffer);
    return buffer.data();
}

void BM_ReadMap(benchmark::State& state)
{
    const QByteArray text = MapText(static_cast<int>(state.range(0)));
    const CImageStore store;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        CGameMap map;
        CMapReadReport report;
        report.m_bCollectObjectWarnings = state.range(1) != 0;
        benchmark::DoNotOptimize(CMapUtility().ReadMap(map, buffer, "images/game/", store, report));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 8);
    state.SetBytesProcessed(state.iterations() * text.size());
}
// Second argument: 1 lists every object's problems (quarvex-map check), 0 does not (the editor).
// The store is empty, so every object has a problem to list.
BENCHMARK(BM_ReadMap)->ArgsProduct({{100, 10000, 200000}, {1, 0}})->Unit(benchmark::kMillisecond);

void BM_WriteMap(benchmark::State& state)
{
    const CGameMap map = MakeMap(static_cast<int>(state.range(0)), 8);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(CMapUtility().WriteMap(map, buffer));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 8);
}
BENCHMARK(BM_WriteMap)->Arg(100)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace
