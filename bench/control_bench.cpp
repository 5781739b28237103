// A full paint of the control as its window does it (OnDraw: binding, layout, the graph and
// the spreadsheet into the off-screen surface, the copy to the window) at 1280 × 800 with a
// 16 × 16 map in layout position 0, through the Qt backend: the 2D graph with all lines, and
// the 3D surface.
#include "tests/control/control_host.h"

#include "qt/qt_device_context.h"

#include "qt_bench_application.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using zrk::test::ControlHost;

void DescribeMap(ControlHost& host) {
    zrk::test::HostMap& map = host.DescribeMap(16, 16);
    for (uint32_t x = 0; x < 16; ++x)
        for (uint32_t y = 0; y < 16; ++y)
            host.Slot(0)->SetCellValue(
                map.Index(x, y),
                std::round(30.0f + 170.0f * float(y) / 15.0f *
                                       (0.35f + 0.65f * std::sin(2.6f * float(x) / 15.0f))),
                true);
    zrk::ViewState& view = host.View();
    view.cursorX = view.cursor2X = 6;
    view.cursorY = view.cursor2Y = 9;
    view.selX1 = 4, view.selX2 = 7, view.selY1 = 8, view.selY2 = 10;
    view.displayLines = 3;
}

void PaintControl(benchmark::State& state, bool surface) {
    EnsureQtApplication();
    ControlHost host;
    DescribeMap(host);
    host.View().graph3D = surface ? 1 : 0;
    const platform::Rect bounds{0, 0, 1280, 800};
    platform::QtDeviceContext window(bounds.GetSize());
    host.control->OnDraw(window, bounds, bounds); // the off-screen surface is made once
    for (auto _ : state) {
        host.control->OnDraw(window, bounds, bounds);
        benchmark::ClobberMemory();
    }
}

void BM_ControlDraw2D16x16(benchmark::State& state) {
    PaintControl(state, false);
}
BENCHMARK(BM_ControlDraw2D16x16)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_ControlDraw3DSurface16x16(benchmark::State& state) {
    PaintControl(state, true);
}
BENCHMARK(BM_ControlDraw3DSurface16x16)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace
