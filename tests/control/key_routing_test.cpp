// Keys and characters through the control's window: every key of the key map reaches the
// handler named for it and changes nothing else; the ssMode rules; the keys the host takes
// while mapping in mode 1; F6 and Shift+F6; the split keys; the viewing limits dialog; and
// silence towards a host that has no events interface.
#include "input_host.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace zrk::test {
namespace {

namespace Key = platform::Key;

// Everything a key may change that a user or the host can see.
struct Observed {
    ViewState view;
    uint32_t firstColumn = 0;
    uint32_t firstRow = 0;
    size_t dialogs = 0;
    size_t menus = 0;
    size_t messageBoxes = 0;
    bool cellEditBoxOpen = false;
    bool axisEditBoxOpen = false;
    std::optional<std::u16string> clipboard;
    std::vector<HostKey> hostKeys;
    size_t otherEvents = 0; // data, cell, index and format events, and unused mouse or chars
    std::vector<RawValue> cells;
    std::vector<RawValue> flags;
};

auto Fields(const ViewState& v) {
    return std::tie(v.cursorX, v.cursorY, v.cursor2X, v.cursor2Y, v.rowColumnView, v.selX1, v.selX2,
                    v.selY1, v.selY2, v.splitFraction, v.graph3D, v.displayLines, v.sheetFormat,
                    v.layoutPosition, v.mappingMode, v.splitManual, v.splitterDragging, v.bigMap,
                    v.horizontalIndexed, v.verticalIndexed);
}

Observed Observe(InputHost& host) {
    const RecordingDisplayEvents& e = host.events;
    const size_t others = e.dataChanged.size() + e.cellsAltered.size() + e.indexesAltered.size() +
                          e.formatsAltered.size() + size_t(e.unused) - e.unusedKeys.size();
    return {host.View(),
            host.Sheet().Scroll().firstVisibleColumn,
            host.Sheet().Scroll().firstVisibleRow,
            host.site.Dialogs().size(),
            host.site.Menus().size(),
            host.site.MessageBoxes().size(),
            host.site.HasEditBox(CZRKSpreadSheet::kCellEditBoxId),
            host.site.HasEditBox(CZRKSpreadSheet::kAxisEditBoxId),
            host.site.Clipboard(),
            host.events.unusedKeys,
            others,
            host.Cells(),
            host.Flags()};
}

auto Fields(const Observed& o) {
    return std::tuple_cat(Fields(o.view),
                          std::tie(o.firstColumn, o.firstRow, o.dialogs, o.menus, o.messageBoxes,
                                   o.cellEditBoxOpen, o.axisEditBoxOpen, o.clipboard, o.hostKeys,
                                   o.otherEvents, o.cells, o.flags));
}

void ExpectSame(const Observed& actual, const Observed& expected, const char* name) {
    EXPECT_EQ(Fields(actual.view), Fields(expected.view)) << name;
    EXPECT_EQ(actual.firstColumn, expected.firstColumn) << name;
    EXPECT_EQ(actual.firstRow, expected.firstRow) << name;
    EXPECT_EQ(actual.dialogs, expected.dialogs) << name;
    EXPECT_EQ(actual.menus, expected.menus) << name;
    EXPECT_EQ(actual.messageBoxes, expected.messageBoxes) << name;
    EXPECT_EQ(actual.cellEditBoxOpen, expected.cellEditBoxOpen) << name;
    EXPECT_EQ(actual.axisEditBoxOpen, expected.axisEditBoxOpen) << name;
    EXPECT_EQ(actual.clipboard, expected.clipboard) << name;
    EXPECT_EQ(actual.hostKeys, expected.hostKeys) << name;
    EXPECT_EQ(actual.otherEvents, expected.otherEvents) << name;
    EXPECT_EQ(actual.cells, expected.cells) << name;
    EXPECT_EQ(actual.flags, expected.flags) << name;
}

// A 10 × 8 map fits the window whole, so no key here scrolls. The cursor is at (3, 4) inside
// the selection of columns 2..5 and rows 3..6.
struct KeyMapRow {
    const char* name;
    bool oneAxis;
    std::function<void(InputHost&)> act;
    std::function<void(Observed&)> effect; // on the state before, gives the state after
};

std::function<void(InputHost&)> Press(int32_t key, HeldKeys held = {}) {
    return [=](InputHost& host) { host.Press(key, held); };
}

std::function<void(InputHost&)> Type(char16_t character) {
    return [=](InputHost& host) { host.Type(character); };
}

void Cursor(ViewState& v, uint32_t x, uint32_t y) {
    v.cursorX = v.cursor2X = x;
    v.cursorY = v.cursor2Y = y;
}

void Selection(ViewState& v, uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2) {
    v.selX1 = x1;
    v.selY1 = y1;
    v.selX2 = x2;
    v.selY2 = y2;
}

const auto kNothing = [](Observed&) {};

const KeyMapRow kKeyMap[] = {
    {"F2", false, Press(Key::F2), [](Observed& o) { o.view.rowColumnView = 1; }},
    {"F2, one axis", true, Press(Key::F2), kNothing},
    {"Shift+F2", false, Press(Key::F2, {.shift = true}),
     [](Observed& o) { o.view.displayLines = 1; }},
    {"Shift+F2, one axis", true, Press(Key::F2, {.shift = true}), kNothing},
    {"Shift+F3", false, Press(Key::F3, {.shift = true}), [](Observed& o) { o.view.graph3D = 1; }},
    {"Shift+F3, one axis", true, Press(Key::F3, {.shift = true}), kNothing},
    {"Shift+F5", false, Press(Key::F5, {.shift = true}), [](Observed& o) { ++o.dialogs; }},
    {"F5", false, Press(Key::F5), kNothing},
    {"F6", false, Press(Key::F6), [](Observed& o) { o.view.layoutPosition = 1; }},
    {"Shift+F6", false, Press(Key::F6, {.shift = true}), [](Observed& o) { o.view.bigMap = 1; }},
    {"Shift+F7", false, Press(Key::F7, {.shift = true}),
     [](Observed& o) { o.view.sheetFormat = 1; }},
    {"F7", false, Press(Key::F7), kNothing},
    {"Ctrl+A", false, Press(Key::Letter('A'), {.ctrl = true}),
     [](Observed& o) { Selection(o.view, 0, 0, 9, 7); }},
    {"Ctrl+Q", false, Press(Key::Letter('Q'), {.ctrl = true}),
     [](Observed& o) { Selection(o.view, 0, 4, 3, 4); }},
    {"Ctrl+W", false, Press(Key::Letter('W'), {.ctrl = true}),
     [](Observed& o) { Selection(o.view, 3, 4, 9, 4); }},
    {"Ctrl+E", false, Press(Key::Letter('E'), {.ctrl = true}),
     [](Observed& o) { Selection(o.view, 0, 4, 9, 4); }},
    {"A", false, Press(Key::Letter('A')), kNothing},
    {"Escape", false, Press(Key::Escape), [](Observed& o) { Selection(o.view, 3, 4, 3, 4); }},
    {"Home", false, Press(Key::Home),
     [](Observed& o) {
         Cursor(o.view, 0, 4);
         Selection(o.view, 0, 4, 0, 4);
     }},
    {"End", false, Press(Key::End),
     [](Observed& o) {
         Cursor(o.view, 9, 4);
         Selection(o.view, 9, 4, 9, 4);
     }},
    {"Ctrl+Home", false, Press(Key::Home, {.ctrl = true}),
     [](Observed& o) {
         Cursor(o.view, 0, 0);
         Selection(o.view, 0, 0, 0, 0);
     }},
    {"Ctrl+End", false, Press(Key::End, {.ctrl = true}),
     [](Observed& o) {
         Cursor(o.view, 9, 7);
         Selection(o.view, 9, 7, 9, 7);
     }},
    {"Left", false, Press(Key::Left), [](Observed& o) { Cursor(o.view, 2, 4); }},
    {"Right", false, Press(Key::Right), [](Observed& o) { Cursor(o.view, 4, 4); }},
    {"Up", false, Press(Key::Up), [](Observed& o) { Cursor(o.view, 3, 3); }},
    {"Down", false, Press(Key::Down), [](Observed& o) { Cursor(o.view, 3, 5); }},
    {"Shift+Right", false, Press(Key::Right, {.shift = true}),
     [](Observed& o) {
         Cursor(o.view, 4, 4);
         Selection(o.view, 3, 4, 4, 4);
     }},
    {"Shift+Up", false, Press(Key::Up, {.shift = true}),
     [](Observed& o) {
         Cursor(o.view, 3, 3);
         Selection(o.view, 3, 3, 3, 4);
     }},
    {"F4", false, Press(Key::F4),
     [](Observed& o) {
         o.hostKeys.push_back({true, 0, 0, 0, 115});
     }},
    // Whatever else is held, F4 reaches the host as a bare key.
    {"Ctrl+Alt+F4", false, Press(Key::F4, {.ctrl = true, .alt = true}),
     [](Observed& o) {
         o.hostKeys.push_back({true, 0, 0, 0, 115});
     }},
    {"Shift+F4", false, Press(Key::F4, {.shift = true}), kNothing},
    {"[", false, Type(u'['),
     [](Observed& o) {
         o.view.splitFraction -= 0.01f;
         o.view.splitManual = 1;
     }},
    {"]", false, Type(u']'),
     [](Observed& o) {
         o.view.splitFraction += 0.01f;
         o.view.splitManual = 1;
     }},
    {"'x'", false, Type(u'x'), kNothing},
};

TEST(KeyMap, EveryKeyReachesItsHandlerAndNothingElse) {
    for (const KeyMapRow& row : kKeyMap) {
        InputHost host(10, row.oneAxis ? 0 : 8);
        if (!row.oneAxis) {
            host.Place(3, 4);
            host.Select(2, 3, 5, 6);
        }
        Observed expected = Observe(host);
        row.effect(expected);
        row.act(host);
        ExpectSame(Observe(host), expected, row.name);
    }
}

// The editing and axis-line keys are the spreadsheet's: through the window each does exactly
// what the spreadsheet's own key-down and key-up handling does with it, and that is something.
// The map has varied values (60 to 156 of 0 to 255), two tagged cells, a clipboard text and both
// axis tables (slots 5 and 6, after the site and live-value scalars).
std::unique_ptr<InputHost> EditingHost() {
    auto host = std::make_unique<InputHost>(10, 8);
    for (int16_t slot = 1; slot <= 4; ++slot)
        host->AddScalar(slot);
    host->AddTable(5, 8, u"Load");
    host->AddTable(6, 10, u"Speed");
    for (uint32_t x = 0; x < 10; ++x)
        for (uint32_t y = 0; y < 8; ++y)
            host->Slot(0)->SetCellValue(host->map.Index(x, y), float(60 + (x * x + 3 * y) % 97),
                                        true);
    host->map.SetFlags(host->map.Index(1, 1), 0x01);
    host->map.SetFlags(host->map.Index(4, 1), 0x01);
    host->site.SetClipboard(u"7");
    host->PaintWindow();
    host->Place(3, 4);
    host->Select(2, 3, 5, 6);
    return host;
}

struct SheetKeyRow {
    const char* name;
    int32_t key;
    HeldKeys held;
    std::function<void(InputHost&)> prepare;
};

TEST(KeyMap, EditingKeysReachTheSpreadsheetAndNothingElse) {
    const auto none = [](InputHost&) {};
    const SheetKeyRow rows[] = {
        {"F3", Key::F3, {}, none},
        {"F8", Key::F8, {}, none},
        {"F9", Key::F9, {}, none},
        {"Page Up", Key::Prior, {}, none},
        {"Page Down", Key::Next, {}, none},
        {"Shift+Page Up", Key::Prior, {.shift = true}, none},
        {"Shift+Page Down", Key::Next, {.shift = true}, none},
        {"Ctrl+Page Up", Key::Prior, {.ctrl = true}, none},
        {"Ctrl+Page Down", Key::Next, {.ctrl = true}, none},
        {"Ctrl+Shift+Page Up", Key::Prior, {.shift = true, .ctrl = true}, none},
        {"Ctrl+Shift+Page Down", Key::Next, {.shift = true, .ctrl = true}, none},
        {"F12", Key::F12, {}, none},
        {"Ctrl+F11", Key::F11, {.ctrl = true}, none},
        {"Ctrl+C", Key::Letter('C'), {.ctrl = true}, none},
        {"Ctrl+V", Key::Letter('V'), {.ctrl = true}, none},
        {"Ctrl+Z",
         Key::Letter('Z'),
         {.ctrl = true},
         [](InputHost& host) { host.Press(Key::Prior); }},
        {"Ctrl+I", Key::Letter('I'), {.ctrl = true}, none},
        {"Insert", Key::Insert, {}, none},
        {"Delete", Key::Delete, {}, none},
    };
    for (const SheetKeyRow& row : rows) {
        const auto throughWindow = EditingHost();
        const auto direct = EditingHost();
        row.prepare(*throughWindow);
        row.prepare(*direct);
        const Observed before = Observe(*direct);
        throughWindow->Press(row.key, row.held);
        const HeldKeys& h = row.held;
        direct->Sheet().OnKeyDown(h.shift, h.ctrl, h.alt, row.key);
        direct->Sheet().OnKeyUp(h.shift, h.ctrl, h.alt, row.key);
        const Observed expected = Observe(*direct);
        EXPECT_NE(Fields(expected), Fields(before)) << row.name << " does nothing";
        ExpectSame(Observe(*throughWindow), expected, row.name);
    }
}

// Quick typing lets go of Ctrl a moment before the letter: the letter's release still acts as
// the chord, exactly once, and a letter that went down without Ctrl stays a plain letter.
TEST(KeyMap, ChordsActOnceWhenCtrlIsLetGoFirst) {
    for (const char16_t letter : {u'C', u'V', u'Z'}) {
        const int32_t key = Key::Letter(letter);
        const auto early = EditingHost();
        const auto held = EditingHost();
        early->Press(Key::Prior); // an edit for Ctrl+Z to undo
        held->Press(Key::Prior);
        held->Press(key, {.ctrl = true});
        const Observed chord = Observe(*held);

        early->Down(Key::Control, {.ctrl = true});
        early->Down(key, {.ctrl = true});
        early->Up(Key::Control);
        early->Up(key);
        ExpectSame(Observe(*early), chord, "Ctrl let go first");
        early->Up(key); // a stray second release is not a second chord
        ExpectSame(Observe(*early), chord, "second release");

        const auto plain = EditingHost();
        const Observed before = Observe(*plain);
        plain->Down(key);
        plain->Up(key);
        ExpectSame(Observe(*plain), before, "no Ctrl at the press or the release");
    }
}

// --- ssMode -----------------------------------------------------------------------------------

TEST(SsMode, BitZeroBlocksCharactersAndKeyUpsAndKeyDownsGetNothingElse) {
    InputHost host(10, 8);
    host.control->SetSsMode(1);
    host.View().mappingMode = 1;
    host.site.ResetCounts();
    const Observed before = Observe(host);
    for (int32_t key : {Key::Right, Key::Prior, Key::F2, Key::F4, Key::F6, Key::F12})
        host.Press(key);
    host.Press(Key::F5, {.shift = true});
    host.Press(Key::F6, {.shift = true});
    host.Type(u']');
    ExpectSame(Observe(host), before, "ssMode 1");
    EXPECT_EQ(host.site.Invalidations(), 0);
}

// Bit 4 lets the arrows through as plain arrows: Shift does not extend the selection. Nothing
// else goes down; key-ups (bit 0 clear) still do their work.
TEST(SsMode, BitFourPassesPlainArrowsAndNothingElseGoesDown) {
    InputHost host(10, 8);
    host.control->SetSsMode(0x10);
    host.Place(3, 4);
    host.Select(3, 4, 3, 4);
    host.Down(Key::Right, {.shift = true});
    EXPECT_EQ(CursorAt(host.View()), (GridCell{4, 4}));
    EXPECT_EQ(SelectionAt(host.View()), (std::array<uint32_t, 4>{4, 4, 4, 4}));
    host.Down(Key::Down, {.ctrl = true});
    EXPECT_EQ(CursorAt(host.View()), (GridCell{4, 5}));

    Observed expected = Observe(host);
    for (int32_t key : {Key::F2, Key::Home, Key::Escape, Key::F4})
        host.Down(key);
    host.Down(Key::F5, {.shift = true});
    host.Down(Key::Letter('A'), {.ctrl = true});
    ExpectSame(Observe(host), expected, "key downs");

    host.Up(Key::F6);
    expected.view.layoutPosition = 1;
    ExpectSame(Observe(host), expected, "F6 up");
}

// With bit 4 Page Up and Page Down nudge fine (as with Shift) whatever modifiers are held.
TEST(SsMode, BitFourMakesEveryPageKeyAFineNudge) {
    for (int32_t key : {Key::Prior, Key::Next}) {
        const auto throughWindow = EditingHost();
        const auto direct = EditingHost();
        throughWindow->control->SetSsMode(0x10);
        direct->control->SetSsMode(0x10);
        throughWindow->Down(key, {.ctrl = true, .alt = true});
        direct->Sheet().OnKeyDown(true, false, false, key);
        EXPECT_NE(throughWindow->Cells(), EditingHost()->Cells()) << key;
        EXPECT_EQ(throughWindow->Cells(), direct->Cells()) << key;
    }
}

// While the host maps in mode 1 bit 4 lets nothing through; the key-up of a host key still
// reaches the host, the key-down does not.
TEST(SsMode, BitFourInMappingModeOneKeepsTheHostKeysFromTheViews) {
    InputHost host(10, 8);
    host.control->SetSsMode(0x10);
    host.View().mappingMode = 1;
    host.Down(Key::Prior);
    host.Down(Key::Right);
    EXPECT_TRUE(host.events.unusedKeys.empty());
    EXPECT_EQ(CursorAt(host.View()), (GridCell{0, 0}));
    host.Up(Key::Prior, {.shift = true});
    EXPECT_EQ(host.events.unusedKeys, (std::vector<HostKey>{{false, 1, 0, 0, Key::Prior}}));
}

// --- Mapping mode 1 ---------------------------------------------------------------------------

TEST(MappingModeOne, PageKeysAndF11F12GoToTheHostWithTheirModifiers) {
    for (int32_t key : {Key::Prior, Key::Next, Key::F11, Key::F12}) {
        InputHost host(10, 8);
        host.View().mappingMode = 1;
        host.Place(3, 4);
        host.Select(2, 3, 5, 6);
        host.site.ResetCounts();
        Observed expected = Observe(host);
        host.Down(key, {.shift = true, .alt = true});
        expected.hostKeys.push_back({true, 1, 0, 1, key});
        ExpectSame(Observe(host), expected, "down");
        EXPECT_EQ(host.site.Invalidations(), 1) << key;
        host.Up(key, {.ctrl = true});
        expected.hostKeys.push_back({false, 0, 1, 0, key});
        ExpectSame(Observe(host), expected, "up");
    }
}

// The release goes to the host instead of the sheet: a release without Shift does not make
// the sheet forget its shift anchor.
TEST(MappingModeOne, TheSheetDoesNotSeeTheReleaseOfAHostKey) {
    InputHost host(10, 8);
    host.Down(Key::Right, {.shift = true});
    ASSERT_TRUE(host.Sheet().Input().shiftAnchorSet);
    host.View().mappingMode = 1;
    host.Up(Key::Next);
    EXPECT_TRUE(host.Sheet().Input().shiftAnchorSet);
    host.Up(Key::F1);
    EXPECT_FALSE(host.Sheet().Input().shiftAnchorSet);
}

TEST(MappingModeOne, OtherModesAndOtherKeysDoNotGoToTheHost) {
    for (uint16_t mode : {0, 2, 3, 4}) {
        InputHost host(10, 8);
        host.View().mappingMode = mode;
        for (int32_t key : {Key::Prior, Key::Next, Key::F11, Key::F12})
            host.Press(key);
        EXPECT_TRUE(host.events.unusedKeys.empty()) << mode;
    }
    InputHost host(10, 8);
    host.View().mappingMode = 1;
    host.Press(Key::Home);
    host.Press(Key::F9);
    EXPECT_TRUE(host.events.unusedKeys.empty());
}

// --- The control's own keys -------------------------------------------------------------------

TEST(ControlKeys, F6StepsTheLayoutOnReleaseAndTurnsTheAutomaticSplitOn) {
    InputHost host(10, 8);
    host.View().splitManual = 1;
    host.Down(Key::F6);
    EXPECT_EQ(host.View().layoutPosition, 0);
    EXPECT_EQ(host.View().splitManual, 1);
    for (uint8_t expected : {1, 2, 3, 0}) {
        host.site.ResetCounts();
        host.Up(Key::F6);
        EXPECT_EQ(host.View().layoutPosition, expected);
        EXPECT_EQ(host.View().splitManual, 0);
        EXPECT_EQ(host.site.Invalidations(), 1);
    }
    host.View().layoutPosition = 7; // from a state string
    host.Up(Key::F6);
    EXPECT_EQ(host.View().layoutPosition, 0);
}

TEST(ControlKeys, ShiftF6TogglesBigMapAndWhileMappingKeepsTheCursorInView) {
    InputHost host(60, 40);
    host.Place(50, 35);
    host.Up(Key::F6, {.shift = true});
    EXPECT_EQ(host.View().bigMap, 1);
    EXPECT_EQ(host.View().layoutPosition, 0);
    EXPECT_EQ(host.Sheet().Scroll().firstVisibleColumn, 0u); // not mapping: the view stays
    host.Up(Key::F6, {.shift = true});
    EXPECT_EQ(host.View().bigMap, 0);

    host.View().mappingMode = 2;
    host.Up(Key::F6, {.shift = true});
    EXPECT_EQ(host.View().bigMap, 1);
    EXPECT_GT(host.Sheet().Scroll().firstVisibleColumn, 0u);
    EXPECT_GT(host.Sheet().Scroll().firstVisibleRow, 0u);
}

// ']' adds 0.01 in single precision while the split is below 0.99, so it stops at the first
// value not below 0.99: from 0.52 the sum after 47 steps is 0.98999..., so the 48th step
// ends at 0.9999995. '[' likewise stops at the first value not above 0.01.
TEST(ControlKeys, SplitKeysStopAtTheirLimits) {
    InputHost host(10, 8);
    host.View().splitFraction = 0.52f;
    host.site.ResetCounts();
    int changes = 0;
    for (int i = 0; i < 50; ++i) {
        const float before = host.View().splitFraction;
        host.Type(u']');
        changes += host.View().splitFraction != before ? 1 : 0;
    }
    const float highest = host.View().splitFraction;
    EXPECT_EQ(changes, 48);
    EXPECT_GE(highest, 0.99f);
    EXPECT_LT(highest - 0.01f, 0.99f);
    EXPECT_EQ(host.View().splitManual, 1);
    EXPECT_EQ(host.site.Invalidations(), 48);

    for (int i = 0; i < 120; ++i)
        host.Type(u'[');
    const float lowest = host.View().splitFraction;
    EXPECT_LE(lowest, 0.01f);
    EXPECT_GT(lowest + 0.01f, 0.01f);
}

TEST(ControlKeys, ShiftF5RepaintsOnlyWhenTheDialogClosesWithOk) {
    InputHost host(10, 8);
    host.Down(Key::F5, {.shift = true}); // nothing queued: the dialog is cancelled
    ASSERT_EQ(host.site.Dialogs().size(), 1u);
    EXPECT_EQ(host.site.Dialogs().back().caption, u"Graph Viewing Limits");
    EXPECT_EQ(host.site.Invalidations(), 0);

    host.site.QueueDialog([](platform::HeadlessDialog& d) {
        d.SetText(225, u"200");
        d.Press(platform::DialogResult::Ok);
    });
    host.Down(Key::F5, {.shift = true});
    ASSERT_EQ(host.site.Dialogs().size(), 2u);
    EXPECT_EQ(host.site.Dialogs().back().result, platform::DialogResult::Ok);
    EXPECT_EQ(host.control->Graph().CurrentLimits().depthMaximum, 200.0f);
    EXPECT_EQ(host.site.Invalidations(), 1);
}

// --- Without a host to tell --------------------------------------------------------------------

TEST(NoOutInterface, HostKeysAreDroppedAndEverythingElseWorks) {
    InputHost host(10, 8);
    host.display->SetOutInterface(nullptr);
    host.Press(Key::F4);
    host.View().mappingMode = 1;
    host.site.ResetCounts();
    host.Press(Key::Prior);
    host.Press(Key::F12, {.shift = true});
    EXPECT_TRUE(host.events.None());
    EXPECT_EQ(host.site.Invalidations(), 2); // the key-downs still repaint
    host.View().mappingMode = 0;
    host.Press(Key::Right);
    EXPECT_EQ(host.View().cursorX, 1u);
}

// Without a window nothing is held and no dialog can open.
TEST(NoSite, KeysActWithoutModifiers) {
    InputHost host(10, 8);
    host.site.SetModifiers(true, true, false);
    host.control->AttachSite(nullptr);
    host.Window().OnKeyDown(Key::Right);
    EXPECT_EQ(SelectionAt(host.View()), (std::array<uint32_t, 4>{1, 0, 1, 0})); // no Shift
    host.Window().OnKeyDown(Key::F4);
    EXPECT_EQ(host.events.unusedKeys, (std::vector<HostKey>{{true, 0, 0, 0, 115}}));
    host.control->AttachSite(&host.site);
}

} // namespace
} // namespace zrk::test
