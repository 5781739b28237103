// The host's text commands through ExecuteCommand: exact matching, the result of each command,
// what it changes in the views, the zones and the control, and what it repaints.
#include "mapping_host.h"

#include "control/quick_help_dialog.h"
#include "resources/command_ids.h"
#include "resources/log_file_dialogs.h"
#include "resources/quick_help_dialog_template.h"

#include "tests/log/log_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zrk::test {
namespace {

using platform::Colour;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each near miss differs from a real command only by case, spacing, a trailing character or a
// missing word; all must answer 0 and leave the mapping mode, ss mode, zones, dialogs and repaint
// count untouched.
TEST(Commands, MatchTheWholeTextExactlyAndCaseSensitively) {
    MappingHost host(8, 6);
    // The empty text is in the list too, so an empty command matches nothing.
    const char16_t* nearMisses[] = {u"Quickhelp",         u"quickhelp ",
                                    u" quickhelp",        u"START MAPPING",
                                    u"start  mapping",    u"set zone:x1site",
                                    u"new zone\r\n",      u"flash",
                                    u"set ss mode\t",     u"page up release now",
                                    u"set graph surface", u"set Graph back colour",
                                    u"mapping hit\x0001", u""};
    for (const char16_t* command : nearMisses)
        EXPECT_EQ(host.Command(command, u"1"), 0) << platform::Narrow(command);
    EXPECT_EQ(host.View().mappingMode, 0);
    EXPECT_EQ(host.control->SsMode(), 0);
    EXPECT_EQ(host.control->Zones().Count(), 0);
    EXPECT_TRUE(host.site.Dialogs().empty());
    EXPECT_EQ(host.site.Invalidations(), 0);
}

TEST(Commands, QuickHelpShowsTheHelpWithTheKeyMap) {
    MappingHost host(8, 6);
    // The parameters text is ignored; one dialog is shown, and its help text must be the control's
    // own text.
    EXPECT_EQ(host.Command(u"quickhelp", u"anything"), 1);
    ASSERT_EQ(host.site.Dialogs().size(), 1u);
    const auto& shown = host.site.Dialogs().front();
    EXPECT_EQ(shown.caption, u"Map Control Help");
    EXPECT_EQ(shown.templateId, kQuickHelpDialogId);
    const std::u16string text = shown.finalTexts.at(QuickHelpDialogItem::HelpText);
    EXPECT_EQ(text, CQuickHelpDialog::kHelpText);
    // The help must name several of the keys it documents, checked one by one.
    for (const char16_t* key : {u"Page Up", u"Ctrl+Z", u"F8", u"Shift+F6", u"Ctrl+I"})
        EXPECT_NE(text.find(key), std::u16string::npos) << platform::Narrow(key);

    // The template: icon, the two lines, the read-only text box with scroll bars and OK.
    const platform::DialogTemplate dialog = LoadQuickHelpDialog();
    std::vector<std::u16string> labels;
    int icons = 0;
    // Every item must fit inside the dialog's size; icons are counted and label texts gathered on
    // the way.
    for (const auto& item : dialog.items) {
        EXPECT_LE(item.bounds.right, dialog.size.width);
        EXPECT_LE(item.bounds.bottom, dialog.size.height);
        icons += item.kind == platform::DialogItemKind::Icon;
        if (item.kind == platform::DialogItemKind::Label)
            labels.push_back(item.text);
    }
    EXPECT_EQ(icons, 1);
    EXPECT_THAT(labels, ElementsAre(u"Razuze Zur Idivoz Orarado Version 1.2", u"QUICK HELP"));
    EXPECT_EQ(dialog.Find(QuickHelpDialogItem::HelpText)->kind,
              platform::DialogItemKind::MultiLineEdit);
    EXPECT_EQ(dialog.Find(platform::DialogResult::Ok)->text, u"OK");

    host.control->AttachSite(nullptr); // no window to show it on: still answered
    EXPECT_EQ(host.Command(u"quickhelp"), 1);
}

// The queued menu choice is taken by the first menu shown; the second call has no choice queued,
// so its menu is dismissed.
TEST(Commands, OptionsShowsTheContextMenuAndRunsTheChosenCommand) {
    MappingHost host(8, 6);
    host.site.QueueMenuChoice(CommandId::CycleSheetGraphPosition);
    EXPECT_EQ(host.Command(u"options", u"ignored"), 1);
    ASSERT_EQ(host.site.Menus().size(), 1u);
    // The menu opens at client point (127, 0) turned into screen coordinates.
    EXPECT_EQ(host.site.Menus().front().screen, host.site.ClientToScreen({127, 0}));
    // The chosen cycle command leaves layout position 1, and the dismissed menu below must not
    // move it again.
    EXPECT_EQ(host.View().layoutPosition, 1);
    EXPECT_EQ(host.Command(u"options"), 1); // dismissed
    EXPECT_EQ(host.View().layoutPosition, 1);
}

// A parameters text and the mapping mode it should leave.
struct StartCase {
    const char16_t* parameters;
    uint16_t mode;
};

// Parameters 0 to 3 give modes 1 to 4, text without digits reads as 0 and so gives mode 1, and any
// other number, negative or overflowing included, gives mode 2; each case repaints once.
TEST(Commands, StartMappingSetsTheModeFromItsParameterAndAlwaysAnswersOne) {
    const StartCase cases[] = {
        {u"0", 1},    {u"1", 2},  {u"2", 3}, {u"3", 4},
        {u" +3x", 4}, {u"", 1}, // no digits read as 0
        {u"7", 2},    {u"-1", 2}, {u"4", 2}, {u"99999999999", 2},
    };
    for (const StartCase& c : cases) {
        MappingHost host(8, 6);
        host.View().mappingMode = 2;
        EXPECT_EQ(host.Command(u"start mapping", c.parameters), 1);
        EXPECT_EQ(host.View().mappingMode, c.mode) << platform::Narrow(c.parameters);
        EXPECT_EQ(host.site.Invalidations(), 1);
    }
}

// The parameter is ignored: any mode ends at 0 with one more repaint.
TEST(Commands, StopMappingEndsEveryMode) {
    MappingHost host(8, 6);
    host.Command(u"start mapping", u"3");
    const int repaints = host.site.Invalidations();
    EXPECT_EQ(host.Command(u"stop mapping", u"9"), 1);
    EXPECT_EQ(host.View().mappingMode, 0);
    EXPECT_EQ(host.site.Invalidations(), repaints + 1);
}

TEST(Commands, ImportDataAnswersOneForAnImportAndTwoForAFailure) {
    MappingHost host(8, 6);
    // A file that cannot be opened answers 2, shows the bad log file dialog and repaints once.
    EXPECT_EQ(host.Command(u"import data", u"/nonexistent/zrk/none.log"), 2);
    ASSERT_EQ(host.site.Dialogs().size(), 1u);
    EXPECT_EQ(host.site.Dialogs().front().templateId, kBadLogFileDialogId);
    EXPECT_EQ(host.site.Invalidations(), 1);

    // The map's axes and trim are named as the log's parameters ("AXIS|Speed", "AXIS|Load",
    // "LOG|Torque"); speed runs 0..70 over the columns, load 0..50 over the rows.
    host.map.axisScaleMax[1] = 70.0f;
    host.map.axisScaleMax[0] = 50.0f;
    TempFile log("command.log", kTwoAxisLogHeader + "[Data]\r\n[0.01]\r\nSpeed = 40\r\n"
                                                    "Load = 20\r\nTorque = 50\r\nLambda = 1\r\n"
                                                    "[End]\r\n");
    EXPECT_EQ(host.Command(u"import data", log.Utf16Path().c_str()), 1);
    EXPECT_EQ(host.Flags(5, 2), CellFlag::LogHit); // 40 / 70 × 8 = 4.57, 20 / 50 × 6 = 2.4
    EXPECT_EQ(host.site.Invalidations(), 2);
    // A successful import answers 1 and raises a single DataChanged with argument 1.
    EXPECT_THAT(host.events.log, ElementsAre(EventRecord{"DataChanged", {1}}));
}

TEST(Commands, SetFocusTakesTheFocus) {
    MappingHost host(8, 6);
    EXPECT_EQ(host.Command(u"set focus"), 1);
    // The command takes the focus once and answers 1.
    EXPECT_EQ(host.site.FocusTaken(), 1);
}

// A two-axis map of 8 columns by 6 rows with both break-point tables (slots 5 and 6, after the
// sites and the live-value pair); column x holds the value 10 x in every row.
class FormatOperation : public testing::Test {
protected:
    // Horizontal table cell x holds 1000 (x + 1) so later checks can see it unchanged; the paint
    // lets the control bind the tables before any command, and the event log is emptied so tests
    // see only their command's events.
    FormatOperation() : host(8, 6) {
        vertical = &host.AddTable(5, 6, u"Load");
        horizontal = &host.AddTable(6, 8, u"Speed");
        for (uint32_t x = 0; x < 8; ++x) {
            horizontal->SetCell(x, 1000 * (x + 1));
            for (uint32_t y = 0; y < 6; ++y)
                host.map.SetCell(host.map.Index(x, y), 10 * x);
        }
        host.Paint({0, 0, 800, 400});
        host.events.log.clear();
    }
    // Row y of the map, columns 0 to 7.
    std::vector<RawValue> Row(uint32_t y) const {
        std::vector<RawValue> row;
        for (uint32_t x = 0; x < 8; ++x)
            row.push_back(host.Cell(x, y));
        return row;
    }
    MappingHost host;
    HostMap* vertical = nullptr;
    HostMap* horizontal = nullptr;
};

TEST_F(FormatOperation, MovesTheMapsColumnsOnlyAndTellsNobody) {
    EXPECT_EQ(host.Command(u"format operation", u"0,3,7,0.25,"), 0);
    // Columns 4..6 move on to 5..7; the new column 4 lies a quarter of the way from 3 to 4.
    for (uint32_t y = 0; y < 6; ++y) {
        const std::vector<RawValue> row = Row(y);
        EXPECT_EQ(row[3], 30u);
        // The new column 4 is 30 + 0.25 × (40 − 30) = 32.5, so rounding may give 32 or 33.
        EXPECT_GE(row[4], 32u);
        EXPECT_LE(row[4], 33u);
        EXPECT_EQ(row[5], 40u);
        EXPECT_EQ(row[7], 60u);
    }
    for (uint32_t x = 0; x < 8; ++x) {
        EXPECT_EQ(horizontal->Cell(x), 1000u * (x + 1)) << "the shared table is not changed";
        EXPECT_EQ(horizontal->Flags(x), 0u);
    }
    EXPECT_THAT(host.events.log, IsEmpty());
    // One repaint and no event: the host is not told of the change.
    EXPECT_EQ(host.site.Invalidations(), 1);

    // Without the final comma the fraction is 0: the new line is a copy of line 3.
    EXPECT_EQ(host.Command(u"format operation", u"0,3,7,0.5"), 0);
    // Column 3 still holds 30 after the first command, so the copied line is 30.
    EXPECT_EQ(Row(0)[4], 30u);
}

TEST_F(FormatOperation, RowsFollowTheTypeOne) {
    // Row y now holds 20 y in every column.
    for (uint32_t y = 0; y < 6; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            host.map.SetCell(host.map.Index(x, y), 20 * y);
    EXPECT_EQ(host.Command(u"format operation", u"1,4,1,0.5,"), 0);
    // Rows 2..4 move back to 1..3; the new row 4 lies halfway between rows 4 and 5.
    EXPECT_EQ(host.Cell(0, 1), 40u);
    EXPECT_EQ(host.Cell(7, 3), 80u);
    EXPECT_EQ(host.Cell(2, 4), 90u);
    EXPECT_EQ(host.Cell(2, 5), 100u);
}

TEST_F(FormatOperation, ARequestThatCannotBeAppliedChangesNothing) {
    // Row 0 is taken before the cases run, which share one host.
    const std::vector<RawValue> before = Row(0);
    const struct {
        const char16_t* parameters;
        int16_t result;
    } cases[] = {
        {u"0,3,", 1},                             // fewer than three comma-terminated fields
        {u"0,3,7", 1},                            // the same: a field counts only with its comma
        {u",0,3,7,0.5,", 1},                      // a comma first: nothing is read
        {u"2,3,7,0.5,", 1},                       // no axis of type 2
        {u"-1,3,7,0.5,", 1},  {u"0,8,2,0.5,", 1}, // a column beyond the map
        {u"1,2,-1,0.5,", 1},                      // a row before it
        {u"0,3,7,1e999,", 0}, // held to the largest float: done, but the values clip
    };
    for (const auto& c : cases)
        EXPECT_EQ(host.Command(u"format operation", c.parameters), c.result)
            << platform::Narrow(c.parameters);
    // Columns 0 and 2 lie before the insert line, so even the clipping case that answers 0 leaves
    // them as they were.
    EXPECT_EQ(Row(0)[0], before[0]);
    EXPECT_EQ(Row(0)[2], before[2]);
    // No case, applied or refused, raises an event.
    EXPECT_THAT(host.events.log, IsEmpty());
}

TEST(Commands, FormatOperationWithoutTheAxisTableAnswersTwo) {
    MappingHost host(8, 6);
    host.map.SetCell(host.map.Index(5, 0), 50);
    // Without the horizontal table the request answers 2 and column 5 keeps its 50.
    EXPECT_EQ(host.Command(u"format operation", u"0,3,7,0.5,"), 2);
    EXPECT_EQ(host.Cell(5, 0), 50u);
}

// A graph colour command and the colour slot it sets.
struct GraphColourCase {
    const char16_t* command;
    GraphColour slot;
};

TEST(Commands, GraphColourCommandsSetTheSlotWithItsPenAndBrush) {
    const GraphColourCase cases[] = {
        {u"set graph back colour", GraphColour::PlotBackground},
        {u"set graph grid colour", GraphColour::Grid},
        {u"set graph cursor colour", GraphColour::Cursor},
        {u"set graph all lines colour", GraphColour::AllLines},
    };
    // Each command runs on a fresh host, so the before-copy holds the start colours.
    for (const GraphColourCase& c : cases) {
        MappingHost host(8, 6);
        const GraphColourSet before = host.control->Graph().Colours();
        EXPECT_EQ(host.Command(c.command, u"255"), 1);
        const GraphColourSet& after = host.control->Graph().Colours();
        EXPECT_EQ(after[c.slot].Colour(), Colour(0x0000FF)) << "red";
        EXPECT_EQ(after[c.slot].Pen().colour, Colour(0x0000FF));
        EXPECT_EQ(after[c.slot].Brush().colour, Colour(0x0000FF));
        // Every other slot must keep the colour it had before the command.
        for (int i = 0; i < int(GraphColour::Count); ++i) {
            const auto other = GraphColour(i);
            if (other != c.slot) {
                EXPECT_EQ(after[other].Colour(), before[other].Colour());
            }
        }
        // Each colour command repaints once.
        EXPECT_EQ(host.site.Invalidations(), 1);
    }
}

// A line colour command and the slot numbers it sets, each slot being both a sheet marker and
// graph style Style0 + slot.
struct LineColourCase {
    const char16_t* command;
    std::vector<int> slots;
};

TEST(Commands, LineColourCommandsSetTheGraphsStylesAndTheSheetsMarkers) {
    // The current line sets two slots, 0 and 3; every other line command sets one.
    const LineColourCase cases[] = {
        {u"set current line colour", {0, 3}},     {u"set next line colour", {5}},
        {u"set previous line colour", {1}},       {u"set inter-next line colour", {4}},
        {u"set inter-previous line colour", {2}},
    };
    for (const LineColourCase& c : cases) {
        MappingHost host(8, 6);
        const SheetColours sheetBefore = host.control->Sheet().Colours();
        const GraphColourSet graphBefore = host.control->Graph().Colours();
        // A colour value's top byte is not part of the colour.
        EXPECT_EQ(host.Command(c.command, u"-16711936"), 1); // 0xFF00FF00
        // Dropping the top byte of 0xFF00FF00 leaves 0x00FF00.
        const auto& markers = host.control->Sheet().Colours().markers;
        const GraphColourSet& graph = host.control->Graph().Colours();
        for (int slot = 0; slot < 6; ++slot) {
            const bool set = std::find(c.slots.begin(), c.slots.end(), slot) != c.slots.end();
            const auto style = GraphColour(int(GraphColour::Style0) + slot);
            EXPECT_EQ(markers[size_t(slot)],
                      set ? Colour(0x00FF00) : sheetBefore.markers[size_t(slot)])
                << platform::Narrow(c.command) << " slot " << slot;
            EXPECT_EQ(graph[style].Colour(), set ? Colour(0x00FF00) : graphBefore[style].Colour());
            // The style's pen follows its colour.
            EXPECT_EQ(graph[style].Pen().colour, graph[style].Colour());
        }
        // Marker 6 has no line command and must keep its colour.
        EXPECT_EQ(markers[6], sheetBefore.markers[6]);
        EXPECT_EQ(host.site.Invalidations(), 1);
    }
}

// Flash on turns both backgrounds 0x00FF00 and flash off brings back the system button face; both
// answer 0.
TEST(Commands, FlashColoursBothViewsAndPaintsAtOnce) {
    MappingHost host(8, 6);
    const Colour buttonFace = platform::GetSysColour(platform::SystemColour::ButtonFace);
    EXPECT_EQ(host.Command(u"flash on"), 0);
    EXPECT_EQ(host.control->Graph().Colours()[GraphColour::Background].Colour(), Colour(0x00FF00));
    EXPECT_EQ(host.control->Sheet().Colours().face, Colour(0x00FF00));
    EXPECT_EQ(host.site.Invalidations(), 1);
    // Flash paints at once: besides invalidating it asks for an immediate update.
    EXPECT_EQ(host.site.Updates(), 1);
    EXPECT_EQ(host.Command(u"flash off"), 0);
    EXPECT_EQ(host.control->Graph().Colours()[GraphColour::Background].Colour(), buttonFace);
    EXPECT_EQ(host.control->Sheet().Colours().face, buttonFace);
    EXPECT_EQ(host.site.Updates(), 2);
}

// Mode 1: the host answers the keys it was handed with the paging commands; the release of
// Page Up or Page Down tells it which cell the key acted on.
TEST(Commands, PageReleasesReportTheCursorCellInModeOne) {
    MappingHost host(8, 6);
    host.Command(u"start mapping", u"0");
    host.MoveTo(3, 2);
    host.events.log.clear();
    const int repaints = host.site.Invalidations();

    // With fewer than two flag characters a release neither raises an event nor repaints.
    EXPECT_EQ(host.Command(u"page up release", u"1"), 0) << "one flag character is not enough";
    EXPECT_EQ(host.Command(u"page down release", u""), 0);
    EXPECT_THAT(host.events.log, IsEmpty());
    EXPECT_EQ(host.site.Invalidations(), repaints);

    // With two flag characters each release raises CellAltered for the cursor cell, whatever the
    // flags, and repaints once.
    EXPECT_EQ(host.Command(u"page up release", u"00"), 0);
    EXPECT_EQ(host.Command(u"page down release", u"11"), 0);
    EXPECT_THAT(host.events.log, ElementsAre(EventRecord{"CellAltered", {0, 0, host.Index(3, 2)}},
                                             EventRecord{"CellAltered", {0, 0, host.Index(3, 2)}}));
    EXPECT_EQ(host.site.Invalidations(), repaints + 2);
}

// The host answers Page Up and Page Down with the paging commands; the two flag characters are
// Shift and Ctrl. In mode 1 a nudge marks its cells and raises no FireDataChanged; Ctrl+Shift
// sets the selection to the graph's depth viewing limit, which is always announced.
TEST(Commands, PagingCommandsNudgeWithTheModifiersOfTheirFlags) {
    // The 1% and 10% raw steps are read from a throwaway host's map so the case table can hold
    // them.
    int64_t percent1 = 0, percent10 = 0;
    {
        MappingHost host(8, 6);
        host.Slot(0)->PercentToRawStep(1.0f, percent1);
        host.Slot(0)->PercentToRawStep(10.0f, percent10);
    }
    // Both steps must exceed the plain step of 1 and differ from each other, or the cases could
    // not tell the modifiers apart.
    ASSERT_GT(percent1, 1);
    ASSERT_GT(percent10, percent1);
    const std::vector<EventRecord> none;
    const std::vector<EventRecord> changed{{"DataChanged", {1}}};
    const struct {
        const char16_t* command;
        const char16_t* flags;
        int64_t change;
        RawValue flagWord;
        const std::vector<EventRecord>& events;
    } cases[] = {
        {u"page up", u"00", 1, CellFlag::Mapped, none},
        {u"page down", u"00", -1, CellFlag::Mapped, none},
        {u"page up", u"10", percent1, CellFlag::Mapped, none},
        {u"page down", u"10", -percent1, CellFlag::Mapped, none},
        {u"page up", u"01", percent10, CellFlag::Mapped, none},
        {u"page down", u"01", -percent10, CellFlag::Mapped, none},
        {u"page up", u"11x", 255 - 100, 0, changed}, // the depth maximum of a 0..255 map
        {u"page up", u"1", 0, 0, none},              // one flag character: nothing
    };
    // Each case uses a fresh host in mode 1 with cursor cell (3, 2) at 100; Ctrl+Shift gives 100 +
    // 155 = 255, clears the flag word and is announced.
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::Narrow(c.command) + " " + platform::Narrow(c.flags));
        MappingHost host(8, 6);
        host.Command(u"start mapping", u"0");
        host.MoveTo(3, 2);
        host.map.SetCell(host.map.Index(3, 2), 100);
        host.events.log.clear();
        EXPECT_EQ(host.Command(c.command, c.flags), 0);
        EXPECT_EQ(int64_t(host.Cell(3, 2)), 100 + c.change);
        EXPECT_EQ(host.Flags(3, 2), c.flagWord);
        EXPECT_EQ(host.Cell(4, 2), 0u) << "only the selection, which follows the site";
        EXPECT_EQ(host.events.log, c.events);
    }
}

