#include "bench_support.h"
#include "core/settings_store.h"
#include "core/style_files.h"
#include "core/text_file.h"
#include "system/whole_file_write.h"

#include <QFileInfo>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

void LoadIniFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.ini");
    QStringList lines;
    for (int i = 1; i <= 32767; ++i)
        lines << QStringLiteral("Caption:%1/%2=Entry number %3,with,options").arg(i % 28 + 1).arg(i % 12 + 1).arg(i);
    textfile::WriteLines(path, lines);
    for (auto _ : state) {
        mduLib::PropertyTable t(1);
        benchmark::DoNotOptimize(mduLib::LoadIniFile(path, t));
    }
    state.SetItemsProcessed(state.iterations() * 32767);
    state.counters["peak_rss_kb"] = static_cast<double>(bench::PeakRssKb());
}
BENCHMARK(LoadIniFile)->Unit(benchmark::kMillisecond);

void GetPropOfTheLastKey(benchmark::State& state)
{
    mduLib::PropertyTable t(500);
    for (int i = 1; i <= 500; ++i) {
        t[i].Key = QStringLiteral("Setting Number %1").arg(i);
        t[i].Value = QStringLiteral("Value %1,option a,option b").arg(i);
    }
    const QString key = QStringLiteral("setting number 500");
    for (auto _ : state)
        benchmark::DoNotOptimize(mduLib::GetProp(key, t));
}
BENCHMARK(GetPropOfTheLastKey)->Unit(benchmark::kMicrosecond);

// A huge settings file (long values, as a pasted text gives) loaded and written back: the
// first argument is the file's size in MB, the second the number of lines. peak_rss_kb is
// the process's, so run one size alone (--benchmark_filter) for a true figure. A file over
// the readers' bound is refused before it is read: its peak stays where it was.
void LoadAndSaveHugeFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.ini");
    const qsizetype lines = state.range(1);
    const qsizetype lineBytes = state.range(0) * 1024 * 1024 / lines;
    // Written piece by piece, so that making the file adds nothing to the peak.
    platform::WriteFileWhole(path, [&](const platform::ByteSink& sink) {
        const QByteArray filler(1 << 20, 'x');
        for (qsizetype i = 1; i <= lines; ++i) {
            const QByteArray key = "Key " + QByteArray::number(i) + '=';
            if (!sink(key))
                return false;
            for (qsizetype left = std::max<qsizetype>(1, lineBytes - key.size() - 2); left > 0; left -= filler.size())
                if (!sink(QByteArrayView(filler).first(std::min(left, filler.size()))))
                    return false;
            if (!sink("\r\n"))
                return false;
        }
        return true;
    });
    const long before = bench::CurrentRssKb();
    bool loaded = false;
    for (auto _ : state) {
        mduLib::PropertyTable t(1);
        loaded = mduLib::LoadIniFile(path, t);
        if (loaded) // a refused file is not written over
            benchmark::DoNotOptimize(mduLib::SaveIniFile(t, path));
    }
    state.counters["file_kb"] = static_cast<double>(QFileInfo(path).size() / 1024);
    state.counters["loaded"] = loaded ? 1 : 0;
    state.counters["rss_before_kb"] = static_cast<double>(before);
    state.counters["peak_rss_kb"] = static_cast<double>(bench::PeakRssKb());
}
// The bound (1 MB) in 32,000 lines and in one; 200 MB in one line, refused.
BENCHMARK(LoadAndSaveHugeFile)
    ->Args({1, 32000})
    ->Args({1, 1})
    ->Args({200, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A style of 32,767 keys chosen over a settings table that holds half of them.
void LoadStyleOf32767Keys(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Big.ini");
    QStringList lines;
    for (int i = 1; i <= 32767; ++i)
        lines << QStringLiteral("Style Key %1=%2").arg(i).arg(i);
    textfile::WriteLines(path, lines);
    for (auto _ : state) {
        state.PauseTiming();
        mduLib::PropertyTable t(16000);
        for (int i = 1; i <= 16000; ++i) {
            t[i].Key = QStringLiteral("style key %1").arg(i * 2);
            t[i].Value = QStringLiteral("0");
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(mduLib::LoadStyleFile(path, t));
    }
}
BENCHMARK(LoadStyleOf32767Keys)->Unit(benchmark::kMillisecond);

} // namespace
