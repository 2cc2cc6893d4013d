// Reading, formatting and saving maps, each beside its floor: the least any program must do for
// the same result. The floors are kept short and next to what they bound; scripts/bench.sh turns
// each pair into a ratio.
#include "CBenchGame.h"
#include "CMapDiffPrinter.h"
#include "COutputBuffer.h"
#include "document/CDiskFileState.h"
#include "mapfile/CMapReadReport.h"
#include "mapfile/CMapTextWriter.h"
#include "model/CMapDiff.h"
#include "model/CMapUtility.h"
#include "model/CObjectPool.h"
#include "rules/CMapCheck.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// What a map file holds of an object, in a flat array: the floor's result.
struct SFlatObject {
    int nTile;
    char cType;
    int nSubtype, nX, nY, nFlag;
};

void ObjectSizes(benchmark::internal::Benchmark* b)
{
    b->ArgName("objects")->Arg(100)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

void SetCounters(benchmark::State& state, qsizetype nBytes)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * nBytes);
}

// Each read starts on memory handed back to the system, as a designer's open does: otherwise the
// allocator's thresholds decide which side keeps its pages warm from one iteration to the next.
void ColdHeap(benchmark::State& state)
{
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + CObjectPool::BytesInUse();
}

// The floor's flat array. A large one on huge pages where the system gives them on request, as the
// editor's objects are (on some machines fresh pages taken one at a time cost more than the
// parsing); a small one from the heap, which is cheaper for it.
class SFlatArray {
public:
    explicit SFlatArray(size_t nCapacity) : m_nBytes(std::max<size_t>(nCapacity, 1) * sizeof(SFlatObject))
    {
        m_bMapped = m_nBytes >= kHugePage;
        void* const p = m_bMapped
                            ? ::mmap(nullptr, m_nBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                            : std::malloc(m_nBytes);
        if (!p || p == MAP_FAILED)
            std::abort();
        if (m_bMapped)
            ::madvise(p, m_nBytes, MADV_HUGEPAGE);
        m_p = static_cast<SFlatObject*>(p);
        m_nCapacity = nCapacity;
    }
    ~SFlatArray()
    {
        if (m_bMapped)
            ::munmap(m_p, m_nBytes);
        else
            std::free(m_p);
    }
    SFlatArray(const SFlatArray&) = delete;
    SFlatArray& operator=(const SFlatArray&) = delete;
    void push_back(const SFlatObject& o)
    {
        if (m_nSize < m_nCapacity)
            m_p[m_nSize++] = o;
    }
    SFlatObject* data() { return m_p; }

private:
    static constexpr size_t kHugePage = size_t{2} << 20;
    size_t m_nBytes;
    bool m_bMapped = false;
    SFlatObject* m_p = nullptr;
    size_t m_nCapacity = 0;
    size_t m_nSize = 0;
};

// ---- Reading ------------------------------------------------------------------------------------

void BM_ReadMap(benchmark::State& state)
{
    const QByteArray text = CBenchGame::Get().MakeText(static_cast<int>(state.range(0)));
    const CImageStore& store = CBenchGame::Get().Store();
    size_t nHeld = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        ColdHeap(state);
        const size_t nBefore = HeapInUse();
        CGameMap map;
        CMapReadReport report;
        report.m_bCollectObjectWarnings = false; // as the editor reads
        benchmark::DoNotOptimize(CMapUtility().ReadMap(map, buffer, "images/game/", store, report));
        state.PauseTiming();
        nHeld = HeapInUse() - nBefore - static_cast<size_t>(map.m_bmpBackground.sizeInBytes());
        state.ResumeTiming();
    }
    SetCounters(state, text.size());
    // What the map holds in memory, its background picture aside (the file buffer is gone by then).
    state.counters["bytes_per_object"] = static_cast<double>(nHeld) / static_cast<double>(state.range(0));
}
BENCHMARK(BM_ReadMap)->Apply(ObjectSizes);

// quarvex-map check: the read with each object's place in the file noted, then the level's rules
// over the map and the one list of messages in file order.
void BM_CheckMap(benchmark::State& state)
{
    const QByteArray text = CBenchGame::Get().MakeText(static_cast<int>(state.range(0)));
    const CImageStore& store = CBenchGame::Get().Store();
    size_t nMessages = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        ColdHeap(state);
        CGameMap map;
        CMapReadReport report;
        CMapUtility().ReadMap(map, buffer, "images/game/", store, report);
        nMessages = CMapCheck::Diagnostics(map, report).size();
    }
    SetCounters(state, text.size());
    state.counters["messages"] = static_cast<double>(nMessages);
}
BENCHMARK(BM_CheckMap)->Apply(ObjectSizes);

