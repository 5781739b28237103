// Graph painting with the Qt backend at 1280 × 400: the 2D all-lines view of a 16 × 12 map and
// the 3D surface of a 64 × 64 map, plain and shaded, a paint each iteration into the same
// off-screen image (the control reuses its off-screen surface the same way). Lines, markers and
// the mesh are drawn smooth, as on screen.
#include "tests/graph/graph_rig.h"

#include "qt/qt_device_context.h"

#include "qt_bench_application.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using zrk::test::GraphRig;

void FillMap(GraphRig& rig, uint32_t nx, uint32_t ny) {
    for (uint32_t x = 0; x < nx; ++x)
        for (uint32_t y = 0; y < ny; ++y)
            rig.SetValue(x, y,
                         std::round(30.0f + 170.0f * float(y) / float(ny - 1) *
                                                (0.35f + 0.65f * std::sin(2.6f * float(x) /
                                                                          float(nx - 1)))));
}

void PaintLoop(benchmark::State& state, GraphRig& rig) {
    EnsureQtApplication();
    platform::QtDeviceContext dc({1280, 400});
    const platform::Rect area{0, 0, 1280, 400};
    for (auto _ : state) {
        const bool drawn = rig.graph.Draw(dc, area);
        benchmark::DoNotOptimize(drawn);
    }
}

void BM_Graph2DAllLines16x12(benchmark::State& state) {
    GraphRig rig(16, 12);
    FillMap(rig, 16, 12);
    rig.view.displayLines = 3;
    rig.view.cursorY = 5;
    rig.view.selX1 = 3;
    rig.view.selX2 = 6;
    PaintLoop(state, rig);
}
BENCHMARK(BM_Graph2DAllLines16x12)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void Surface64x64(benchmark::State& state, bool shaded) {
    GraphRig rig(64, 64);
    FillMap(rig, 64, 64);
    rig.view.graph3D = 1;
    rig.view.displayLines = 3;
    rig.view.cursorX = 20;
    rig.view.cursorY = 30;
    rig.view.selX1 = 10;
    rig.view.selX2 = 20;
    rig.view.selY1 = 10;
    rig.view.selY2 = 20;
    rig.graph.SetSurfaceShading(shaded);
    PaintLoop(state, rig);
}

void BM_Graph3DSurface64x64(benchmark::State& state) {
    Surface64x64(state, false);
}
BENCHMARK(BM_Graph3DSurface64x64)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_Graph3DSurfaceShaded64x64(benchmark::State& state) {
    Surface64x64(state, true);
}
BENCHMARK(BM_Graph3DSurfaceShaded64x64)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace
