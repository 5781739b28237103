// The spreadsheet's editing of a whole 256 x 256 two-byte map, through the key handlers as the
// control calls them: a nudge (dry run, undo record, write, and the check of what changed)
// and the interpolation of the selection from its corners.
#include "tests/sheet/sheet_test_support.h"

#include "platform/codes.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int32_t kSide = 256;

// The map on 0..100 with two decimals, every cell mid-range, the whole map selected.
struct EditScene {
    EditScene() {
        f.host.precision = 2;
        for (uint32_t x = 0; x < kSide; ++x)
            for (uint32_t y = 0; y < kSide; ++y)
                f.host.SetCell(f.host.Index(x, y), 20000 + ((x * 37 + y * 11) & 0x3FFF));
        f.view.cursorX = f.view.cursorY = 0;
        f.view.selX1 = f.view.selY1 = 0;
        f.view.selX2 = f.view.selY2 = kSide - 1;
    }
    zrk::test::SheetFixture f{kSide, kSide, 2};
};

// F12 and F11 alternate, so that every nudge is made and none clips.
void BM_SheetNudge256x256(benchmark::State& state) {
    EditScene scene;
    bool up = true;
    for (auto _ : state) {
        const int32_t key = up ? platform::Key::F12 : platform::Key::F11;
        benchmark::DoNotOptimize(scene.f.sheet.OnKeyDown(false, false, false, key));
        up = !up;
    }
    state.counters["cells"] = double(kSide) * kSide;
}
BENCHMARK(BM_SheetNudge256x256)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly();

void BM_SheetInterpolate256x256(benchmark::State& state) {
    EditScene scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.f.sheet.OnKeyDown(false, false, false, platform::Key::F8));
    state.counters["cells"] = double(kSide) * kSide;
}
BENCHMARK(BM_SheetInterpolate256x256)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly();

} // namespace
