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

// The tile arrays emptied, the objects kept for an undo.
void BM_DeleteAllFloor(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(kWholeMap);
    for (auto _ : state) {
        std::vector<CGameObject> kept;
        kept.reserve(static_cast<size_t>(pMap->ObjectCount()));
        for (CTileList& list : pMap->m_vecTiles) {
            kept.insert(kept.end(), list.begin(), list.end());
            list.clear();
        }
        benchmark::DoNotOptimize(kept.data());
        state.PauseTiming();
        size_t k = 0;
        for (CTileList& list : pMap->m_vecTiles) {
            for (int i = 0; i < CBenchGame::kObjectsPerTile && k < kept.size(); ++i)
                list.push_back(kept[k++]);
        }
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

// The tile arrays refilled from the removed objects.
void BM_UndoDeleteAllFloor(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(kWholeMap);
    std::vector<CGameObject> kept;
    for (CTileList& list : pMap->m_vecTiles) {
        kept.insert(kept.end(), list.begin(), list.end());
        list.clear();
    }
    for (auto _ : state) {
        for (const CGameObject& o : kept)
            pMap->m_vecTiles[static_cast<size_t>(o.m_nTile)].push_back(o);
        state.PauseTiming();
        for (CTileList& list : pMap->m_vecTiles)
            list.clear();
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

// The same objects' lines parsed with from_chars into a flat array.
void BM_PasteObjectsFloor(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(kCopied);
    std::vector<const CGameObject*> objects;
    for (const CTileList& list : pMap->m_vecTiles) {
        for (const CGameObject& o : list)
            objects.push_back(&o);
    }
    const QByteArray text = CObjectClipboard::EncodeText(objects);
    struct SFlat {
        int nTile, nSubtype, nX, nY, nFlag;
        char cType;
    };
    for (auto _ : state) {
        std::vector<SFlat> flat;
        flat.reserve(static_cast<size_t>(kCopied));
        const char* p = text.constData();
        const char* const end = p + text.size();
        int nTile = 0;
        while (p < end) {
            const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            eol = eol ? eol : end;
            if (p < eol && *p >= 'a') {
                SFlat o{nTile, 0, 0, 0, 0, *p};
                const char* q = p + 2;
                for (int* pField : {&o.nSubtype, &o.nX, &o.nY, &o.nFlag})
                    q = std::from_chars(q, eol, *pField).ptr + 1;
                flat.push_back(o);
            } else if (p < eol && *p >= '0' && *p <= '9') {
                std::from_chars(p, eol, nTile);
            }
            p = eol + 1;
        }
        benchmark::DoNotOptimize(flat.data());
    }
}
BENCHMARK(BM_PasteObjectsFloor)->Unit(benchmark::kMillisecond);

} // namespace