// Parse the same bytes into a flat array: lines of the mission section, then words; each object
// line's five fields with from_chars. The background picture is part of the result: it is decoded
// as a reader must.
void BM_ReadFloor(benchmark::State& state)
{
    const QByteArray text = CBenchGame::Get().MakeText(static_cast<int>(state.range(0)));
    const QString background = CBenchGame::Get().Dir().filePath("images/game/backgrounds/nebula.bmp");
    for (auto _ : state) {
        ColdHeap(state);
        benchmark::DoNotOptimize(QImage(background).convertToFormat(QImage::Format_RGB32));
        const char* p = text.constData();
        const char* const end = p + text.size();
        p += std::string_view(p, static_cast<size_t>(end - p)).find("END_MISSION_INFO\r\n") + 18;
        SFlatArray objects(static_cast<size_t>(state.range(0)));
        auto space = [](char c) { return c == ' ' || static_cast<unsigned char>(c - '\t') <= 4; };
        auto word = [&p, end, space]() {
            while (p < end && space(*p))
                ++p;
            const char* const start = p;
            while (p < end && !space(*p))
                ++p;
            return std::string_view(start, static_cast<size_t>(p - start));
        };
        auto number = [](const char*& q, const char* qEnd) {
            int n = 0;
            q = std::from_chars(q, qEnd, n).ptr + 1;
            return n;
        };
        for (int i = 0; i < 7; ++i)
            word(); // background, music, count, flag, code keys
        for (std::string_view w = word(); !w.empty(); w = word()) {
            int nTile = 0;
            std::from_chars(w.data(), w.data() + w.size(), nTile);
            for (w = word(); !w.empty() && w[0] != '#'; w = word()) {
                const char* q = w.data() + 2;
                const char* const qEnd = w.data() + w.size();
                SFlatObject o{nTile - 1, w[0], 0, 0, 0, 0};
                o.nSubtype = number(q, qEnd);
                o.nX = number(q, qEnd);
                o.nY = number(q, qEnd);
                o.nFlag = number(q, qEnd);
                objects.push_back(o);
            }
        }
        benchmark::DoNotOptimize(objects.data());
    }
    SetCounters(state, text.size());
}
BENCHMARK(BM_ReadFloor)->Apply(ObjectSizes);

// ---- Formatting and saving ----------------------------------------------------------------------

std::vector<SFlatObject> Flat(const CGameMap& map)
{
    std::vector<SFlatObject> flat;
    for (const CTileList& list : map.m_vecTiles) {
        for (const CGameObject& o : list)
            flat.push_back({o.m_nTile, o.m_cType, o.m_nSubtype, o.m_nX, o.m_nY - o.m_nTile * 360, o.m_nFlag});
    }
    return flat;
}

// The same text from a flat array, with to_chars into one buffer, allocated and not filled.
size_t FormatFloor(const std::vector<SFlatObject>& flat, int nTiles, std::unique_ptr<char[]>& out)
{
    out.reset(new char[1024 + flat.size() * 51 + static_cast<size_t>(nTiles) * 20]);
    char* p = out.get();
    auto text = [&p](std::string_view s) {
        std::memcpy(p, s.data(), s.size());
        p += s.size();
    };
    auto num = [&p](int n) { p = std::to_chars(p, p + 11, n).ptr; };
    text("Benchmark mission\r\nEND_MISSION_INFO\r\nnebula.bmp\r\nmusic1.wav\r\n");
    num(nTiles);
    text("\r\n\r\nfalse\r\n-1\r\n-1\r\n-1\r\n\r\n");
    size_t i = 0;
    for (int t = 0; t < nTiles; ++t) {
        text("\r\n");
        num(t + 1);
        text("\r\n");
        for (; i < flat.size() && flat[i].nTile == t; ++i) {
            const SFlatObject& o = flat[i];
            *p++ = o.cType;
            *p++ = '.';
            num(o.nSubtype);
            *p++ = '.';
            num(o.nX);
            *p++ = '.';
            num(o.nY);
            *p++ = '.';
            num(o.nFlag);
            text("\r\n");
        }
        text("#\r\n\r\n");
    }
    return static_cast<size_t>(p - out.get());
}

