// The three docks of the main window on large maps: what they add to opening a map, to an edit,
// to a filter and to scrolling, each beside the same work without them; and what a large map
// open in the editor with its docks costs in memory at its peak.
#include "CBenchGame.h"
#include "docks/CIssuesDock.h"
#include "docks/CObjectTableModel.h"
#include "docks/CObjectsDock.h"
#include "docks/COverviewDock.h"
#include "docks/COverviewWidget.h"
#include "document/CQuarvexEditorDoc.h"
#include "view/CQuarvexEditorView.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <array>
#include <vector>

namespace {

// A main window with a map view and, when asked, the three docks shown for it.
struct SWindow {
    explicit SWindow(bool bDocks) : view(&doc, CBenchGame::Get().Dir(), &window)
    {
        QString error;
        view.CreateToolWindows(&error);
        window.setCentralWidget(&view);
        window.resize(1400, 1000);
        if (bDocks) {
            pOverview = new COverviewDock(&window);
            pObjects = new CObjectsDock(&window);
            pIssues = new CIssuesDock(&window);
            window.addDockWidget(Qt::LeftDockWidgetArea, pOverview);
            window.addDockWidget(Qt::BottomDockWidgetArea, pObjects);
            window.addDockWidget(Qt::BottomDockWidgetArea, pIssues);
            pOverview->SetDocument(&doc);
            pObjects->SetDocument(&doc);
            pIssues->SetDocument(&doc);
        }
        window.show();
        QApplication::processEvents();
    }
    ~SWindow() { window.setCentralWidget(nullptr); }
    QMainWindow window;
    CQuarvexEditorDoc doc;
    CQuarvexEditorView view;
    COverviewDock* pOverview = nullptr;
    CObjectsDock* pObjects = nullptr;
    CIssuesDock* pIssues = nullptr;
};

QString MapFile(int nObjects)
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QString("map%1.txt").arg(nObjects));
    if (!QFile::exists(file)) {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(CBenchGame::Get().MakeText(nObjects));
    }
    return file;
}

void OpenMap(benchmark::State& state, bool bDocks)
{
    const QString file = MapFile(1000000);
    SWindow w(bDocks);
    // Two untimed opens, for both: the process's first large maps take the system's memory into
    // use (huge pages put together), which later ones find ready, and the first of the two
    // benchmarks to run would pay for it alone.
    for (int i = 0; i < 2; ++i)
        w.view.LoadMap(file, false);
    for (auto _ : state) {
        if (const CFileResult result = w.view.LoadMap(file, false); !result.IsDone()) {
            state.SkipWithError(result.Why().toStdString().c_str());
            return;
        }
        w.window.repaint(); // everything shown drawn once
    }
}

void BM_OpenMapDocks(benchmark::State& state)
{
    OpenMap(state, true);
}
BENCHMARK(BM_OpenMapDocks)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenMapDocksFloor(benchmark::State& state)
{
    OpenMap(state, false);
}
BENCHMARK(BM_OpenMapDocksFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

// The three docks drawn as a repaint draws them, each into an image of its own: apart from the
// window's backing store, which would also draw the map view that an edit changed.
struct SDocksDrawing {
    explicit SDocksDrawing(const SWindow& w)
        : m_widgets{w.pOverview->Overview()->viewport(), w.pObjects->Table()->viewport(), w.pIssues->List()->viewport()}
    {
        for (const QWidget* p : m_widgets)
            m_images.emplace_back(p->size(), QImage::Format_RGB32);
    }
    void Draw()
    {
        for (size_t i = 0; i < m_widgets.size(); ++i)
            m_widgets[i]->render(&m_images[i]);
    }
    std::array<QWidget*, 3> m_widgets;
    std::vector<QImage> m_images;
};

// A one-object move pushed and the three docks drawn after it; with bEdit false, the same docks
// drawn with nothing changed.
void DocksAfterEdit(benchmark::State& state, bool bEdit)
{
    SWindow w(true);
    w.view.SetMap(CBenchGame::Get().MakeMap(static_cast<int>(state.range(0))));
    w.doc.FinishCheckingIssues();
    const int nTile = w.doc.Map().m_nTileCount / 2;
    w.view.ScrollToPosition({0, nTile * CGameMap::kTileHeight});
    w.window.repaint();
    SDocksDrawing docks(w);
    const CObjectRef ref{nTile, 0};
    int nStep = 1;
    for (auto _ : state) {
        if (bEdit) {
            w.doc.MoveObjects({ref}, QPoint(nStep, 0));
            nStep = -nStep; // back and forth, so that nothing reaches an edge
        }
        docks.Draw();
    }
}

void BM_DocksAfterEdit(benchmark::State& state)
{
    DocksAfterEdit(state, true);
}
BENCHMARK(BM_DocksAfterEdit)->ArgName("objects")->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_DocksAfterEditFloor(benchmark::State& state)
{
    DocksAfterEdit(state, false);
}
BENCHMARK(BM_DocksAfterEditFloor)->ArgName("objects")->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A line of /proc/self/status, in bytes ("VmRSS", "VmHWM").
double StatusBytes(const char* pField)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(pField) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').front().toDouble() * 1024;
    }
    return 0;
}

