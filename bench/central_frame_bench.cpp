#include "bench_support.h"
#include "core/app_identity.h"
#include "tests/support/test_calendar.h"
#include "tests/support/test_frame.h"
#include "ui/picture.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// From the frame's creation until it is shown with its twelve month windows, each through
// its own full load, and the events of that start handled. The argument pads every shipped
// picture to that many MB (as a camera's file with more after the picture), so that each
// month window names a large file: picture_bytes_kept_kb stays within the pictures'
// budget, and peak_rss_kb (run it alone) shows what the large files cost.
void CentralFrameStartWithTwelveMonths(benchmark::State& state)
{
    bench::ProgramFolder folder;
    testsupport::CopyShippedFolders(folder.Path("program"), {"Images"});
    if (const qint64 pad = state.range(0) << 20) {
        QDirIterator it(folder.Path("program/Images"), {"*.jpg"}, QDir::Files);
        while (it.hasNext())
            QFile::resize(it.next(), pad);
    }
    appinfo::SetIdentity("Almanorvique Central", "AlmanorviqueCentral");
    long rssWithWindows = 0;
    qint64 kept = 0;
    for (auto _ : state) {
        auto f = std::make_unique<testsupport::TestFrame>();
        f->EnsureLoaded();
        f->timerCtrl.Fire();
        for (int i = 1; i <= 12; ++i)
            static_cast<testsupport::TestCalendar*>(f->MonthCalendar(i))->Timer1.Fire();
        QApplication::processEvents();
        benchmark::DoNotOptimize(f->FormState());
        state.PauseTiming();
        rssWithWindows = bench::CurrentRssKb();
        kept = platform::Picture::KeptBytes();
        f.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    appinfo::SetIdentity("Almanorvique", "Almanorvique");
    state.counters["rss_with_12_windows_kb"] = static_cast<double>(rssWithWindows);
    state.counters["picture_bytes_kept_kb"] = static_cast<double>(kept / 1024);
    state.counters["peak_rss_kb"] = static_cast<double>(bench::PeakRssKb());
}
BENCHMARK(CentralFrameStartWithTwelveMonths)->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace
