// A shipped 800 x 600 picture: loaded (read and tried once), and drawn at the sizes a
// calendar shows it at: the picture and the page of the first-start window, the backdrop
// stretched over that window, the picture on a screen scaled twice, and in full.
#include "ui/picture.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

QString ShippedPicture() { return QStringLiteral(ALMANORVIQUE_PROGRAM_DIR "/Images/December.jpg"); }

void PictureLoad(benchmark::State& state)
{
    const QString path = ShippedPicture();
    for (auto _ : state) {
        // Nothing else holds it, so each load reads and tries the file anew.
        const platform::Picture p = platform::Picture::FromFile(path);
        benchmark::DoNotOptimize(p.Handle());
    }
}
BENCHMARK(PictureLoad)->Unit(benchmark::kMicrosecond);

// One first draw at a size: the decode for it.
void PictureFirstDrawAt(benchmark::State& state)
{
    const QString path = ShippedPicture();
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        const platform::Picture p = platform::Picture::FromFile(path);
        state.ResumeTiming();
        benchmark::DoNotOptimize(p.ScaledTo(size).constBits());
    }
}
BENCHMARK(PictureFirstDrawAt)
    ->Args({306, 230})
    ->Args({358, 520})
    ->Args({612, 460})
    ->Args({800, 600})
    ->Unit(benchmark::kMicrosecond);

} // namespace