// A set ss mode parameter and the mode it should leave.
struct SsModeCase {
    const char16_t* parameters;
    uint16_t mode;
};

TEST(Commands, SetSsModeKeepsTheLowSixteenBits) {
    // 65537 is 65536 + 1, so 1 is kept; −1 keeps all sixteen bits, 0xFFFF; "x2" reads no digits,
    // so 0.
    const SsModeCase cases[] = {{u"16", 16}, {u"65537", 1}, {u"-1", 0xFFFF}, {u"x2", 0}};
    for (const SsModeCase& c : cases) {
        MappingHost host(8, 6);
        EXPECT_EQ(host.Command(u"set ss mode", c.parameters), 0);
        EXPECT_EQ(host.control->SsMode(), c.mode) << platform::Narrow(c.parameters);
        // Each case answers 0 and repaints once.
        EXPECT_EQ(host.site.Invalidations(), 1);
    }
}

TEST(Commands, ZoneCommandsSetTheLastZoneWithoutRepainting) {
    MappingHost host(8, 6);
    // Zone setters before any new zone have nothing to write and add no zone.
    EXPECT_EQ(host.Command(u"set zone: background", u"65280"), 0);
    EXPECT_EQ(host.Command(u"set zone: x1site", u"3"), 0);
    EXPECT_EQ(host.control->Zones().Count(), 0) << "nothing before the first zone";

    EXPECT_EQ(host.Command(u"new zone"), 0);
    EXPECT_EQ(host.Command(u"new zone", u"ignored"), 0);
    ASSERT_EQ(host.control->Zones().Count(), 2);
    // With two zones made, each setter writes only the last one.
    EXPECT_EQ(host.Command(u"set zone: x1site", u"1500"), 0);
    const struct {
        const char16_t* command;
        float CSSMapZone::*field;
    } fields[] = {
        {u"set zone: y1site", &CSSMapZone::y1site},   {u"set zone: x2site", &CSSMapZone::x2site},
        {u"set zone: y2site", &CSSMapZone::y2site},   {u"set zone: x1value", &CSSMapZone::x1value},
        {u"set zone: y1value", &CSSMapZone::y1value}, {u"set zone: x2value", &CSSMapZone::x2value},
        {u"set zone: y2value", &CSSMapZone::y2value},
    };
    float value = 0.25f;
    for (const auto& f : fields) {
        // std::to_string gives six decimals, and 0.25, 1.25 … 7.25 are exact in a float, so each
        // value reads back equal; the leading space must be skipped.
        const std::u16string text = u" " + platform::Widen(std::to_string(value));
        EXPECT_EQ(host.Command(f.command, text.c_str()), 0);
        EXPECT_EQ(host.control->Zones().Last()->*f.field, value) << platform::Narrow(f.command);
        value += 1.0f;
    }
    EXPECT_EQ(host.Command(u"set zone: background", u"65280"), 0);
    EXPECT_EQ(host.Command(u"set zone: foreground", u"16711680"), 0);

    const CSSMapZone& second = *host.control->Zones().Last();
    EXPECT_EQ(second.x1site, 1500.0f);
    EXPECT_EQ(second.background, Colour(0x00FF00));
    EXPECT_EQ(second.backgroundPen->colour, Colour(0x00FF00));
    EXPECT_EQ(second.backgroundBrush->colour, Colour(0x00FF00));
    EXPECT_EQ(second.foreground, Colour(0xFF0000));
    EXPECT_EQ(second.foregroundPen->colour, Colour(0xFF0000));
    // The first zone, found at (0, 0), keeps its start values: site 0, background 0x0000FF and no
    // pen made.
    const CSSMapZone* first = host.control->Zones().FindZone(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, &second);
    EXPECT_EQ(first->x1site, 0.0f) << "the first zone keeps its start values";
    EXPECT_EQ(first->background, Colour(0x0000FF));
    EXPECT_FALSE(first->backgroundPen.has_value());
    // No zone command repaints.
    EXPECT_EQ(host.site.Invalidations(), 0);
}

TEST(Commands, SurfaceShadingIsAnExtensionKeptOutOfTheStateString) {
    MappingHost host(8, 6);
    // The state string is built before shading is turned on, to show that shading does not change
    // it.
    const std::u16string state = host.control->BuildStateString();
    EXPECT_EQ(host.Command(u"set graph surface shading", u"1"), 1);
    EXPECT_TRUE(host.control->Graph().SurfaceShading());
    EXPECT_EQ(host.control->BuildStateString(), state);
    EXPECT_EQ(host.Command(u"set graph surface shading", u"0"), 1);
    EXPECT_FALSE(host.control->Graph().SurfaceShading());
    // Any nonzero parameter turns shading on, not only 1.
    EXPECT_EQ(host.Command(u"set graph surface shading", u"2"), 1);
    EXPECT_TRUE(host.control->Graph().SurfaceShading());
    // Each of the three shading commands answers 1 and repaints once.
    EXPECT_EQ(host.site.Invalidations(), 3);
}

} // namespace
} // namespace zrk::test
