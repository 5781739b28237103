// Hours of mapping at 50 Hz, simulated in seconds: a host moving the operating point along a
// slow path through the map, recording hits in mode 4 and running its message loop every tick.
// At every tick the cursor is on the cell the site values name (no drift, no stale cursor) and
// at most the cursor cell is pending; at the end the heap holds no more than after the first
// simulated minute, and every cell's flags and value are what the hits and reports made them.
#include "mapping_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <numbers>
#include <set>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count (its header does not come with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace zrk::test {
namespace {

size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Counts the host's events without keeping them; checks each report as it arrives.
class CountingEvents : public EventSink {
public:
    platform::HRESULT FireCellAltered(int32_t pnumber, int32_t high, int32_t low) override {
        EXPECT_EQ(high, 0);
        if (pnumber == 0)
            reported.push_back(CellIndex(low));
        return EventSink::FireCellAltered(pnumber, high, low);
    }
    std::vector<CellIndex> reported; // cleared by the test every tick
};

constexpr int kTicksPerSecond = 50;
constexpr int kHours = 2;
constexpr int kTicks = kHours * 3600 * kTicksPerSecond;
constexpr int kWarmUpTicks = 60 * kTicksPerSecond;
constexpr uint32_t kColumns = 16;
constexpr uint32_t kRows = 12;

// The cell a site value names, in double precision: the value rounded half up, held to the axis.
uint32_t ExpectedCell(double position, uint32_t count) {
    return uint32_t(std::clamp(std::floor(position + 0.5), 0.0, double(count - 1)));
}

TEST(MappingSoak, HoursAtFiftyHertzKeepTheCursorTheFlagsAndTheHeap) {
    MappingHost host(kColumns, kRows);
    CountingEvents events;
    host.display->SetOutInterface(&events);
    // Columns: the site is the column index itself, in tenths (display range 0..16). Rows: the
    // site is a whole value on the scale 0..11 (display range 0..11), offset by -100 so that it
    // can leave the map at both ends.
    host.SetColumnRange(0, float(kColumns));
    host.horizontalSite->scalemax = 6553.5f;
    host.verticalSite->scalemin = -100.0f;
    host.verticalSite->scalemax = 65435.0f;
    const CZRKData_Parameter& horizontal = *host.Slot(2);
    const CZRKData_Parameter& vertical = *host.Slot(1);
    ASSERT_EQ(host.Command(u"start mapping", u"3"), 1);

    std::map<CellIndex, RawValue> lastHitValue;
    std::set<CellIndex> committedOnce;
    std::set<CellIndex> hitSinceEntered; // holds the cursor cell once it has been hit there
    size_t expectedReports = 0;
    size_t reports = 0;
    size_t heapAfterWarmUp = 0;
    CellIndex previous = host.control->Sheet().IndexOf(host.View().cursorX, host.View().cursorY);

    for (int k = 0; k < kTicks; ++k) {
        const double t = double(k) / kTicksPerSecond;
        const double x = 8.2 + 8.2 * std::sin(2.0 * std::numbers::pi * t / 37.0);
        const double y = std::round(5.5 + 7.0 * std::sin(2.0 * std::numbers::pi * t / 53.0));
        host.horizontalSite->SetCell(0, RawValue(std::llround(x * 10.0)));
        host.verticalSite->SetCell(0, RawValue(std::llround(y + 100.0)));
        host.display->Redisplay(0);

        float vx = 0.0f, vy = 0.0f;
        ASSERT_TRUE(horizontal.GetCellValue(0, vx));
        ASSERT_TRUE(vertical.GetCellValue(0, vy));
        const GridCell cursor = host.Cursor();
        ASSERT_EQ(cursor.column, ExpectedCell(vx, kColumns)) << "tick " << k;
        ASSERT_EQ(cursor.row, ExpectedCell(vy, kRows)) << "tick " << k;
        const CellIndex cell = host.control->Sheet().IndexOf(cursor.column, cursor.row);
        if (cell != previous && hitSinceEntered.erase(previous))
            ++expectedReports;

        if (k % 3 == 0) {
            const auto sensor = RawValue(0x0100 + (k / 3) % 0xFF); // a 1-byte cell keeps 0x00..0xFE
            host.live2->SetCell(0, sensor);
            host.Command(u"mapping hit");
            lastHitValue[cell] = sensor & 0xFF;
            hitSinceEntered.insert(cell);
        }
        host.Pump();
        for (CellIndex reported : events.reported) {
            ASSERT_EQ(reported, previous) << "only the cell just left is reported, tick " << k;
            committedOnce.insert(reported);
        }
        reports += events.reported.size();
        events.reported.clear();
        ASSERT_LE(host.control->Sheet().PendingVisitedCells().size(), 1u) << "tick " << k;
        previous = cell;

        if (k % (60 * kTicksPerSecond) == 0)
            host.Paint({0, 0, 800, 400}); // a paint a minute, with the mapping bar and shading
        if (k == kWarmUpTicks)
            heapAfterWarmUp = HeapInUse();
    }

    EXPECT_EQ(reports, expectedReports);
    EXPECT_GT(lastHitValue.size(), kColumns * kRows / 2) << "the path covers much of the map";
    EXPECT_LE(HeapInUse(), heapAfterWarmUp + 16 * 1024) << "the heap grew while mapping";
    for (CellIndex i = 0; i < kColumns * kRows; ++i) {
        SCOPED_TRACE(i);
        const auto hit = lastHitValue.find(i);
        if (hit == lastHitValue.end()) {
            EXPECT_EQ(host.map.Flags(i), 0u);
            EXPECT_EQ(host.map.Cell(i), 0u);
            continue;
        }
        EXPECT_EQ(host.map.Cell(i), hit->second);
        const bool reported = committedOnce.count(i) != 0;
        EXPECT_EQ(host.map.Flags(i), CellFlag::MappingHit | (reported ? CellFlag::Mapped : 0));
        // Every cell hit has been reported once the site left it; the cursor cell may still wait.
        EXPECT_TRUE(reported || i == previous);
    }
    host.display->SetOutInterface(nullptr);
}

} // namespace
} // namespace zrk::test
