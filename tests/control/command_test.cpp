// The host's text commands through ExecuteCommand: exact matching, the result of each command,
// what it changes in the views, the zones and the control, and what it repaints.
#include "mapping_host.h"

#include "control/quick_help_dialog.h"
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

TEST(Commands, MatchTheWholeTextExactlyAndCaseSensitively) {
    MappingHost host(8, 6);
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
    EXPECT_EQ(host.Command(u"quickhelp", u"anything"), 1);
    ASSERT_EQ(host.site.Dialogs().size(), 1u);
    const auto& shown = host.site.Dialogs().front();
    EXPECT_EQ(shown.caption, u"Map Control Help");
    EXPECT_EQ(shown.templateId, kQuickHelpDialogId);
    const std::u16string text = shown.finalTexts.at(QuickHelpDialogItem::HelpText);
    EXPECT_EQ(text, CQuickHelpDialog::kHelpText);
    for (const char16_t* key : {u"Page Up", u"Ctrl+Z", u"F8", u"Shift+F6", u"Ctrl+I"})
        EXPECT_NE(text.find(key), std::u16string::npos) << platform::Narrow(key);

    // The template: icon, the two lines, the read-only text box with scroll bars and OK.
    const platform::DialogTemplate dialog = LoadQuickHelpDialog();
    std::vector<std::u16string> labels;
    int icons = 0;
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

struct StartCase {
    const char16_t* parameters;
    uint16_t mode;
};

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
    EXPECT_THAT(host.events.log, ElementsAre(EventRecord{"DataChanged", {1}}));
}

TEST(Commands, SetFocusTakesTheFocus) {
    MappingHost host(8, 6);
    EXPECT_EQ(host.Command(u"set focus"), 1);
    EXPECT_EQ(host.site.FocusTaken(), 1);
}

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
    for (const GraphColourCase& c : cases) {
        MappingHost host(8, 6);
        const GraphColourSet before = host.control->Graph().Colours();
        EXPECT_EQ(host.Command(c.command, u"255"), 1);
        const GraphColourSet& after = host.control->Graph().Colours();
        EXPECT_EQ(after[c.slot].Colour(), Colour(0x0000FF)) << "red";
        EXPECT_EQ(after[c.slot].Pen().colour, Colour(0x0000FF));
        EXPECT_EQ(after[c.slot].Brush().colour, Colour(0x0000FF));
        for (int i = 0; i < int(GraphColour::Count); ++i) {
            const auto other = GraphColour(i);
            if (other != c.slot) {
                EXPECT_EQ(after[other].Colour(), before[other].Colour());
            }
        }
        EXPECT_EQ(host.site.Invalidations(), 1);
    }
}

struct LineColourCase {
    const char16_t* command;
    std::vector<int> slots;
};

TEST(Commands, LineColourCommandsSetTheGraphsStylesAndTheSheetsMarkers) {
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
        const auto& markers = host.control->Sheet().Colours().markers;
        const GraphColourSet& graph = host.control->Graph().Colours();
        for (int slot = 0; slot < 6; ++slot) {
            const bool set = std::find(c.slots.begin(), c.slots.end(), slot) != c.slots.end();
            const auto style = GraphColour(int(GraphColour::Style0) + slot);
            EXPECT_EQ(markers[size_t(slot)],
                      set ? Colour(0x00FF00) : sheetBefore.markers[size_t(slot)])
                << platform::Narrow(c.command) << " slot " << slot;
            EXPECT_EQ(graph[style].Colour(), set ? Colour(0x00FF00) : graphBefore[style].Colour());
            EXPECT_EQ(graph[style].Pen().colour, graph[style].Colour());
        }
        EXPECT_EQ(markers[6], sheetBefore.markers[6]);
        EXPECT_EQ(host.site.Invalidations(), 1);
    }
}

