// Parameter model: cell access, value conversion, value text, nudges, blocks, fills,
// interpolation, copy and paste on a 256 x 256 two-byte map, the largest map a host describes
// in practice.
#include "tests/model/host_map_fixture.h"

#include "platform/headless/scripted_control_site.h"
#include "platform/text_format.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using zrk::CellIndex;
using zrk::CZRKData_Parameter;
using zrk::ParameterTable;
using zrk::RawValue;
using zrk::test::HostMap;

constexpr int32_t kSide = 256;
constexpr int64_t kCells = int64_t(kSide) * kSide;

// A 256 x 256 map of two-byte cells on a 0..100 scale, filled with a ramp.
struct Map256 {
    Map256() {
        host.precision = 2;
        for (CellIndex i = 0; i < CellIndex(kCells); ++i)
            host.SetCell(i, (i * 37) & 0xFFFF);
    }
    HostMap host{kSide, kSide, 2};
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
};

void BM_ReadRawCell(benchmark::State& state) {
    Map256 m;
    for (auto _ : state) {
        RawValue sum = 0;
        for (CellIndex i = 0; i < CellIndex(kCells); ++i) {
            RawValue raw = 0;
            m.map.ReadRawCell(i, raw);
            sum += raw;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_ReadRawCell);

void BM_GetCellValue(benchmark::State& state) {
    Map256 m;
    for (auto _ : state) {
        float sum = 0.0f;
        for (CellIndex i = 0; i < CellIndex(kCells); ++i) {
            float value = 0.0f;
            m.map.GetCellValue(i, value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_GetCellValue);

void BM_SetCellValue(benchmark::State& state) {
    Map256 m;
    for (auto _ : state) {
        float value = 0.0f;
        for (CellIndex i = 0; i < CellIndex(kCells); ++i) {
            benchmark::DoNotOptimize(m.map.SetCellValue(i, value, true));
            value = value < 100.0f ? value + 0.37f : 0.0f;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_SetCellValue);

// Arg: the format code (0 scaled value, 3 raw hexadecimal).
void BM_FormatCellText(benchmark::State& state) {
    Map256 m;
    const auto format = uint16_t(state.range(0));
    std::u16string text;
    platform::Colour colour;
    bool hasColour = false;
    for (auto _ : state) {
        for (CellIndex i = 0; i < CellIndex(kCells); ++i) {
            m.map.FormatCellText(i, format, 2, text, colour, hasColour);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_FormatCellText)->Arg(0)->Arg(3);

// Anchors on a grid every 16 cells (17 x 17 with the last row and column): stage 1 fills the
// anchor rows, stage 2 every column. The flag words are put back before each run, since a run
// marks every cell it fills (a copy of 128 KiB, a few microseconds).
void BM_InterpolateBetweenFlagged(benchmark::State& state) {
    Map256 m;
    for (uint32_t x = 0; x < kSide; ++x)
        for (uint32_t y = 0; y < kSide; ++y)
            if ((x % 16 == 0 || x == kSide - 1) && (y % 16 == 0 || y == kSide - 1))
                m.host.SetFlags(m.host.Index(x, y), zrk::CellFlag::Tagged);
    const size_t bytes = size_t(kCells) * 2;
    std::vector<uint8_t> flags(bytes);
    std::memcpy(flags.data(), m.host.shadowmap(), bytes);
    for (auto _ : state) {
        std::memcpy(m.host.shadowmap(), flags.data(), bytes);
        benchmark::DoNotOptimize(m.map.InterpolateBetweenFlagged());
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_InterpolateBetweenFlagged)->Unit(benchmark::kMicrosecond);

void BM_FillRectangleLinear(benchmark::State& state) {
    Map256 m;
    for (auto _ : state)
        benchmark::DoNotOptimize(m.map.FillRectangleLinear(0, 0, kSide - 1, kSide - 1));
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_FillRectangleLinear)->Unit(benchmark::kMicrosecond);

// A nudge of the whole map by one raw count, as the sheet makes it: a dry run over every cell,
// then the write. The sign of the step alternates so the values stay where they are.
// Arg: psigned.
void BM_AddToCellRaw(benchmark::State& state) {
    Map256 m;
    m.host.psigned = int32_t(state.range(0));
    int64_t delta = 1;
    for (auto _ : state) {
        bool notClipped = true;
        for (CellIndex i = 0; i < CellIndex(kCells); ++i)
            notClipped &= m.map.AddToCellRaw(i, delta, false);
        for (CellIndex i = 0; i < CellIndex(kCells); ++i)
            m.map.AddToCellRaw(i, delta, true);
        benchmark::DoNotOptimize(notClipped);
        delta = -delta;
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_AddToCellRaw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The undo record of the whole map and its write-back: raw values and flag words.
void BM_RawBlocks(benchmark::State& state) {
    Map256 m;
    std::vector<RawValue> values(static_cast<size_t>(kCells));
    std::vector<RawValue> flags(static_cast<size_t>(kCells));
    for (auto _ : state) {
        m.map.ReadRawBlock(0, 0, kSide - 1, kSide - 1, values);
        m.map.ReadShadowBlock(0, 0, kSide - 1, kSide - 1, flags);
        m.map.WriteRawBlock(0, 0, kSide - 1, kSide - 1, values);
        m.map.WriteShadowBlock(0, 0, kSide - 1, kSide - 1, flags);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_RawBlocks)->Unit(benchmark::kMicrosecond);

void BM_Copy64x64(benchmark::State& state) {
    Map256 m;
    platform::ScriptedControlSite site;
    for (auto _ : state)
        benchmark::DoNotOptimize(m.map.CopyCellsToClipboard(site, 10, 10, 73, 73));
    state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK(BM_Copy64x64)->Unit(benchmark::kMicrosecond);

// A 64 x 64 grid of values with two decimals, as copied from a spreadsheet program.
std::u16string PasteGrid() {
    std::u16string text;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            text += platform::FormatFixed((x * 64 + y) % 10000 / 100.0, 2);
            text += x == 63 ? u"\r\n" : u"\t";
        }
    }
    return text;
}

// Arg 0: the write alone; arg 1: the dry run and the write, as one user action makes them.
void BM_Paste64x64(benchmark::State& state) {
    Map256 m;
    platform::ScriptedControlSite site;
    site.SetClipboard(PasteGrid());
    const bool withDryRun = state.range(0) != 0;
    for (auto _ : state) {
        uint32_t x1 = 10;
        uint32_t y1 = 10;
        if (withDryRun)
            benchmark::DoNotOptimize(m.map.PasteCellsFromClipboard(site, 10, 10, x1, y1, false));
        benchmark::DoNotOptimize(m.map.PasteCellsFromClipboard(site, 10, 10, x1, y1, true));
    }
    state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK(BM_Paste64x64)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
