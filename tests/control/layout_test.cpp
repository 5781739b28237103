// Layout and painting: the automatic split, the splitter bar, the four layout positions, the
// ssMode view choice, the picture for an incomplete map, the off-screen surface of OnDraw, and
// the window messages handled so far.
#include "control_host.h"

#include "platform/text_convert.h"

#include "control/incomplete_map_picture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zrk::test {
namespace {

using platform::Colour;
using platform::DrawOp;
using platform::RecordingDeviceContext;
using platform::Rect;

// The 800 × 400 area most tests paint into; its 400-pixel height is the denominator of every split
// ratio worked out below.
constexpr Rect kArea{0, 0, 800, 400};

// A surface whose text is 29 pixels high, so that the cells grow to 33 pixels.
class TallTextContext : public RecordingDeviceContext {
public:
    // Only the height is replaced; the width still comes from the base surface, so only row
    // heights change.
    platform::Size GetTextExtent(std::u16string_view text) const override {
        return {RecordingDeviceContext::GetTextExtent(text).width, 29};
    }
};

// The split line at the middle of the splitter bar.
int32_t SplitLine(const ControlHost& host) {
    // The bar is 6 pixels high (276..282 in the first test), so top + 3 is its middle row.
    return host.control->SplitterBar().top + 3;
}

// The spreadsheet's natural height here: 33 × 2 rows + 2 + 12 + 20 + 20 = 120, r = 0.3 in
// 400 pixels; the split line truncates 279.99999 to 279.
TEST(AutomaticSplit, GivesTheSpreadsheetItsNaturalHeightMeasuredAtTheLastPaint) {
    // LayoutAndDraw is called directly, not through Paint, so that TallTextContext's text height
    // reaches the measurement.
    ControlHost host;
    host.DescribeMap(8, 2);
    TallTextContext dc;
    host.control->LayoutAndDraw(dc, kArea);
    // The first layout measures with the start metrics (17-pixel cells): H = 88.
    EXPECT_EQ(host.View().splitFraction, float(1.0 - 88.0 / 400.0));
    // The second layout sees the 33-pixel cells measured by the first one, which gives 1 − 120 /
    // 400 = 0.7.
    host.control->LayoutAndDraw(dc, kArea);
    EXPECT_EQ(host.View().splitFraction, 0.7f);
    EXPECT_EQ(host.View().splitFraction, 0.699999988f);
    EXPECT_EQ(host.control->SplitterBar(), (Rect{0, 276, 800, 282}));
    EXPECT_EQ(host.control->GraphArea(), (Rect{0, 0, 800, 276}));
    EXPECT_EQ(host.control->SheetArea(), (Rect{0, 282, 800, 400}));
}

// One automatic-split example. The map is 8 columns wide; `fraction` is the split fraction after
// one paint; `splitLine` is the middle row of the bar.
struct SplitCase {
    const char* name;
    int32_t ny; // 0: one axis
    // Written into the view before the paint: 0 puts the spreadsheet below the graph, 1 puts it
    // above.
    uint8_t position;
    Rect area;
    float fraction; // after the paint
    int32_t splitLine;
};

class SplitExamples : public testing::TestWithParam<SplitCase> {};

// One paint is enough here because the start metrics (17-pixel cells) are the ones measured.
TEST_P(SplitExamples, SplitsWhereTheNaturalHeightSays) {
    const SplitCase& c = GetParam();
    ControlHost host;
    host.DescribeMap(8, c.ny);
    host.View().layoutPosition = c.position;
    host.Paint(c.area);
    EXPECT_EQ(host.View().splitFraction, c.fraction);
    EXPECT_EQ(SplitLine(host), c.splitLine);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, SplitExamples,
    testing::Values(
        // H = 17 + 2 + 12 + 20 + 20 = 71: r = 0.1775, 0.8225 in single precision.
        SplitCase{"OneAxisMap", 0, 0, kArea, 0.82249999f, 328},
        // H = 17 × 16 + 54 = 326: r = 0.815 is above 0.48, the start value stays.
        SplitCase{"SixteenRows", 16, 0, kArea, 0.52f, 207},
        // H = 71 in 355 pixels: r = 0.2, the spreadsheet above.
        SplitCase{"SheetAboveAtTwentyPercent", 0, 1, {0, 0, 800, 355}, 0.2f, 71},
        // H = 17 × 8 + 54 = 190 of 400 is 0.475, still at most 0.48.
        SplitCase{"JustBelowTheLimit", 8, 0, kArea, 0.525f, 209},
        // H = 17 × 9 + 54 = 207 of 400 is 0.5175: above.
        SplitCase{"JustAboveTheLimit", 9, 0, kArea, 0.52f, 207}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// While splitManual is set, a paint keeps the fraction it finds; clearing the flag lets the next
// paint recompute it.
TEST(AutomaticSplit, IsOffWhileTheSplitIsManual) {
    ControlHost host;
    host.DescribeMap(8, 0);
    host.View().splitFraction = 0.3f;
    host.View().splitManual = 1; // as after '['
    host.Paint(kArea);
    EXPECT_EQ(host.View().splitFraction, 0.3f);
    // 0.3f × 400 = 120.000002, truncated to 120.
    EXPECT_EQ(SplitLine(host), 120);
    host.View().splitManual = 0; // as after Cycle Sheet/Graph Position
    host.Paint(kArea);
    // Same result as the OneAxisMap example: H = 71 gives 0.8225.
    EXPECT_EQ(host.View().splitFraction, 0.82249999f);
}

// The state string restores a fraction of 0.3 together with a layout position.
TEST(AutomaticSplit, ARestoredSplitStaysInPositionTwoAndFollowsTheSheetInPositionZero) {
    ControlHost host;
    host.DescribeMap(8, 0);
    host.display->SetStateString(u"sp:0.3;md:2;");
    host.Paint(kArea);
    // A second paint is needed because the first one only measures; it is the second paint that
    // could move a split measured at the last paint.
    host.Paint(kArea);
    EXPECT_EQ(host.View().splitFraction, 0.3f);
    host.display->SetStateString(u"sp:0.3;md:0;");
    host.Paint(kArea);
    EXPECT_EQ(host.View().splitFraction, 0.82249999f);
}

// Sixteen rows keep the 0.52 fraction, so the split line is 207 and the bar is 204..210.
TEST(Splitter, IsAButtonFaceBarWithA3DFrame) {
    ControlHost host;
    host.DescribeMap(8, 16);
    const RecordingDeviceContext dc = host.Paint(kArea);
    const Rect bar{0, 204, 800, 210};
    ASSERT_EQ(host.control->SplitterBar(), bar);
    const auto fills = dc.CallsOf(DrawOp::FillSolidRect);
    // any_of is used because the painting makes other solid fills too; exactly one must cover the
    // bar in the button-face colour.
    const bool filled = std::any_of(fills.begin(), fills.end(), [&](const auto* call) {
        return call->rect == bar &&
               call->colour == platform::GetSysColour(platform::SystemColour::ButtonFace);
    });
    EXPECT_TRUE(filled);
    const auto frames = dc.CallsOf(DrawOp::Draw3dRect);
    ASSERT_FALSE(frames.empty());
    // The first 3D frame drawn is the bar's own, with highlight and dark-shadow colours.
    EXPECT_EQ(frames.front()->rect, bar);
    EXPECT_EQ(frames.front()->colour,
              platform::GetSysColour(platform::SystemColour::ButtonHighlight));
    EXPECT_EQ(frames.front()->colour2,
              platform::GetSysColour(platform::SystemColour::DarkShadow3D));
}

TEST(LayoutPositions, TwoAndThreeGiveTheWholeAreaToOneViewWithoutASplitter) {
    ControlHost host;
    host.DescribeMap(8, 6);
    host.View().layoutPosition = 2;
    host.Paint(kArea);
    // The bar is checked with IsNull while the view areas are checked with IsEmpty.
    EXPECT_TRUE(host.control->SplitterBar().IsNull());
    EXPECT_EQ(host.control->GraphArea(), kArea);
    EXPECT_TRUE(host.control->SheetArea().IsEmpty());
    // The spreadsheet's own layout must also be emptied, not only the area the control reports.
    EXPECT_TRUE(host.control->Sheet().Layout().sheetArea.IsEmpty());

    host.View().layoutPosition = 3;
    host.Paint(kArea);
    EXPECT_TRUE(host.control->SplitterBar().IsNull());
    EXPECT_TRUE(host.control->GraphArea().IsEmpty());
    EXPECT_EQ(host.control->SheetArea(), kArea);
    EXPECT_EQ(host.control->Sheet().Layout().sheetArea, kArea);
}

// The same 204..210 bar as in the splitter test, but with the spreadsheet above it and the graph
// below.
TEST(LayoutPositions, OneSwapsTheViews) {
    ControlHost host;
    host.DescribeMap(8, 16);
    host.View().layoutPosition = 1;
    host.Paint(kArea);
    // 16 rows stay above the limit: the split keeps 0.52, the spreadsheet above it.
    EXPECT_EQ(host.control->SheetArea(), (Rect{0, 0, 800, 204}));
    EXPECT_EQ(host.control->GraphArea(), (Rect{0, 210, 800, 400}));
    // The graph was drawn into the very area the control reports for it.
    EXPECT_EQ(host.control->Graph().LastArea(), host.control->GraphArea());
}

// SsMode 2 overrides the stored layout: the graph gets the whole area, in 3D, with displayLines 3.
TEST(SsMode, BitOneShowsTheGraphAloneIn3DWithAllLines) {
    ControlHost host;
    host.DescribeMap(8, 6);
    host.control->SetSsMode(2);
    host.Paint(kArea);
    EXPECT_EQ(host.View().graph3D, 1);
    EXPECT_EQ(host.View().displayLines, 3);
    EXPECT_EQ(host.control->GraphArea(), kArea);
    EXPECT_TRUE(host.control->SheetArea().IsEmpty());
    EXPECT_TRUE(host.control->SplitterBar().IsNull());
}

// With a one-axis map, the same mode clears graph3D and displayLines even though both were set
// before.
TEST(SsMode, BitOneWithAOneAxisMapTurns3DOff) {
    ControlHost host;
    host.DescribeMap(8, 0);
    host.View().graph3D = 1;
    host.View().displayLines = 2;
    host.control->SetSsMode(2);
    host.Paint(kArea);
    EXPECT_EQ(host.View().graph3D, 0);
    EXPECT_EQ(host.View().displayLines, 0);
    EXPECT_EQ(host.control->GraphArea(), kArea);
}

// SsMode 1 shows only the spreadsheet and leaves displayLines at the value set before.
TEST(SsMode, AnyOtherNonZeroWordShowsTheSpreadsheetAlone) {
    ControlHost host;
    host.DescribeMap(8, 6);
    host.View().displayLines = 2;
    host.control->SetSsMode(1);
    host.Paint(kArea);
    EXPECT_EQ(host.control->SheetArea(), kArea);
    EXPECT_TRUE(host.control->GraphArea().IsEmpty());
    EXPECT_TRUE(host.control->SplitterBar().IsNull());
    EXPECT_EQ(host.View().displayLines, 2);
}

// --- Incomplete maps ---------------------------------------------------------------------

struct IncompleteCase {
    // One incomplete-map state: `report` is the bind status the setup leads to, and `reason` is
    // the expected second text line.
    const char* name;
    BindStatus report;
    std::u16string reason; // the line that names what is missing
};

class IncompleteMap : public testing::TestWithParam<IncompleteCase> {};

// The setup builds each state step by step. No header leaves slot 0 empty (NoMap). A header alone
// has no dimension count (NoDimensions). A header with a count of 1 gives TooFewDimensions.
TEST_P(IncompleteMap, ShowsWhatIsMissingAndNeitherView) {
    const IncompleteCase& c = GetParam();
    ControlHost host;
    uint16_t dimensions = 1;
    if (c.report != BindStatus::NoMap)
        host.exchange->SetHeaderInfo(0, u"", u"Map", u"", u"", nullptr, nullptr, nullptr);
    if (c.report == BindStatus::TooFewDimensions)
        host.exchange->SetAxisInfo(0, &dimensions);
    const RecordingDeviceContext dc = host.Paint(kArea);
    const auto texts = dc.Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], u"No map to show");
    EXPECT_EQ(texts[1], c.reason);
    // The painted lines must equal IncompleteMapLines for the same status and slot, so the picture
    // and that function cannot drift apart.
    EXPECT_EQ(texts, IncompleteMapLines(c.report, host.Slot(0)));
    // The background is the whole area; nothing is drawn outside it.
    const auto fills = dc.CallsOf(DrawOp::FillSolidRect);
    ASSERT_FALSE(fills.empty());
    // The first solid fill is the background over the whole area.
    EXPECT_EQ(fills.front()->rect, kArea);
    for (const auto* call : dc.CallsOf(DrawOp::ExtTextOut))
        EXPECT_TRUE(kArea.Contains(call->from)) << platform::Narrow(call->text);
    EXPECT_TRUE(host.control->GraphArea().IsEmpty());
    EXPECT_TRUE(host.control->SheetArea().IsEmpty());
    EXPECT_TRUE(host.control->SplitterBar().IsNull());
}

INSTANTIATE_TEST_SUITE_P(
    Reports, IncompleteMap,
    testing::Values(
        IncompleteCase{"NoMapRecord", BindStatus::NoMap,
                       u"Parameter slot 0 is empty: the map is described with pnumber 0."},
        IncompleteCase{"NoDimensionCount", BindStatus::NoDimensions,
                       u"The map in slot 0 has no dimension count: call SetAxisInfo for "
                       u"pnumber 0."},
        IncompleteCase{"FewerThanOneAxis", BindStatus::TooFewDimensions,
                       u"The map in slot 0 has ndimensions 1, fewer than one axis."}),
    [](const testing::TestParamInfo<IncompleteCase>& info) {
        // The case name becomes the test name.
        return std::string(info.param.name);
    });

// A map that loses its description after being shown leaves no view behind: no regions to
// click and no scroll bars.
TEST(IncompleteMap, ABrokenDescriptionDropsTheViewsRegionsAndScrollBars) {
    // A 40 × 30 map is large enough to need a horizontal scroll bar in 800 × 400.
    ControlHost host;
    HostMap& map = host.DescribeMap(40, 30);
    RecordingDeviceContext dc;
    host.control->OnDraw(dc, kArea, kArea);
    ASSERT_TRUE(host.site.HasScrollBar(platform::ScrollBarKind::Horizontal));
    ASSERT_FALSE(host.control->Sheet().Layout().cellAreaRect.IsEmpty());

    // A count of 1 turns the shown map into the TooFewDimensions state, and the next OnDraw has to
    // tear the views down.
    map.ndimensions = 1;
    host.control->OnDraw(dc, kArea, kArea);
    EXPECT_FALSE(host.site.HasScrollBar(platform::ScrollBarKind::Horizontal));
    EXPECT_FALSE(host.site.HasScrollBar(platform::ScrollBarKind::Vertical));
    EXPECT_TRUE(host.control->Sheet().Layout().cellAreaRect.IsEmpty());
    // (100, 300) lay inside the cell area before: the 0.52 split starts the spreadsheet at 210.
    // Now no cell is found there.
    EXPECT_FALSE(host.control->Sheet().CellAtPoint({100, 300}).has_value());
}

// A 110 × 30 rectangle with no slot: every fill must stay inside it, and every text must be
// clipped to exactly it.
TEST(IncompleteMap, PanelIsCutToASmallArea) {
    RecordingDeviceContext dc;
    const Rect small{10, 10, 120, 40};
    DrawIncompleteMapPicture(dc, small, BindStatus::NoMap, nullptr);
    for (const auto* call : dc.CallsOf(DrawOp::FillSolidRect)) {
        EXPECT_GE(call->rect.left, small.left);
        EXPECT_LE(call->rect.right, small.right);
        EXPECT_GE(call->rect.top, small.top);
        EXPECT_LE(call->rect.bottom, small.bottom);
    }
    for (const auto* call : dc.CallsOf(DrawOp::ExtTextOut)) {
        EXPECT_TRUE(call->options & platform::TextOut::Clipped);
        EXPECT_EQ(call->rect, small);
    }
}

// --- OnDraw --------------------------------------------------------------------------------

TEST(OnDraw, PaintsOffScreenAndCopiesTheImageInOneBlock) {
    ControlHost host;
    host.DescribeMap(8, 6);
    RecordingDeviceContext window;
    const platform::Pen red{Colour::Rgb(255, 0, 0)};
    // A red pen is selected beforehand so that the test can check OnDraw leaves the window's pen
    // as it found it.
    window.SelectPen(red);
    const Rect bounds{20, 30, 820, 430};
    host.control->OnDraw(window, bounds, bounds);

    const auto blits = window.CallsOf(DrawOp::BlitFrom);
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0]->from, (platform::Point{0, 0}));
    // The surface is drawn at its own origin (0, 0) and copied to the window at the bounds' corner
    // (20, 30).
    EXPECT_EQ(blits[0]->to, (platform::Point{20, 30}));
    EXPECT_EQ(blits[0]->size, (platform::Size{800, 400}));
    // Nothing else is drawn on the window; its pen, brush and font are as they were.
    EXPECT_EQ(window.Count(DrawOp::FillSolidRect) + window.Count(DrawOp::ExtTextOut), 0u);
    EXPECT_EQ(window.CurrentPen(), red);

    // The surface holds the picture, laid out at its own origin.
    const auto* memory = dynamic_cast<const RecordingDeviceContext*>(host.control->MemoryDC());
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->SurfaceSize(), (platform::Size{800, 400}));
    EXPECT_GT(memory->Count(DrawOp::ExtTextOut), 0u);
    // The layout uses surface coordinates, so the bottom is 400 rather than 430.
    EXPECT_EQ(host.control->SheetArea().bottom, 400);
    // The spreadsheet's scroll bars are set up after the paint.
    EXPECT_TRUE(host.site.HasScrollBar(platform::ScrollBarKind::Horizontal));
}

TEST(OnDraw, KeepsTheSurfaceWhileTheSizeStays) {
    ControlHost host;
    host.DescribeMap(8, 6);
    RecordingDeviceContext window;
    host.control->OnDraw(window, kArea, kArea);
    // Kept to compare pointers: an unchanged size must reuse the same surface.
    const platform::DeviceContext* first = host.control->MemoryDC();
    host.control->OnDraw(window, kArea, kArea);
    EXPECT_EQ(host.control->MemoryDC(), first);
    // A new width of 640 must give a surface of the new size.
    host.control->OnDraw(window, {0, 0, 640, 400}, {0, 0, 640, 400});
    const auto* resized = dynamic_cast<const RecordingDeviceContext*>(host.control->MemoryDC());
    ASSERT_NE(resized, nullptr);
    EXPECT_EQ(resized->SurfaceSize(), (platform::Size{640, 400}));
}

// A surface that cannot make an off-screen copy of itself.
class NoOffScreenContext : public RecordingDeviceContext {
public:
    // Returning nullptr forces OnDraw to paint without an off-screen surface.
    std::unique_ptr<platform::DeviceContext> CreateCompatible(platform::Size) const override {
        return nullptr;
    }
};

// Without a surface there is no copy: the text goes straight to the window, the layout uses window
// coordinates (top 30, bottom 430), and the selected font is restored afterwards.
TEST(OnDraw, PaintsStraightIntoTheWindowWhenNoSurfaceCanBeMade) {
    ControlHost host;
    host.DescribeMap(8, 6);
    NoOffScreenContext window;
    const platform::Font font{u"Arial", 120, true};
    window.SelectFont(font);
    const Rect bounds{20, 30, 820, 430};
    host.control->OnDraw(window, bounds, bounds);
    EXPECT_EQ(host.control->MemoryDC(), nullptr);
    EXPECT_EQ(window.Count(DrawOp::BlitFrom), 0u);
    EXPECT_GT(window.Count(DrawOp::ExtTextOut), 0u);
    EXPECT_EQ(host.control->GraphArea().top, 30);
    EXPECT_EQ(host.control->SheetArea().bottom, 430);
    EXPECT_EQ(window.CurrentFont(), font);
}

// --- Window messages -------------------------------------------------------------------------

TEST(WindowMessages, PaintGoesThroughOnDraw) {
    ControlHost host;
    host.DescribeMap(8, 6);
    RecordingDeviceContext window;
    // The messages go through the WindowHandler interface, as a window would send them.
    platform::WindowHandler& handler = *host.control.Get();
    handler.OnPaint(window, kArea);
    // A single copy shows that OnPaint reached OnDraw's off-screen path.
    EXPECT_EQ(window.Count(DrawOp::BlitFrom), 1u);
}

// A 40 × 30 map can scroll both ways; repaint requests are counted only from the reset.
TEST(WindowMessages, ScrollMovesTheSpreadsheetAndRepaintsWhenItMoved) {
    ControlHost host;
    host.DescribeMap(40, 30);
    host.Paint(kArea);
    platform::WindowHandler& handler = *host.control.Get();
    host.site.ResetCounts();
    handler.OnScroll(platform::ScrollBarKind::Horizontal, platform::ScrollCode::LineRight, 0);
    EXPECT_EQ(host.control->Sheet().Scroll().firstVisibleColumn, 1u);
    EXPECT_EQ(host.site.Invalidations(), 1);
    // LineRight on the vertical bar moves the first visible row by one.
    handler.OnScroll(platform::ScrollBarKind::Vertical, platform::ScrollCode::LineRight, 0);
    EXPECT_EQ(host.control->Sheet().Scroll().firstVisibleRow, 1u);
    EXPECT_EQ(host.site.Invalidations(), 2);
    handler.OnScroll(platform::ScrollBarKind::Horizontal, platform::ScrollCode::LineLeft, 0);
    handler.OnScroll(platform::ScrollBarKind::Horizontal, platform::ScrollCode::LineLeft, 0);
    // The first LineLeft returns to column 0 and repaints; the second cannot move further, so the
    // count stays at 3.
    EXPECT_EQ(host.site.Invalidations(), 3); // the second one did not move
}

// No map is needed: activation takes the focus once, and a non-client left press asks for one
// repaint.
TEST(WindowMessages, ActivationTakesTheFocusAndANonClientClickRepaints) {
    ControlHost host;
    platform::WindowHandler& handler = *host.control.Get();
    handler.OnActivate();
    EXPECT_EQ(host.site.FocusTaken(), 1);
    handler.OnMouse(platform::MouseEvent::NonClientLeftDown, {5, 5});
    EXPECT_EQ(host.site.Invalidations(), 1);
}

TEST(WindowSite, TheViewsUseTheSiteAttachedLast) {
    ControlHost host;
    host.DescribeMap(8, 0);
    host.Paint(kArea);
    const Rect plot = host.control->Graph().PlotRect();
    // A point 10 pixels inside the plot, where hovering sets the cross pointer.
    const platform::Point inside{plot.left + 10, plot.top + 10};
    host.control->Graph().UpdateHoverValues(inside.x, inside.y);
    EXPECT_EQ(host.site.CurrentPointerShape(), platform::PointerShape::Cross);

    platform::ScriptedControlSite other;
    // After the new site is attached, the pointer shape and Site() go to it rather than to the
    // host's site.
    host.control->AttachSite(&other);
    host.control->Graph().UpdateHoverValues(inside.x, inside.y);
    EXPECT_EQ(other.CurrentPointerShape(), platform::PointerShape::Cross);
    EXPECT_EQ(host.control->Site(), &other);

    // With no site attached, Redisplay and SetFocusState reach neither site.
    host.control->AttachSite(nullptr);
    host.site.ResetCounts();
    host.display->Redisplay(1);
    host.display->SetFocusState(1);
    EXPECT_EQ(host.site.Invalidations() + other.Invalidations(), 0);
    EXPECT_EQ(other.FocusTaken(), 0);
}

// A selection drag in the graph moves the current cell; the control brings it into view in
// the spreadsheet and repaints.
TEST(WindowSite, AGraphSelectionDragScrollsTheSpreadsheetToTheCurrentCell) {
    // At the start, the last visible of the 60 columns is below 50, so the far end of the map is
    // out of view.
    ControlHost host;
    host.DescribeMap(60, 0);
    host.Paint(kArea);
    ASSERT_LT(host.control->Sheet().Scroll().lastVisibleColumn, 50u);
    CZRKActiveGraph& graph = host.control->Graph();
    const Rect plot = graph.PlotRect();
    // Once a right drag has begun, hovering at the plot's right edge moves the cursor to the last
    // column (59). The spreadsheet then scrolls it into view and at least one repaint is
    // requested.
    graph.BeginDrag(GraphDrag::Right);
    host.site.ResetCounts();
    graph.UpdateHoverValues(plot.right - 1, plot.top + 10);
    EXPECT_EQ(host.View().cursorX, 59u);
    EXPECT_GE(host.control->Sheet().Scroll().lastVisibleColumn, 59u);
    EXPECT_GE(host.site.Invalidations(), 1);
}

} // namespace
} // namespace zrk::test
