// Painting one window's worth of map beside the bare blits of the same pictures, and loading the
// picture set beside a bare decoding loop. The paint must not grow with the map's size: the
// renderer walks only the tiles around the painted area.
#include "CBenchGame.h"
#include "catalogue/CPaletteListing.h"
#include "document/CKindStates.h"
#include "view/CMapRenderer.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

const QSize kWindow(800, 600);

void TileCounts(benchmark::internal::Benchmark* b)
{
    b->ArgName("tiles")->Arg(10)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
}

// The middle of the map, as a window scrolled there shows it.
int MiddleTop(const CGameMap& map)
{
    return (map.m_nTileCount / 2) * CGameMap::kTileHeight + 100;
}

// One paint of the window in the middle of the map, the renderer set up by setUp first.
void PaintMiddle(const CGameMap& map, QImage& target, const std::function<void(CMapRenderer&)>& setUp = {})
{
    const int nTop = MiddleTop(map);
    QPainter painter(&target);
    painter.translate(0, -nTop);
    CMapRenderer renderer(map, CBenchGame::Get().Store());
    if (setUp)
        setUp(renderer);
    renderer.Draw(painter, QRect(QPoint(0, nTop), kWindow), kWindow.width());
}

// Every object picture that meets the window, where it goes: what any drawing of the window blits.
void AddObjectBlits(const CGameMap& map, const QRect& window, std::vector<std::pair<QPoint, const QImage*>>& blits)
{
    const CImageStore& store = CBenchGame::Get().Store();
    for (const CTileList& list : map.m_vecTiles) {
        for (const CGameObject& o : list) {
            const QImage& image = store.GetImageBitmap(o.m_nImageIndex);
            if (QRect(QPoint(o.m_nX, o.m_nY), image.size()).intersects(window))
                blits.emplace_back(QPoint(o.m_nX, o.m_nY), &image);
        }
    }
}

// Boundaries and tile numbers included, as the view draws by default.
void BM_PaintWindow(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(static_cast<int>(state.range(0)) * CBenchGame::kObjectsPerTile);
    QImage target(kWindow, QImage::Format_RGB32);
    for (auto _ : state)
        PaintMiddle(*pMap, target);
}
BENCHMARK(BM_PaintWindow)->Apply(TileCounts);

// The pictures the window shows, each drawn once where it lies: the backgrounds of the visible
// tiles and every object that meets the window. Boundaries and labels are not part of it.
void BM_PaintFloor(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(static_cast<int>(state.range(0)) * CBenchGame::kObjectsPerTile);
    const int nTop = MiddleTop(*pMap);
    const QRect window(QPoint(0, nTop), kWindow);
    std::vector<std::pair<QPoint, const QImage*>> blits;
    for (int t = nTop / CGameMap::kTileHeight; t * CGameMap::kTileHeight <= window.bottom(); ++t)
        blits.emplace_back(QPoint(0, t * CGameMap::kTileHeight), &pMap->m_bmpBackground);
    AddObjectBlits(*pMap, window, blits);
    QImage target(kWindow, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.translate(0, -nTop);
        for (const auto& [at, pImage] : blits)
            painter.drawImage(at, *pImage);
    }
    state.counters["blits"] = static_cast<double>(blits.size());
}
BENCHMARK(BM_PaintFloor)->Apply(TileCounts);

constexpr int kKindObjects = 1000000;

// Scenery hidden in the map window and the window painted again: the kind's objects are passed
// over as they are met.
void BM_PaintHidingKind(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(kKindObjects);
    QImage target(kWindow, QImage::Format_RGB32);
    CKindStates kinds;
    for (auto _ : state) {
        kinds.SetShown('b', false);
        PaintMiddle(*pMap, target, [&kinds](CMapRenderer& r) { r.SetKinds(kinds.Hidden(), kinds.Locked()); });
        kinds.SetShown('b', true);
    }
}
BENCHMARK(BM_PaintHidingKind)->Unit(benchmark::kMicrosecond);

// The same window of a map that has no scenery at all.
void BM_PaintWithoutKindFloor(benchmark::State& state)
{
    auto pMap = CBenchGame::Get().MakeMap(kKindObjects);
    for (CTileList& list : pMap->m_vecTiles)
        std::erase_if(list, [](const CGameObject& o) { return o.m_cType == 'b'; });
    QImage target(kWindow, QImage::Format_RGB32);
    for (auto _ : state)
        PaintMiddle(*pMap, target);
}
BENCHMARK(BM_PaintWithoutKindFloor)->Unit(benchmark::kMicrosecond);

// The same window with the grid of state.range(0) pixels over it, step 0 without: the grid walks
// only the lines the window shows.
void BM_PaintGrid(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(100000 * CBenchGame::kObjectsPerTile);
    QImage target(kWindow, QImage::Format_RGB32);
    CMapRenderer::SOptions options;
    options.nGridStep = static_cast<int>(state.range(0));
    for (auto _ : state)
        PaintMiddle(*pMap, target, [&options](CMapRenderer& r) { r.SetOptions(options); });
}
BENCHMARK(BM_PaintGrid)->ArgName("step")->Arg(0)->Arg(5)->Arg(40)->Unit(benchmark::kMicrosecond);

// BM_PaintFloor's pictures with the grid between the backgrounds and the objects: one tile's
// lines, made beforehand as one picture, blended over each tile in sight. Boundaries and labels
// are not part of it.
void BM_PaintGridFloor(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(100000 * CBenchGame::kObjectsPerTile);
    const int nStep = static_cast<int>(state.range(0));
    const int nTop = MiddleTop(*pMap);
    const QRect window(QPoint(0, nTop), kWindow);
    QImage lines(CGameMap::kTileWidth, CGameMap::kTileHeight, QImage::Format_ARGB32_Premultiplied);
    lines.fill(Qt::transparent);
    for (int y = 0; y < lines.height(); ++y) {
        for (int x = 0; x < lines.width(); ++x) {
            if (x % nStep == 0 || y % nStep == 0)
                lines.setPixelColor(x, y, CMapRenderer::kGrid);
        }
    }
    // Each tile's part in sight: where it goes, and which part of the tile it is.
    std::vector<std::pair<QPoint, QRect>> tiles;
    for (int t = nTop / CGameMap::kTileHeight; t * CGameMap::kTileHeight <= window.bottom(); ++t) {
        const QPoint at(0, t * CGameMap::kTileHeight);
        const QRect part = QRect(at, lines.size()).intersected(window);
        tiles.emplace_back(part.topLeft(), part.translated(-at));
    }
    std::vector<std::pair<QPoint, const QImage*>> objects;
    AddObjectBlits(*pMap, window, objects);
    QImage target(kWindow, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.translate(0, -nTop);
        for (const auto& [at, part] : tiles)
            painter.drawImage(at, pMap->m_bmpBackground, part);
        for (const auto& [at, part] : tiles)
            painter.drawImage(at, lines, part);
        for (const auto& [at, pImage] : objects)
            painter.drawImage(at, *pImage);
    }
}
BENCHMARK(BM_PaintGridFloor)->ArgName("step")->Arg(5)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_LoadPictureSet(benchmark::State& state)
{
    const QDir& dir = CBenchGame::Get().Dir();
    for (auto _ : state) {
        CImageStore store(dir);
        std::vector<CPaletteItem> items;
        benchmark::DoNotOptimize(CPaletteListing::Load(dir, store, items, nullptr));
    }
}
BENCHMARK(BM_LoadPictureSet)->Unit(benchmark::kMillisecond);

// The same files, listed beforehand, decoded and converted to the format the store keeps.
void BM_DecodeFloor(benchmark::State& state)
{
    QStringList files;
    for (const CPaletteItem& item : CPaletteListing::List(CBenchGame::Get().Dir()))
        files << CBenchGame::Get().Store().ResolvePath(item.m_strPath);
    for (auto _ : state) {
        for (const QString& file : files)
            benchmark::DoNotOptimize(QImage(file).convertToFormat(QImage::Format_RGB32));
    }
    state.counters["pictures"] = static_cast<double>(files.size());
}
BENCHMARK(BM_DecodeFloor)->Unit(benchmark::kMillisecond);

} // namespace
