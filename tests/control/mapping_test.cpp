// The mapping modes as a host drives them: the cursor following the site values through
// Redisplay(0), mapping hits in each mode, and the report of mode-4 cells, which arrives only
// once the host's call has returned and the host's message loop delivers the control's
// private message (Pump).
#include "mapping_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace zrk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr RawValue kTagged = CellFlag::Tagged;
constexpr RawValue kMapped = CellFlag::Mapped;
constexpr RawValue kHit4 = CellFlag::MappingHit;

// --- Site tracking ----------------------------------------------------------------------------

struct SiteCase {
    const char* name;
    int32_t columns;
    float displayMin;
    float displayMax;
    double site;
    uint32_t column;
    double siteScaleMax = 65535.0; // 6553.5 gives the site tenths
};

class SiteRounding : public testing::TestWithParam<SiteCase> {};

TEST_P(SiteRounding, PutsTheCursorOnTheNearestColumnHalvesUp) {
    const SiteCase& c = GetParam();
    MappingHost host(c.columns, 6);
    host.SetColumnRange(c.displayMin, c.displayMax);
    host.horizontalSite->scalemax = float(c.siteScaleMax);
    host.Command(u"start mapping", u"1");
    host.MoveTo(c.site, 2);
    EXPECT_EQ(host.Cursor(), (GridCell{c.column, 2}));
}

INSTANTIATE_TEST_SUITE_P(
    Mapping, SiteRounding,
    testing::Values(
        // t = 2500 / 6500 = 0.3846154, times 13: 5.0.
        SiteCase{"OnACell", 14, 500, 7000, 3000, 5},
        // 5.5 rounds up.
        SiteCase{"HalfwayRoundsUp", 14, 500, 7000, 3250, 6},
        SiteCase{"JustBelowHalfway", 14, 500, 7000, 3249, 5},
        // (2750 / 6000) × 12 = 5.5: column 6 (the shading weighs 5 and 6 alike).
        SiteCase{"ThirteenColumns", 13, 500, 6500, 3250, 6},
        SiteCase{"BelowTheRange", 14, 500, 7000, 100, 0},
        SiteCase{"AboveTheRange", 14, 500, 7000, 9000, 13},
        // A display range of 0 to the column count gives the site as a column index.
        SiteCase{"IndexForm", 14, 0, 14, 3.4, 3, 6553.5},
        SiteCase{"IndexFormHalfway", 14, 0, 14, 3.5, 4, 6553.5},
        SiteCase{"IndexFormBeyond", 14, 0, 14, 20, 13, 6553.5},
        // Sound treatment of a range of zero width: the first column, whatever the site.
        SiteCase{"ZeroWidthRange", 14, 500, 500, 3000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SiteTracking, MovesCursorSecondCursorAndSelectionAndReportsOnlyANewCell) {
    MappingHost host(14, 10);
    host.SetColumnRange(500, 7000);
    ViewState& view = host.View();
    view.selX1 = 1, view.selX2 = 6, view.selY1 = 2, view.selY2 = 8;
    view.cursor2X = 9, view.cursor2Y = 9;
    host.SetSite(*host.horizontalSite, 3000);
    host.SetSite(*host.verticalSite, 4);

    EXPECT_EQ(host.Command(u"start mapping", u"1"), 1);
    EXPECT_EQ(view.mappingMode, 2);
    EXPECT_EQ((std::array{view.cursorX, view.cursor2X, view.selX1, view.selX2}),
              (std::array{5u, 5u, 5u, 5u}));
    EXPECT_EQ((std::array{view.cursorY, view.cursor2Y, view.selY1, view.selY2}),
              (std::array{4u, 4u, 4u, 4u}));
    EXPECT_THAT(host.events.log, ElementsAre(CellAltered(-1, host.Index(5, 4))));
    EXPECT_EQ(host.site.Invalidations(), 1);

    // The same cell again, and a point inside it (5.2): repainted, not reported.
    host.display->Redisplay(0);
    host.MoveTo(3100, 4);
    EXPECT_EQ(host.events.log.size(), 1u);
    EXPECT_EQ(host.site.Invalidations(), 3);

    host.MoveTo(3100, 5); // only the row changes
    host.MoveTo(7000, 5);
    EXPECT_THAT(host.events.log,
                ElementsAre(CellAltered(-1, host.Index(5, 4)), CellAltered(-1, host.Index(5, 5)),
                            CellAltered(-1, host.Index(13, 5))));
    EXPECT_EQ(host.Pump(), 0) << "only mode 4 asks for a commit";
}

TEST(SiteTracking, OneAxisMapFollowsTheOnlySite) {
    MappingHost host(20, 0);
    host.Command(u"start mapping", u"2");
    host.MoveTo(12.0);
    EXPECT_EQ(host.Cursor(), (GridCell{12, 0}));
    EXPECT_THAT(host.events.log, ElementsAre(CellAltered(-1, 12)))
        << "cell 0 was the cursor already";
}

TEST(SiteTracking, IsOffOutsideMapping) {
    MappingHost host(14, 10);
    host.View().cursorX = host.View().cursor2X = 2;
    host.SetSite(*host.horizontalSite, 9);
    host.display->Redisplay(0);
    EXPECT_EQ(host.site.Invalidations(), 0);
    EXPECT_EQ(host.View().cursorX, 2u);
    EXPECT_THAT(host.events.log, IsEmpty());

    host.Command(u"start mapping", u"0");
    host.Command(u"stop mapping");
    host.events.log.clear();
    host.MoveTo(4);
    EXPECT_EQ(host.View().cursorX, 9u) << "stop mapping leaves the cursor where it was";
    EXPECT_THAT(host.events.log, IsEmpty());
}

TEST(SiteTracking, WithoutSiteParametersGoesToTheFirstCell) {
    ControlHost host;
    EventLog events;
    host.DescribeMap(8, 6);
    host.display->SetOutInterface(&events);
    host.Paint({0, 0, 800, 400});
    host.View().cursorX = host.View().cursor2X = 5;
    host.View().cursorY = host.View().cursor2Y = 3;
    int16_t result = 0;
    host.display->ExecuteCommand(u"start mapping", u"3", &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(host.View().cursorX, 0u);
    EXPECT_EQ(host.View().cursorY, 0u);
    EXPECT_EQ(host.site.Invalidations(), 1);
    EXPECT_THAT(events.log, ElementsAre(CellAltered(-1, 0)));
    host.display->SetOutInterface(nullptr);
}

TEST(SiteTracking, ScrollsTheCellAndItsNeighboursIntoView) {
    MappingHost host(32, 32);
    host.Paint({0, 0, 300, 200}); // a few cells in view
    const SheetScroll& scroll = host.control->Sheet().Scroll();
    ASSERT_LT(scroll.visibleColumns, 20u);
    host.Command(u"start mapping", u"1");
    host.MoveTo(30, 28);
    EXPECT_LE(scroll.firstVisibleColumn, 29u);
    EXPECT_GE(scroll.lastVisibleColumn, 31u);
    EXPECT_LE(scroll.firstVisibleRow, 27u);
    EXPECT_GE(scroll.lastVisibleRow, 29u);
    host.MoveTo(0, 0);
    EXPECT_EQ(scroll.firstVisibleColumn, 0u);
    EXPECT_EQ(scroll.firstVisibleRow, 0u);
}

// Site values that are not numbers and values far beyond any range must not reach an integer
// conversion (the sanitizer stops the test if they do).
TEST(SiteTracking, SiteValuesThatAreNotNumbersGiveTheFirstCell) {
    MappingHost host(14, 10);
    host.Command(u"start mapping", u"1");
    host.MoveTo(9, 7);
    host.horizontalSite->scalemin = std::numeric_limits<float>::quiet_NaN();
    host.verticalSite->scalemax = std::numeric_limits<float>::quiet_NaN();
    host.display->Redisplay(0);
    EXPECT_EQ(host.Cursor(), (GridCell{0, 0}));
}

TEST(SiteTracking, HugeSiteValuesGiveTheLastCell) {
    MappingHost host(14, 10);
    host.SetColumnRange(0, 14); // the index form passes the site value through
    host.horizontalSite->scalemax = 1e30f;
    host.Command(u"start mapping", u"1");
    host.SetSite(*host.horizontalSite, 1e30);
    host.display->Redisplay(0);
    EXPECT_EQ(host.View().cursorX, 13u);
}

// A host may shrink the map between paints; the cursor then lands in the smaller map, and a
// hit on a cursor left beyond it marks the nearest cell. The map's buffers stay as large as
// before, so a write to an old index would show in the cells beyond the new count.
TEST(SiteTracking, AMapThatShrankSinceTheLastPaintKeepsEveryIndexInside) {
    MappingHost host(14, 10);
    host.Command(u"start mapping", u"2"); // mode 3 writes
    host.live2->SetCell(0, 0x77);
    host.MoveTo(12, 9);
    host.map.axisPoints[1] = 8;
    host.map.axisPoints[0] = 6;
    host.map.ncells = 48;
    host.events.log.clear();

    host.Command(u"mapping hit");
    EXPECT_EQ(host.Cursor(), (GridCell{7, 5}));
    EXPECT_EQ(host.map.Cell(7 * 6 + 5), 0x77u);
    host.MoveTo(13, 9);
    EXPECT_EQ(host.Cursor(), (GridCell{7, 5}));
    EXPECT_THAT(host.events.log, ElementsAre(EventRecord{"DataChanged", {1}}));
    for (CellIndex i = 48; i < 140; ++i)
        ASSERT_EQ(host.map.Cell(i) | host.map.Flags(i), 0u) << "cell " << i;
}

// --- Mapping hits -------------------------------------------------------------------------------

struct HitCase {
    const char* name;
    const char16_t* mode; // the "start mapping" parameter; null: not mapping
    RawValue flags;       // of the cursor cell afterwards (it starts tagged)
    RawValue cell;        // its raw value afterwards
    std::vector<EventRecord> events;
    size_t pending;
};

class HitModes : public testing::TestWithParam<HitCase> {};

TEST_P(HitModes, MarkAndWriteTheCursorCell) {
    const HitCase& c = GetParam();
    MappingHost host(14, 10);
    host.live->SetCell(0, 0x0101);  // the first of the pair is never written
    host.live2->SetCell(0, 0x1234); // a 2-byte value into a 1-byte cell: its low byte
    host.map.SetCell(host.Index(4, 3), 0x11);
    host.map.SetFlags(host.Index(4, 3), kTagged);
    host.View().cursorX = 4, host.View().cursorY = 3;
    if (c.mode) {
        host.MoveTo(4, 3);
        host.Command(u"start mapping", c.mode);
    }
    host.events.log.clear();
    const int repaints = host.site.Invalidations();

    EXPECT_EQ(host.Command(u"mapping hit", u"ignored"), 1);
    EXPECT_EQ(host.Flags(4, 3), c.flags);
    EXPECT_EQ(host.Cell(4, 3), c.cell);
    EXPECT_EQ(host.events.log, c.events);
    EXPECT_EQ(host.control->Sheet().PendingVisitedCells().size(), c.pending);
    EXPECT_EQ(host.site.Invalidations(), repaints + 1);
    EXPECT_EQ(host.Flags(4, 4) | host.Flags(3, 3) | host.Cell(4, 4), 0u) << "only the cursor cell";
}

INSTANTIATE_TEST_SUITE_P(
    Mapping, HitModes,
    testing::Values(
        HitCase{"NotMapping", nullptr, kTagged, 0x11, {}, 0},
        HitCase{"Mode1", u"0", kTagged, 0x11, {}, 0},
        HitCase{"Mode2MarksOnly", u"1", kTagged | kMapped, 0x11, {}, 0},
        HitCase{"Mode3WritesAndReports", u"2", kTagged | kMapped, 0x34, {{"DataChanged", {1}}}, 0},
        HitCase{"Mode4WritesAndHolds", u"3", kTagged | kHit4, 0x34, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MappingHit, WithoutTheSecondLiveValueOnlyMarks) {
    MappingHost host(14, 10, /*withLiveValues*/ false);
    host.map.SetCell(host.Index(2, 2), 0x40);
    host.Command(u"start mapping", u"2");
    host.MoveTo(2, 2);
    host.events.log.clear();
    host.Command(u"mapping hit");
    EXPECT_EQ(host.Flags(2, 2), kMapped);
    EXPECT_EQ(host.Cell(2, 2), 0x40u);
    EXPECT_THAT(host.events.log, ElementsAre(EventRecord{"DataChanged", {1}}));
}

// --- Mode 4: the report of a visited cell ----------------------------------------------------

// A one-axis map of 24 cells whose site is its cell index (display range 0..23).
class VisitedCell : public testing::Test {
protected:
    VisitedCell() : host(24, 0) {
        host.live2->SetCell(0, 0x00AB);
        host.Command(u"start mapping", u"3");
        host.MoveTo(17);
        host.Command(u"mapping hit");
        host.events.log.clear();
    }
    MappingHost host;
};

TEST_F(VisitedCell, IsReportedOnlyAfterTheRedisplayThatLeftItHasReturned) {
    EXPECT_EQ(host.Flags(17, 0), kHit4);
    EXPECT_EQ(host.Cell(17, 0), 0xABu);
    host.MoveTo(18);
    host.events.Mark("Redisplay returned");
    EXPECT_EQ(host.Flags(17, 0), kHit4);
    const int repaints = host.site.Invalidations();

    EXPECT_EQ(host.Pump(), 1);
    EXPECT_THAT(host.events.log,
                ElementsAre(CellAltered(-1, 18), EventRecord{"Redisplay returned", {}},
                            CellAltered(0, 17)));
    EXPECT_EQ(host.Flags(17, 0), kHit4 | kMapped);
    EXPECT_EQ(host.site.Invalidations(), repaints + 1);
    EXPECT_THAT(host.control->Sheet().PendingVisitedCells(), IsEmpty());
}

TEST_F(VisitedCell, StaysPendingAndUnreportedWhileTheCursorIsOnIt) {
    host.display->Redisplay(0); // same cell: a commit request that finds nothing to commit
    const int repaints = host.site.Invalidations();
    EXPECT_EQ(host.Pump(), 1);
    EXPECT_EQ(host.site.Invalidations(), repaints);
    EXPECT_EQ(host.Command(u"stop mapping"), 1);
    EXPECT_EQ(host.View().mappingMode, 0);
    EXPECT_THAT(host.events.log, IsEmpty());
    EXPECT_EQ(host.Flags(17, 0), kHit4);
    EXPECT_THAT(host.control->Sheet().PendingVisitedCells(), ElementsAre(17u));
}

TEST_F(VisitedCell, StopMappingReportsACellTheSiteHasLeft) {
    host.MoveTo(18);
    host.Command(u"stop mapping");
    EXPECT_THAT(host.events.log, ElementsAre(CellAltered(-1, 18), CellAltered(0, 17)));
    EXPECT_EQ(host.Flags(17, 0), kHit4 | kMapped);
    host.Pump(); // the request posted by the last Redisplay arrives after mapping stopped
    EXPECT_EQ(host.events.log.size(), 2u);
}

// A host that moves the site and records the next hit in the same tick does both before its
// message loop delivers the commit request: the cell left must still be reported.
TEST_F(VisitedCell, AHitBeforeTheCommitRequestArrivesKeepsTheCellLeft) {
    host.MoveTo(18);
    host.Command(u"mapping hit");
    host.MoveTo(19);
    host.Command(u"mapping hit");
    host.Pump();
    EXPECT_THAT(host.events.log, ElementsAre(CellAltered(-1, 18), CellAltered(-1, 19),
                                             CellAltered(0, 17), CellAltered(0, 18)));
    EXPECT_EQ(host.Flags(17, 0), kHit4 | kMapped);
    EXPECT_EQ(host.Flags(18, 0), kHit4 | kMapped);
    EXPECT_EQ(host.Flags(19, 0), kHit4);
    EXPECT_THAT(host.control->Sheet().PendingVisitedCells(), ElementsAre(19u));
}

TEST_F(VisitedCell, IsNeverCommittedWithoutTheEventsInterface) {
    host.display->SetOutInterface(nullptr);
    host.MoveTo(18);
    host.Pump();
    host.Command(u"stop mapping");
    EXPECT_EQ(host.Flags(17, 0), kHit4);

    host.display->SetOutInterface(&host.events);
    host.Command(u"start mapping", u"3");
    host.Pump();
    EXPECT_THAT(host.events.log, ElementsAre(CellAltered(0, 17)));
    EXPECT_EQ(host.Flags(17, 0), kHit4 | kMapped);
}

// The host's handler of the report calls back: a hit on the cell under the cursor and a new
// site position. Nothing is reported twice and every cell is reported once it is left.
TEST_F(VisitedCell, AHostCallingBackFromTheReportIsServedInOrder) {
    host.MoveTo(18);
    host.events.onCellAltered = [this](int32_t pnumber, int32_t cell) {
        if (pnumber != 0 || cell != 17)
            return;
        host.Command(u"mapping hit");
        host.MoveTo(20);
    };
    host.Pump();
    host.events.onCellAltered = nullptr;
    host.Pump();
    EXPECT_THAT(host.events.log, ElementsAre(CellAltered(-1, 18), CellAltered(0, 17),
                                             CellAltered(-1, 20), CellAltered(0, 18)));
    EXPECT_EQ(host.Flags(18, 0), kHit4 | kMapped);
    EXPECT_THAT(host.control->Sheet().PendingVisitedCells(), IsEmpty());
}

TEST_F(VisitedCell, ACellTheMapNoLongerHoldsIsDroppedUnreported) {
    host.map.axisPoints[0] = 16; // a one-axis map counts its cells on axis 0
    host.map.axisScaleMax[0] = 15;
    host.map.ncells = 16;
    host.MoveTo(5);
    host.Pump();
    EXPECT_THAT(host.events.log, ElementsAre(CellAltered(-1, 5)));
    EXPECT_EQ(host.Flags(17, 0), kHit4);
    EXPECT_THAT(host.control->Sheet().PendingVisitedCells(), IsEmpty());
}

} // namespace
} // namespace zrk::test
