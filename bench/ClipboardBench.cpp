// The everyday edits over a whole large map: selecting, deleting and its undo, copying and
// pasting, each beside the least work any program must do for the same result.
#include "CBenchGame.h"
#include "document/CEditActions.h"
#include "document/CQuarvexEditorDoc.h"
#include "mapfile/CObjectClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <utility>

namespace {

constexpr int kWholeMap = 1000000;
constexpr int kCopied = 100000;

// The edit actions on a document of nObjects, with the game's pictures, as the editor has them.
struct SEditor {
    explicit SEditor(int nObjects)
    {
        doc.ReplaceMap(CBenchGame::Get().MakeMap(nObjects));
        doc.SetPictures(&CBenchGame::Get().Store());
        actions.SetDocument(&doc);
    }
    CQuarvexEditorDoc doc;
    CEditActions actions;
};

std::vector<CObjectRef> AllRefs(const CGameMap& map)
{
    std::vector<CObjectRef> refs;
    refs.reserve(static_cast<size_t>(map.ObjectCount()));
    for (int t = 0; t < map.m_nTileCount; ++t) {
        const int n = static_cast<int>(map.m_vecTiles[static_cast<size_t>(t)].size());
        for (int i = 0; i < n; ++i)
            refs.push_back({t, i});
    }
    return refs;
}

void BM_SelectAll(benchmark::State& state)
{
    SEditor e(kWholeMap);
    for (auto _ : state) {
        e.actions.SelectAll();
        state.PauseTiming();
        e.actions.SelectNone();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond);

// The places of every object, listed.
void BM_SelectAllFloor(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(kWholeMap);
    for (auto _ : state)
        benchmark::DoNotOptimize(AllRefs(*pMap).data());
}
BENCHMARK(BM_SelectAllFloor)->Unit(benchmark::kMillisecond);

// Select All while the scenery and the enemies are locked: only the rest is taken.
void BM_SelectAllLocked(benchmark::State& state)
{
    SEditor e(kWholeMap);
    e.doc.Kinds().SetLocked('b', true);
    e.doc.Kinds().SetLocked('e', true);
    for (auto _ : state) {
        e.actions.SelectAll();
        state.PauseTiming();
        e.actions.SelectNone();
        state.ResumeTiming();
    }
    e.actions.SelectAll();
    state.counters["selected"] = static_cast<double>(e.doc.Selection().Size());
}
BENCHMARK(BM_SelectAllLocked)->Unit(benchmark::kMillisecond);

// One pass over the objects, listing the places of those of the other kinds.
void BM_SelectAllLockedFloor(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(kWholeMap);
    for (auto _ : state) {
        std::vector<CObjectRef> refs;
        for (int t = 0; t < pMap->m_nTileCount; ++t) {
            const CTileList& list = pMap->m_vecTiles[static_cast<size_t>(t)];
            for (size_t i = 0; i < list.size(); ++i) {
                if (list[i].m_cType != 'b' && list[i].m_cType != 'e')
                    refs.push_back({t, static_cast<int>(i)});
            }
        }
        benchmark::DoNotOptimize(refs.data());
    }
}
BENCHMARK(BM_SelectAllLockedFloor)->Unit(benchmark::kMillisecond);

void BM_SelectSameType(benchmark::State& state)
{
    SEditor e(kWholeMap);
    for (auto _ : state) {
        state.PauseTiming();
        e.doc.Selection().Set({{0, 0}});
        state.ResumeTiming();
        e.actions.SelectSameType();
    }
    state.counters["selected"] = static_cast<double>(e.doc.Selection().Size());
}
BENCHMARK(BM_SelectSameType)->Unit(benchmark::kMillisecond);

// One pass over the objects, comparing each picture with the one wanted.
void BM_SelectSameTypeFloor(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(kWholeMap);
    const std::string* pWanted = &pMap->m_vecTiles[0][0].m_strImagePath.str();
    for (auto _ : state) {
        std::vector<CObjectRef> refs;
        for (int t = 0; t < pMap->m_nTileCount; ++t) {
            const CTileList& list = pMap->m_vecTiles[static_cast<size_t>(t)];
            for (size_t i = 0; i < list.size(); ++i) {
                if (&list[i].m_strImagePath.str() == pWanted)
                    refs.push_back({t, static_cast<int>(i)});
            }
        }
        benchmark::DoNotOptimize(refs.data());
    }
}
BENCHMARK(BM_SelectSameTypeFloor)->Unit(benchmark::kMillisecond);

void BM_DeleteAll(benchmark::State& state)
{
    SEditor e(kWholeMap);
    for (auto _ : state) {
        state.PauseTiming();
        e.actions.SelectAll();
        state.ResumeTiming();
        e.actions.Delete();
        state.PauseTiming();
        e.doc.UndoStack().undo();
        e.doc.UndoStack().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteAll)->Unit(benchmark::kMillisecond);

// The selection's places read once, a tile at a time, and the arrays of the tiles selected whole
// taken out and kept for an undo: an array moves, no object is copied.
void BM_DeleteAllFloor(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(kWholeMap);
    const std::vector<CObjectRef> refs = AllRefs(*pMap);
    for (auto _ : state) {
        std::vector<CTileList> kept;
        for (size_t i = 0; i < refs.size();) {
            const size_t nFirst = i;
            while (i < refs.size() && refs[i].nTile == refs[nFirst].nTile)
                ++i;
            CTileList& list = pMap->m_vecTiles[static_cast<size_t>(refs[nFirst].nTile)];
            if (i - nFirst == list.size())
                kept.push_back(std::exchange(list, CTileList()));
        }
        benchmark::DoNotOptimize(kept.data());
        state.PauseTiming();
        for (size_t t = 0; t < kept.size(); ++t)
            pMap->m_vecTiles[t] = std::move(kept[t]);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteAllFloor)->Unit(benchmark::kMillisecond);

void BM_UndoDeleteAll(benchmark::State& state)
{
    SEditor e(kWholeMap);
    e.actions.SelectAll();
    e.actions.Delete();
    for (auto _ : state) {
        e.doc.UndoStack().undo();
        state.PauseTiming();
        e.doc.UndoStack().redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoDeleteAll)->Unit(benchmark::kMillisecond);

// The tile arrays put back whole, and the places of their objects listed: an undo selects what
// it put back.
void BM_UndoDeleteAllFloor(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(kWholeMap);
    const std::vector<CObjectRef> refs = AllRefs(*pMap);
    std::vector<CTileList> kept;
    for (CTileList& list : pMap->m_vecTiles)
        kept.push_back(std::exchange(list, CTileList()));
    for (auto _ : state) {
        for (size_t t = 0; t < kept.size(); ++t)
            pMap->m_vecTiles[t] = std::move(kept[t]);
        std::vector<CObjectRef> selected(refs);
        benchmark::DoNotOptimize(selected.data());
        state.PauseTiming();
        for (size_t t = 0; t < kept.size(); ++t)
            kept[t] = std::exchange(pMap->m_vecTiles[t], CTileList());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoDeleteAllFloor)->Unit(benchmark::kMillisecond);

void BM_CopyObjects(benchmark::State& state)
{
    SEditor e(kCopied);
    e.actions.SelectAll();
    for (auto _ : state)
        e.actions.Copy();
    state.counters["text_bytes"] = static_cast<double>(QApplication::clipboard()->mimeData()->text().size());
}
BENCHMARK(BM_CopyObjects)->Unit(benchmark::kMillisecond);

// Both forms at their least: the objects' lines formatted with to_chars into one buffer, and their
// fields copied into fixed records that name each picture by its number.
void BM_CopyObjectsFloor(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(kCopied);
    for (auto _ : state) {
        std::string records(static_cast<size_t>(kCopied) * 25, '\0');
        char* q = records.data();
        for (const CTileList& list : pMap->m_vecTiles) {
            for (const CGameObject& o : list) {
                for (int n : {o.m_nTile, o.m_nX, o.m_nY, o.m_nSubtype, o.m_nFlag, o.m_nImageIndex}) {
                    std::memcpy(q, &n, 4);
                    q += 4;
                }
                *q++ = o.m_cType;
            }
        }
        benchmark::DoNotOptimize(records.data());
        std::string text(static_cast<size_t>(kCopied) * 40 + static_cast<size_t>(pMap->m_nTileCount) * 20, '\0');
        char* p = text.data();
        for (const CTileList& list : pMap->m_vecTiles) {
            if (list.empty())
                continue;
            *p++ = '\r', *p++ = '\n';
            p = std::to_chars(p, p + 12, list.front().m_nTile + 1).ptr;
            *p++ = '\r', *p++ = '\n';
            for (const CGameObject& o : list) {
                *p++ = o.m_cType;
                for (int n : {o.m_nSubtype, o.m_nX, o.m_nY - o.m_nTile * CGameMap::kTileHeight, o.m_nFlag}) {
                    *p++ = '.';
                    p = std::to_chars(p, p + 12, n).ptr;
                }
                *p++ = '\r', *p++ = '\n';
            }
            *p++ = '#', *p++ = '\r', *p++ = '\n', *p++ = '\r', *p++ = '\n';
        }
        text.resize(static_cast<size_t>(p - text.data()));
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_CopyObjectsFloor)->Unit(benchmark::kMillisecond);

void BM_PasteObjects(benchmark::State& state)
{
    SEditor e(kCopied);
    e.actions.SelectAll();
    e.actions.Copy();
    for (auto _ : state) {
        e.actions.PasteInPlace();
        state.PauseTiming();
        e.doc.UndoStack().undo();
        e.doc.UndoStack().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteObjects)->Unit(benchmark::kMillisecond);

// The copied records read into objects, each picture looked up once, and the objects added at the
// end of their tiles with their places listed for the selection. The records are the ones Copy
// puts on the clipboard (Paste reads them, not the text): a header of four numbers, the picture
// paths, then fixed records. Read without checks: the floor trusts its input.
void BM_PasteObjectsFloor(benchmark::State& state)
{
    SEditor e(kCopied);
    e.actions.SelectAll();
    e.actions.Copy();
    const QByteArray data = QApplication::clipboard()->mimeData()->data(CObjectClipboard::kMimeType);
    CGameMap& map = e.doc.Map();
    const CImageStore& store = CBenchGame::Get().Store();
    std::vector<size_t> sizes;
    for (const CTileList& list : map.m_vecTiles)
        sizes.push_back(list.size());
    for (auto _ : state) {
        const char* in = data.constData() + 8;
        const auto get = [&in] {
            qint32 n = 0;
            std::memcpy(&n, in, 4);
            in += 4;
            return n;
        };
        const int nPaths = get();
        const int nCount = get();
        struct SPicture {
            CImagePath path;
            int nIndex, nWidth, nHeight;
        };
        std::vector<SPicture> pictures;
        for (int i = 0; i < nPaths; ++i) {
            const size_t nLength = static_cast<size_t>(get());
            const std::string path(in, nLength);
            in += nLength;
            const int n = store.FindImage(path);
            pictures.push_back({CImagePath(path), n, store.GetImageWidth(n), store.GetImageHeight(n)});
        }
        std::vector<CObjectRef> refs;
        refs.reserve(static_cast<size_t>(nCount));
        for (int i = 0; i < nCount; ++i) {
            CGameObject o;
            o.m_nTile = get();
            o.m_nX = get();
            o.m_nY = get();
            o.m_nSubtype = get();
            o.m_nFlag = get();
            o.m_cType = *in++;
            const SPicture& picture = pictures[static_cast<size_t>(get())];
            if (o.m_nTile >= map.m_nTileCount)
                continue; // beyond the map's last tile: left out
            o.m_strImagePath = picture.path;
            o.m_nImageIndex = picture.nIndex;
            o.m_nWidth = picture.nWidth;
            o.m_nHeight = picture.nHeight;
            CTileList& list = map.m_vecTiles[static_cast<size_t>(o.m_nTile)];
            list.push_back(o);
            refs.push_back({o.m_nTile, static_cast<int>(list.size()) - 1});
        }
        benchmark::DoNotOptimize(refs.data());
        state.PauseTiming();
        for (size_t t = 0; t < sizes.size(); ++t)
            map.m_vecTiles[t].resize(sizes[t]);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteObjectsFloor)->Unit(benchmark::kMillisecond);

} // namespace