void BM_FormatMap(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(static_cast<int>(state.range(0)));
    qsizetype nBytes = 0;
    for (auto _ : state) {
        QByteArray text;
        std::string error;
        benchmark::DoNotOptimize(CMapTextWriter().Format(*pMap, text, error));
        nBytes = text.size();
    }
    SetCounters(state, nBytes);
}
BENCHMARK(BM_FormatMap)->Apply(ObjectSizes);

void BM_FormatFloor(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(static_cast<int>(state.range(0)));
    const std::vector<SFlatObject> flat = Flat(*pMap);
    size_t nSize = 0;
    for (auto _ : state) {
        std::unique_ptr<char[]> buffer;
        nSize = FormatFloor(flat, pMap->m_nTileCount, buffer);
        benchmark::DoNotOptimize(buffer.get());
    }
    SetCounters(state, static_cast<qsizetype>(nSize));
}
BENCHMARK(BM_FormatFloor)->Apply(ObjectSizes);

void BM_SaveMap(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const std::string path = dir.filePath("level.txt").toStdString();
    for (auto _ : state) {
        if (!CMapUtility().WriteMap(*pMap, path))
            state.SkipWithError("the map could not be saved");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveMap)->Apply(ObjectSizes);

// The same bytes, already formatted, made durable in place of the old file: one write, a sync of
// the new file, the rename, a sync of the folder (what makes the rename itself durable).
void BM_SaveFloor(benchmark::State& state)
{
    const QByteArray text = CBenchGame::Get().MakeText(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const std::string path = dir.filePath("level.txt").toStdString();
    const std::string temp = path + ".new";
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool bOk = ::write(fd, text.constData(), static_cast<size_t>(text.size())) == text.size() &&
                         ::fsync(fd) == 0 && ::close(fd) == 0 && ::rename(temp.c_str(), path.c_str()) == 0;
        const int dirFd = ::open(dir.path().toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
        if (!bOk || ::fsync(dirFd) != 0 || ::close(dirFd) != 0)
            state.SkipWithError("the floor could not write");
    }
    SetCounters(state, text.size());
}
BENCHMARK(BM_SaveFloor)->Apply(ObjectSizes);

// ---- Knowing the file by its bytes ---------------------------------------------------------------

// A map file of a million objects, written once for the benchmarks that look at it on disk.
class CMapOnDisk {
public:
    explicit CMapOnDisk(int nObjects) : m_strPath(m_dir.filePath("level.txt"))
    {
        QFile file(m_strPath);
        m_nSize = CBenchGame::Get().MakeText(nObjects).size();
        if (!file.open(QIODevice::WriteOnly) || file.write(CBenchGame::Get().MakeText(nObjects)) != m_nSize)
            std::abort();
    }
    const QString& Path() const { return m_strPath; }
    qint64 Size() const { return m_nSize; }

private:
    QTemporaryDir m_dir;
    QString m_strPath;
    qint64 m_nSize = 0;
};

// What a window takes of its file to know it later: identity, size, times and the bytes' digest.
void BM_FileDigest(benchmark::State& state)
{
    const CMapOnDisk file(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CDiskFileState::Of(file.Path()));
    SetCounters(state, file.Size());
}
BENCHMARK(BM_FileDigest)->ArgName("objects")->Arg(1000000)->Unit(benchmark::kMillisecond);

// The floor: read the same bytes from the same file into a buffer made for them.
void BM_FileDigestFloor(benchmark::State& state)
{
    const CMapOnDisk file(static_cast<int>(state.range(0)));
    const QByteArray path = QFile::encodeName(file.Path());
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY);
        std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(file.Size())]);
        const bool bOk = ::read(fd, buffer.get(), static_cast<size_t>(file.Size())) == file.Size();
        ::close(fd);
        if (!bOk)
            state.SkipWithError("the floor could not read");
        benchmark::DoNotOptimize(buffer.get());
    }
    SetCounters(state, file.Size());
}
BENCHMARK(BM_FileDigestFloor)->ArgName("objects")->Arg(1000000)->Unit(benchmark::kMillisecond);