TEST(Commands, FlashColoursBothViewsAndPaintsAtOnce) {
    MappingHost host(8, 6);
    const Colour buttonFace = platform::GetSysColour(platform::SystemColour::ButtonFace);
    EXPECT_EQ(host.Command(u"flash on"), 0);
    EXPECT_EQ(host.control->Graph().Colours()[GraphColour::Background].Colour(), Colour(0x00FF00));
    EXPECT_EQ(host.control->Sheet().Colours().face, Colour(0x00FF00));
    EXPECT_EQ(host.site.Invalidations(), 1);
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

    EXPECT_EQ(host.Command(u"page up release", u"1"), 0) << "one flag character is not enough";
    EXPECT_EQ(host.Command(u"page down release", u""), 0);
    EXPECT_THAT(host.events.log, IsEmpty());
    EXPECT_EQ(host.site.Invalidations(), repaints);

    EXPECT_EQ(host.Command(u"page up release", u"00"), 0);
    EXPECT_EQ(host.Command(u"page down release", u"11"), 0);
    EXPECT_THAT(host.events.log, ElementsAre(EventRecord{"CellAltered", {0, 0, host.Index(3, 2)}},
                                             EventRecord{"CellAltered", {0, 0, host.Index(3, 2)}}));
    EXPECT_EQ(host.site.Invalidations(), repaints + 2);

    EXPECT_EQ(host.Command(u"page up", u"1"), 0);
    EXPECT_EQ(host.site.Invalidations(), repaints + 2);
    EXPECT_EQ(host.Command(u"page down", u"00"), 0);
    EXPECT_EQ(host.site.Invalidations(), repaints + 3);
}

struct SsModeCase {
    const char16_t* parameters;
    uint16_t mode;
};

TEST(Commands, SetSsModeKeepsTheLowSixteenBits) {
    const SsModeCase cases[] = {{u"16", 16}, {u"65537", 1}, {u"-1", 0xFFFF}, {u"x2", 0}};
    for (const SsModeCase& c : cases) {
        MappingHost host(8, 6);
        EXPECT_EQ(host.Command(u"set ss mode", c.parameters), 0);
        EXPECT_EQ(host.control->SsMode(), c.mode) << platform::Narrow(c.parameters);
        EXPECT_EQ(host.site.Invalidations(), 1);
    }
}

TEST(Commands, ZoneCommandsSetTheLastZoneWithoutRepainting) {
    MappingHost host(8, 6);
    EXPECT_EQ(host.Command(u"set zone: background", u"65280"), 0);
    EXPECT_EQ(host.Command(u"set zone: x1site", u"3"), 0);
    EXPECT_EQ(host.control->Zones().Count(), 0) << "nothing before the first zone";

    EXPECT_EQ(host.Command(u"new zone"), 0);
    EXPECT_EQ(host.Command(u"new zone", u"ignored"), 0);
    ASSERT_EQ(host.control->Zones().Count(), 2);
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
    const CSSMapZone* first = host.control->Zones().FindZone(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, &second);
    EXPECT_EQ(first->x1site, 0.0f) << "the first zone keeps its start values";
    EXPECT_EQ(first->background, Colour(0x0000FF));
    EXPECT_FALSE(first->backgroundPen.has_value());
    EXPECT_EQ(host.site.Invalidations(), 0);
}

TEST(Commands, SurfaceShadingIsAnExtensionKeptOutOfTheStateString) {
    MappingHost host(8, 6);
    const std::u16string state = host.control->BuildStateString();
    EXPECT_EQ(host.Command(u"set graph surface shading", u"1"), 1);
    EXPECT_TRUE(host.control->Graph().SurfaceShading());
    EXPECT_EQ(host.control->BuildStateString(), state);
    EXPECT_EQ(host.Command(u"set graph surface shading", u"0"), 1);
    EXPECT_FALSE(host.control->Graph().SurfaceShading());
    EXPECT_EQ(host.Command(u"set graph surface shading", u"2"), 1);
    EXPECT_TRUE(host.control->Graph().SurfaceShading());
    EXPECT_EQ(host.site.Invalidations(), 3);
}

} // namespace
} // namespace zrk::test
