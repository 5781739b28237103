// The spreadsheet's paint with the Qt backend: a 16 × 12 map and a 256 × 256 map in the same
// 1280 × 400 area. Only the visible cells are formatted and drawn: the large map costs what a
// map of just the visible size (27 × 22, the cells the area shows) costs, whatever its size.
#include "tests/sheet/sheet_scene.h"

#include "qt/qt_device_context.h"

#include "qt_bench_application.h"

#include <benchmark/benchmark.h>

namespace {

void PaintSheet(benchmark::State& state, int32_t nx, int32_t ny) {
    EnsureQtApplication();
    zrk::test::SheetScene scene(nx, ny);
    scene.view.selX1 = 2, scene.view.selX2 = 5, scene.view.selY1 = 3, scene.view.selY2 = 6;
    scene.host.SetFlags(scene.host.Index(3, 3), 0x01);
    scene.owner.zones.Add();
    const platform::Size size{1280, 400};
    platform::QtDeviceContext dc(size);
    const platform::Rect area{0, 0, size.width, size.height};
    for (auto _ : state) {
        bool painted = scene.sheet.Paint(dc, area);
        benchmark::DoNotOptimize(painted);
    }
    state.counters["cells"] = double((scene.sheet.Scroll().lastVisibleColumn + 1) *
                                     (scene.sheet.Scroll().lastVisibleRow + 1));
}

void BM_SheetPaint16x12(benchmark::State& state) {
    PaintSheet(state, 16, 12);
}
void BM_SheetPaint256x256(benchmark::State& state) {
    PaintSheet(state, 256, 256);
}
void BM_SheetPaint27x22(benchmark::State& state) {
    PaintSheet(state, 27, 22);
}

BENCHMARK(BM_SheetPaint16x12)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly();
BENCHMARK(BM_SheetPaint256x256)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly();
BENCHMARK(BM_SheetPaint27x22)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly();

} // namespace
