#include <QGuiApplication>

#include <benchmark/benchmark.h>

// Drawing tile labels needs fonts, and fonts need a GUI application; no display is used.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