// What opening a map from its file costs the editor's memory at its peak, over the empty editor
// with its docks: the read, the docks' first drawing and the issues' slices until all are checked.
void BM_OpenMapMemory(benchmark::State& state)
{
    const int nObjects = static_cast<int>(state.range(0));
    const QString file = MapFile(nObjects);
    for (auto _ : state) {
        state.PauseTiming();
        SWindow w(true);
        malloc_trim(0); // what earlier work left free in the heap is not the editor's
        const double dEmpty = StatusBytes("VmRSS");
        QFile clear("/proc/self/clear_refs"); // "5" starts the peak afresh
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) {
            state.SkipWithError("cannot reset the peak");
            return;
        }
        clear.close();
        state.ResumeTiming();
        if (const CFileResult result = w.view.LoadMap(file, false); !result.IsDone()) {
            state.SkipWithError(result.Why().toStdString().c_str());
            return;
        }
        w.window.repaint();
        while (!w.doc.IssuesComplete())
            QApplication::processEvents();
        w.window.repaint();
        state.PauseTiming();
        state.counters["bytes_per_object"] = (StatusBytes("VmHWM") - dEmpty) / nObjects;
        state.counters["held_bytes_per_object"] = (StatusBytes("VmRSS") - dEmpty) / nObjects;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMapMemory)->ArgName("objects")->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FilterObjects(benchmark::State& state)
{
    SWindow w(true);
    w.view.SetMap(CBenchGame::Get().MakeMap(1000000));
    CObjectTableModel& model = *w.pObjects->Model();
    int nRows = 0;
    for (auto _ : state) {
        model.SetFilter("key");
        state.PauseTiming();
        nRows = model.rowCount();
        model.SetFilter("");
        state.ResumeTiming();
    }
    state.counters["rows"] = nRows;
}
BENCHMARK(BM_FilterObjects)->Unit(benchmark::kMillisecond);

// One pass over the objects, each picture's label compared with the text once.
void BM_FilterObjectsFloor(benchmark::State& state)
{
    const auto pMap = CBenchGame::Get().MakeMap(1000000);
    const CImageStore& store = CBenchGame::Get().Store();
    for (auto _ : state) {
        std::vector<char> matches;
        for (int i = 0; i < store.GetCount(); ++i)
            matches.push_back(QString::fromStdString(store.GetImagePath(i)).contains(QLatin1String("key")));
        std::vector<CObjectRef> shown;
        for (int t = 0; t < pMap->m_nTileCount; ++t) {
            const CTileList& list = pMap->m_vecTiles[static_cast<size_t>(t)];
            for (size_t i = 0; i < list.size(); ++i) {
                if (matches[static_cast<size_t>(list[i].m_nImageIndex)])
                    shown.push_back({t, static_cast<int>(i)});
            }
        }
        benchmark::DoNotOptimize(shown.data());
    }
}
BENCHMARK(BM_FilterObjectsFloor)->Unit(benchmark::kMillisecond);

// A step of the map view's scrolling, seen by the overview: its outline moves.
void OverviewScroll(benchmark::State& state, bool bOutline)
{
    SWindow w(true);
    w.view.SetMap(CBenchGame::Get().MakeMap(1000000));
    COverviewWidget& overview = *w.pOverview->Overview();
    const int nTop = w.doc.Map().m_nTileCount / 2 * CGameMap::kTileHeight;
    w.view.ScrollToPosition({0, nTop});
    // The overview drawn on its own, apart from the window's backing store, which would also draw
    // the map view that the scroll changed.
    QImage image(overview.viewport()->size(), QImage::Format_RGB32);
    overview.viewport()->render(&image);
    int nStep = 1;
    for (auto _ : state) {
        nStep = -nStep;
        if (bOutline)
            w.view.verticalScrollBar()->setValue(nTop + (nStep > 0 ? 100 : 0));
        overview.viewport()->render(&image);
    }
}

void BM_OverviewScroll(benchmark::State& state)
{
    OverviewScroll(state, true);
}
BENCHMARK(BM_OverviewScroll)->Unit(benchmark::kMicrosecond);

// The same drawing with the view still: the tiles' blits and the strip alone.
void BM_OverviewScrollFloor(benchmark::State& state)
{
    OverviewScroll(state, false);
}
BENCHMARK(BM_OverviewScrollFloor)->Unit(benchmark::kMicrosecond);

} // namespace
