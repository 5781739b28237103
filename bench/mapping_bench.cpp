// Live mapping as a host drives it: each iteration moves the operating point (the two site
// values), calls Redisplay(0), and, as the window does when the control asks for it, paints
// the whole control (OnDraw: binding, layout, the graph and the spreadsheet with its mapping
// bar and shaded cells into the off-screen surface, the copy to the window) at 1280 × 800
// through the Qt backend. A 32 × 32 map in layout position 0, mapping mode 3; the site moves
// to a new cell on most iterations.
#include "tests/control/mapping_host.h"

#include "qt/qt_device_context.h"

#include "qt_bench_application.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using zrk::test::MappingHost;

constexpr int32_t kCells = 32;

void FillMap(MappingHost& host) {
    for (uint32_t x = 0; x < kCells; ++x)
        for (uint32_t y = 0; y < kCells; ++y)
            host.map.SetCell(host.map.Index(x, y),
                             zrk::RawValue(40 + 150 * (x + y) / (2 * kCells - 2) + (x * y) % 17));
}

void BM_MappingRedisplayWithRepaint32x32(benchmark::State& state) {
    EnsureQtApplication();
    MappingHost host(kCells, kCells);
    FillMap(host);
    host.Command(u"start mapping", u"2");
    const platform::Rect bounds{0, 0, 1280, 800};
    platform::QtDeviceContext window(bounds.GetSize());
    host.control->OnDraw(window, bounds, bounds); // the off-screen surface is made once

    int64_t step = 0;
    int64_t repaints = 0;
    for (auto _ : state) {
        // A slow orbit through the map, a little over a cell per step on average.
        const double phase = double(step++) * 0.05;
        MappingHost::SetSite(*host.horizontalSite, 15.5 + 15.0 * std::sin(phase));
        MappingHost::SetSite(*host.verticalSite, 15.5 + 15.0 * std::cos(phase * 1.3));
        const int before = host.site.Invalidations();
        host.display->Redisplay(0);
        if (host.site.Invalidations() != before) {
            host.control->OnDraw(window, bounds, bounds);
            ++repaints;
        }
        benchmark::ClobberMemory();
    }
    if (repaints != step)
        state.SkipWithError("a Redisplay(0) while mapping did not ask for a repaint");
    state.SetItemsProcessed(step);
}
BENCHMARK(BM_MappingRedisplayWithRepaint32x32)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace
