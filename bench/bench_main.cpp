// The main() of the benchmarks: a headless Qt application with the emulated
// system started, then Google Benchmark.
#include "bench/qt_anchor.h"
#include "platform/dialog/dialog_system.h"
#include "platform/window/system.h"

#include <benchmark/benchmark.h>
#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::InitializeSystem();
    platform::StartDialogSystem();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    bench::PrintSummary();
    benchmark::Shutdown();
    return 0;
}
