// Speed and memory figures. Windows are made offscreen; nothing here asserts a time.
#include "tests/support/scratch_program_folder.h"
#include "ui/timer.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Timers tick only when a benchmark fires them, as in the tests.
    testsupport::AddScratchStep([] { platform::Timer::SetManualMode(true); });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