// Save as a map window does it over its own file: is the file still what the window last read or
// wrote (its bytes compared), then the write with the digest of what was written, then a look at
// the new file. Beside BM_SaveMap, the write alone.
void BM_SaveChecked(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath("level.txt");
    QByteArray digest;
    if (!CMapUtility().WriteMap(*pMap, path.toStdString(), nullptr, {}, &digest))
        state.SkipWithError("the map could not be saved");
    CDiskFileState synced = CDiskFileState::WithDigest(CDiskFileState::Stat(path), digest);
    for (auto _ : state) {
        if (!synced.IsCurrent(path) || !CMapUtility().WriteMap(*pMap, path.toStdString(), nullptr, {}, &digest))
            state.SkipWithError("the map could not be saved");
        synced = CDiskFileState::WithDigest(CDiskFileState::Stat(path), digest);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveChecked)->ArgName("objects")->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// What an autosave on another thread costs the GUI thread: a copy of the map to write from.
void BM_SnapshotMap(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CGameMap copy = *pMap;
        benchmark::DoNotOptimize(copy.m_vecTiles.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SnapshotMap)->Apply(ObjectSizes);

} // namespace

namespace {

// ---- Comparing two maps, as quarvex-map diff does ------------------------------------------------

// The two files of a diff of a million objects: the second the same as the first, or (changed) with
// every hundredth object moved and the objects of one tile in the opposite order.
std::pair<QByteArray, QByteArray> DiffTexts(bool bChanged)
{
    const QByteArray before = CBenchGame::Get().MakeText(1000000);
    if (!bChanged)
        return {before, before};
    const auto pMap = CBenchGame::Get().MakeMap(1000000);
    int n = 0;
    for (CTileList& list : pMap->m_vecTiles) {
        for (CGameObject& o : list) {
            if (++n % 100 == 0)
                o.m_nX += 40;
        }
    }
    CTileList& reordered = pMap->m_vecTiles[pMap->m_vecTiles.size() / 2];
    std::reverse(reordered.begin(), reordered.end());
    QByteArray after;
    std::string error;
    if (!CMapTextWriter().Format(*pMap, after, error))
        std::abort();
    return {before, after};
}

// Both maps read as the tool reads them: no pictures loaded (a diff needs none), no notes of
// where each object was read.
void ReadBoth(const std::pair<QByteArray, QByteArray>& texts, CGameMap& before, CGameMap& after)
{
    static const CImageStore store(CBenchGame::Get().Dir(), CImageStore::ELoad::SizesOnly);
    for (auto [pText, pMap] : {std::pair(&texts.first, &before), std::pair(&texts.second, &after)}) {
        QBuffer buffer;
        buffer.setData(*pText);
        buffer.open(QIODevice::ReadOnly);
        CMapReadReport report;
        report.m_bCollectObjectWarnings = false;
        if (!CMapUtility().ReadMap(*pMap, buffer, "images/game/", store, report))
            std::abort();
    }
}

void DiffSizes(benchmark::internal::Benchmark* b)
{
    b->ArgName("changed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

// From the two files' bytes to the printed diff, into a sink that keeps nothing.
void BM_MapDiff(benchmark::State& state)
{
    const auto texts = DiffTexts(state.range(0) != 0);
    std::FILE* const pSink = std::fopen("/dev/null", "w");
    size_t nChanges = 0;
    for (auto _ : state) {
        ColdHeap(state);
        CGameMap before;
        CGameMap after;
        ReadBoth(texts, before, after);
        const CMapDiff diff(before, after);
        COutputBuffer out(pSink);
        CMapDiffPrinter(diff, "a/level.txt", "b/level.txt").Text(out);
        if (!out.Finish())
            state.SkipWithError("the diff could not be written");
        nChanges = 0;
        for (const CMapDiff::STile& tile : diff.Tiles())
            nChanges += tile.nCount;
    }
    std::fclose(pSink);
    state.counters["objects_changed"] = static_cast<double>(nChanges);
}
BENCHMARK(BM_MapDiff)->Apply(DiffSizes);

// The floor: reading both maps.
void BM_MapDiffFloor(benchmark::State& state)
{
    const auto texts = DiffTexts(state.range(0) != 0);
    for (auto _ : state) {
        ColdHeap(state);
        CGameMap before;
        CGameMap after;
        ReadBoth(texts, before, after);
        benchmark::DoNotOptimize(after.m_vecTiles.data());
    }
}
BENCHMARK(BM_MapDiffFloor)->Apply(DiffSizes);

} // namespace
