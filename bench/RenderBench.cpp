// Painting one window's worth of map: the cost should not grow with the map's size, since
// the renderer walks only the tiles around the painted area.
#include "catalogue/CImageStore.h"
#include "model/CGameMap.h"
#include "view/CMapRenderer.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

void BM_PaintWindow(benchmark::State& state)
{
    const int nTiles = static_cast<int>(state.range(0));
    CGameMap map;
    map.SetTileCount(nTiles);
    map.m_bmpBackground = QImage(800, 360, QImage::Format_RGB32);
    map.m_bmpBackground.fill(Qt::darkBlue);
    for (int t = 0; t < nTiles; ++t) {
        for (int i = 0; i < 8; ++i) {
            CGameObject o;
            o.m_nTile = t;
            o.m_nX = i * 90;
            o.m_nY = t * 360 + i * 40;
            o.m_nWidth = o.m_nHeight = 32; // unknown pictures: drawn as placeholders
            map.m_vecTiles[static_cast<size_t>(t)].push_back(o);
        }
    }
    const CImageStore store;
    QImage target(1000, 900, QImage::Format_RGB32);
    // The middle of the map, as a window scrolled there shows it.
    const int nTop = (nTiles / 2) * 360;
    for (auto _ : state) {
        QPainter painter(&target);
        painter.translate(0, -nTop);
        CMapRenderer renderer(map, store);
        renderer.Draw(painter, QRect(0, nTop, 1000, 900), 1000);
    }
}
BENCHMARK(BM_PaintWindow)->Arg(10)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
