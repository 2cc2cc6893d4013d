#include <QApplication>

#include <benchmark/benchmark.h>

// Drawing tile labels needs fonts, and the drag benchmark a real view: a widget application on
// the offscreen platform, no display.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
