#include "CBenchGame.h"
#include "model/CObjectPool.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The benchmarks' map of nObjects objects as a file, for measuring whole processes on it
// (scripts/bench-tools.sh).
int WriteMap(const char* pObjects, const char* pFile)
{
    QFile file(QFile::decodeName(pFile));
    const QByteArray text = CBenchGame::Get().MakeText(std::atoi(pObjects));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush()) {
        std::fprintf(stderr, "quarvex_bench: %s cannot be written\n", pFile);
        return 1;
    }
    return 0;
}

} // namespace

// Drawing tile labels needs fonts, and the drag benchmark a real view: a widget application on
// the offscreen platform, no display. With --write-map N FILE it only writes the benchmarks' map.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    CObjectPool::KeepFreedMemory();
    QApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--write-map") == 0)
        return WriteMap(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
