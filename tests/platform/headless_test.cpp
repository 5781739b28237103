#include "platform/headless/recording_device_context.h"
#include "platform/headless/scripted_control_site.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

// RecordingDeviceContext

TEST(RecordingDeviceContext, TextMetricsFollowTheStatedRule) {
    // The rows fit a height of em + 2 and a width per character of half the em rounded up, plus
    // one when bold. For example, em 13 gives 7 px, so "abc" is 21 by 15. Em 11 bold gives 6 + 1 =
    // 7 px for "a".
    const struct {
        Font font;
        std::u16string_view text;
        Size expected;
    } cases[] = {
        {Font{}, u"50.20", {30, 14}}, // "Arial" 9 pt: em 12, 6 px a character
        {Font{u"Arial bold", 90, true}, u"50.20", {35, 14}},
        {Font{u"Arial", 85, false}, u"ab", {12, 13}},   // em 11
        {Font{u"Arial", 100, false}, u"abc", {21, 15}}, // em 13
        {Font{u"Arial", 80, true}, u"a", {7, 13}},      // em 11, bold
        {Font{}, u"", {0, 14}},                         // line height even when empty
    };
    // Each row is checked twice, once through the static rule and once through a context with the
    // font selected, so both paths must give the same size.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font.tenthsOfPoint);
        EXPECT_EQ(RecordingDeviceContext::TextExtent(c.font, c.text), c.expected);
        RecordingDeviceContext dc;
        dc.SelectFont(c.font);
        EXPECT_EQ(dc.GetTextExtent(c.text), c.expected);
    }
}

TEST(RecordingDeviceContext, StartsInTheDocumentedState) {
    RecordingDeviceContext dc;
    // A fill is drawn only so that one call is recorded; that call's snapshot exposes the default
    // state. Calls().at(0) throws if nothing was recorded.
    dc.FillSolidRect({0, 0, 1, 1}, Colour(0x123456));
    const DrawCall& call = dc.Calls().at(0);
    EXPECT_EQ(call.pen, (Pen{Colour(0), 1, false}));
    EXPECT_EQ(call.brush, (Brush{Colour(0xFFFFFF), false}));
    EXPECT_EQ(call.font, Font{});
    EXPECT_EQ(call.font.face, u"Arial");
    EXPECT_EQ(call.font.tenthsOfPoint, 90);
    EXPECT_EQ(call.textColour, Colour(0));
    EXPECT_EQ(call.backColour, Colour(0xFFFFFF));
    EXPECT_EQ(call.backgroundMode, BackgroundMode::Opaque);
}

TEST(RecordingDeviceContext, EachCallRecordsTheStateInForce) {
    RecordingDeviceContext dc;
    const Pen red{Colour::Rgb(255, 0, 0), 1, false};
    const Brush blue{Colour::Rgb(0, 0, 255), false};
    const Font bold{u"Arial bold", 85, true};
    dc.SelectPen(red);
    dc.SelectBrush(blue);
    dc.SelectFont(bold);
    dc.SetTextColour(Colour(0x00FF00));
    dc.SetBackColour(Colour(0xFFFF00));
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    // Every setter runs before the text call, so the snapshot must hold all six values together
    // with the call's own point, rectangle and options.
    dc.ExtTextOut({3, 4}, TextOut::Opaque, {1, 2, 30, 20}, u"7.5");

    const DrawCall* text = dc.FindText(u"7.5");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->op, DrawOp::ExtTextOut);
    EXPECT_EQ(text->from, (Point{3, 4}));
    EXPECT_EQ(text->rect, (Rect{1, 2, 30, 20}));
    EXPECT_EQ(text->options, TextOut::Opaque);
    EXPECT_EQ(text->pen, red);
    EXPECT_EQ(text->brush, blue);
    EXPECT_EQ(text->font, bold);
    EXPECT_EQ(text->textColour, Colour(0x00FF00));
    EXPECT_EQ(text->backColour, Colour(0xFFFF00));
    EXPECT_EQ(text->backgroundMode, BackgroundMode::Transparent);
    // Selecting a pen is itself recorded as a call, and only once here.
    EXPECT_EQ(dc.Count(DrawOp::SelectPen), 1u);
    // FindText matches the whole text only, so "7" finds nothing even though "7.5" was drawn.
    EXPECT_EQ(dc.FindText(u"7"), nullptr);
}

TEST(RecordingDeviceContext, LinesRunFromTheCurrentPosition) {
    RecordingDeviceContext dc;
    dc.MoveTo({1, 2});
    dc.LineTo({5, 2});
    dc.LineTo({5, 9});
    // Each LineTo starts at the current position and then moves it to its end point. The second
    // line therefore runs from (5, 2), not from the MoveTo point.
    auto lines = dc.CallsOf(DrawOp::LineTo);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->from, (Point{1, 2}));
    EXPECT_EQ(lines[0]->to, (Point{5, 2}));
    EXPECT_EQ(lines[1]->from, (Point{5, 2}));
    EXPECT_EQ(lines[1]->to, (Point{5, 9}));
    EXPECT_EQ(dc.CurrentPosition(), (Point{5, 9}));
}

TEST(RecordingDeviceContext, RestoreTakesBackTheMostRecentSave) {
    RecordingDeviceContext dc;
    const Pen grey{Colour(0x808080), 1, false};
    const Pen green{Colour(0x00FF00), 1, false};
    dc.SelectPen(grey);
    dc.MoveTo({1, 1});
    // Two saves are stacked: the outer one holds the grey pen and (1, 1), and the inner one holds
    // green, blue text, a bold font and (7, 7).
    dc.SaveState();
    dc.SelectPen(green);
    dc.SetTextColour(Colour(0x0000FF));
    dc.SelectFont(Font{u"Arial bold", 90, true});
    dc.MoveTo({7, 7});
    dc.SaveState();
    dc.SelectPen(Pen{Colour(0xFF), 1, true});
    // The first restore takes back the inner save, dropping only the pen selected after it.
    dc.RestoreState();
    EXPECT_EQ(dc.CurrentPen(), green);
    EXPECT_EQ(dc.CurrentPosition(), (Point{7, 7}));
    // The second restore brings back everything from before the outer save, including the default
    // font and black text colour.
    dc.RestoreState();
    EXPECT_EQ(dc.CurrentPen(), grey);
    EXPECT_EQ(dc.CurrentFont(), Font{});
    // The default font measures again: two characters at 6 px each give 12 wide and 14 high.
    EXPECT_EQ(dc.GetTextExtent(u"ab"), (Size{12, 14}));
    dc.LineTo({3, 1});
    const DrawCall* line = dc.CallsOf(DrawOp::LineTo).at(0);
    EXPECT_EQ(line->from, (Point{1, 1}));
    EXPECT_EQ(line->pen, grey);
    // The line drawn after the restores carries the restored state, not the state that was set
    // between the saves.
    EXPECT_EQ(line->textColour, Colour(0));
    // One restore too many changes nothing.
    dc.RestoreState();
    EXPECT_EQ(dc.CurrentPen(), grey);
}

// Antialiasing is carried by the calls made while it is on, saved and restored with the state,
// and records no call of its own.
TEST(RecordingDeviceContext, AntialiasingIsStateCarriedByTheCalls) {
    RecordingDeviceContext dc;
    // Antialiasing starts off, so the first line is drawn without it.
    EXPECT_FALSE(dc.Antialiasing());
    dc.LineTo({1, 1});
    dc.SaveState();
    dc.SetAntialiasing(true);
    dc.LineTo({5, 2});
    dc.RestoreState();
    EXPECT_FALSE(dc.Antialiasing());
    dc.LineTo({9, 3});
    auto lines = dc.CallsOf(DrawOp::LineTo);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(lines[0]->antialiasing);
    EXPECT_TRUE(lines[1]->antialiasing);
    EXPECT_FALSE(lines[2]->antialiasing);
    EXPECT_EQ(dc.Calls().size(), 5u) << "three lines, the save and the restore";
}

TEST(RecordingDeviceContext, CompatibleSurfaceHasTheAskedSize) {
    RecordingDeviceContext dc;
    auto surface = dc.CreateCompatible({320, 200});
    // The new surface comes back through a base pointer; the cast checks that it is a recording
    // context too, so its size can be read.
    auto* recording = dynamic_cast<RecordingDeviceContext*>(surface.get());
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(recording->SurfaceSize(), (Size{320, 200}));
    // The source origin is (0, 0); the recorded blit keeps the destination in `to` and the extent
    // in `size`.
    dc.BlitFrom(*surface, {0, 0}, {10, 20}, {320, 200});
    const DrawCall* blit = dc.CallsOf(DrawOp::BlitFrom).at(0);
    EXPECT_EQ(blit->to, (Point{10, 20}));
    EXPECT_EQ(blit->size, (Size{320, 200}));
}

// ScriptedControlSite

TEST(ScriptedControlSite, StatedGeometry) {
    ScriptedControlSite site;
    EXPECT_EQ(site.ClientRect(), (Rect{0, 0, 800, 600}));
    EXPECT_EQ(site.DesktopRect(), (Rect{0, 0, 1920, 1080}));
    // The client origin sits at screen (100, 200): ClientToScreen adds that offset, so (10, -5)
    // becomes (110, 195).
    EXPECT_EQ(site.ClientToScreen({0, 0}), (Point{100, 200}));
    EXPECT_EQ(site.ClientToScreen({10, -5}), (Point{110, 195}));
    site.SetPointerScreenPosition({150, 260});
    // PointerPosition subtracts the same offset, so (150, 260) becomes (50, 60), while
    // LastPointerMove keeps the screen point as given.
    EXPECT_EQ(site.PointerPosition(), (Point{50, 60}));
    EXPECT_EQ(site.LastPointerMove(), (Point{150, 260}));
}

// With nothing queued, a message box answers with the first button of its style. Icon flags do not
// change the answer.
TEST(ScriptedControlSite, MessageBoxesAnswerFromTheQueueThenTheFirstButton) {
    const struct {
        uint32_t style;
        int32_t answer;
    } defaults[] = {
        {MessageBoxStyle::Ok, DialogResult::Ok},
        {MessageBoxStyle::OkCancel, DialogResult::Ok},
        {MessageBoxStyle::YesNo, DialogResult::Yes},
        {MessageBoxStyle::YesNo | MessageBoxStyle::IconQuestion, DialogResult::Yes},
        {MessageBoxStyle::OkCancel | MessageBoxStyle::IconWarning, DialogResult::Ok},
    };
    for (const auto& d : defaults) {
        SCOPED_TRACE(d.style);
        ScriptedControlSite site;
        EXPECT_EQ(site.MessageBox(u"text", u"caption", d.style), d.answer);
    }

    ScriptedControlSite site;
    // A queued answer is used once; the next box falls back to the first button.
    site.QueueMessageBoxAnswer(DialogResult::No);
    EXPECT_EQ(site.MessageBox(u"Delete?", u"Axis", MessageBoxStyle::YesNo), DialogResult::No);
    EXPECT_EQ(site.MessageBox(u"Again?", u"Axis", MessageBoxStyle::YesNo), DialogResult::Yes);
    // Every box is logged with its text, caption and the answer it gave, in call order.
    ASSERT_EQ(site.MessageBoxes().size(), 2u);
    EXPECT_EQ(site.MessageBoxes()[0].text, u"Delete?");
    EXPECT_EQ(site.MessageBoxes()[0].caption, u"Axis");
    EXPECT_EQ(site.MessageBoxes()[0].answer, DialogResult::No);
    EXPECT_EQ(site.MessageBoxes()[1].answer, DialogResult::Yes);
}

TEST(ScriptedControlSite, MenusAnswerFromTheQueueThenDismiss) {
    ScriptedControlSite site;
    Menu menu;
    menu.items.push_back(MenuItem::Command(32771, u"&Copy"));
    site.QueueMenuChoice(32771);
    EXPECT_EQ(site.TrackPopupMenu(menu, {5, 6}), 32771);
    // Once the queue is empty a menu is dismissed, which shows as 0, and the call is still logged.
    EXPECT_EQ(site.TrackPopupMenu(menu, {7, 8}), 0);
    ASSERT_EQ(site.Menus().size(), 2u);
    EXPECT_EQ(site.Menus()[0].screen, (Point{5, 6}));
    EXPECT_EQ(site.Menus()[1].answer, 0);
    EXPECT_EQ(site.Menus()[1].menu.items.at(0).text, u"&Copy");
}

// A dialog handler that keeps what it was told.
class ProbeDialog : public DialogHandler {
public:
    // Fills the edit and the list during init. Returning true shows up later as the logged
    // initResult.
    bool OnInit(DialogContext& dialog) override {
        ++inits;
        dialog.SetItemText(kEdit, u"start");
        dialog.AddListEntry(kList, u"first");
        dialog.AddListEntry(kList, u"second");
        return true;
    }
    void OnCommand(DialogContext& dialog, int32_t id) override {
        commands.push_back(id);
        // The edit text is read at the moment OK arrives, before the base handler sees the
        // command.
        if (id == DialogResult::Ok)
            textOnOk = dialog.GetItemText(kEdit);
        DialogHandler::OnCommand(dialog, id);
    }
    void OnSelectionChange(DialogContext& dialog, int32_t id) override {
        // Stores the selection index as it stands when the change is reported.
        selectionChanges.push_back(dialog.GetListSelection(id));
    }

    static constexpr int32_t kEdit = 1001;
    static constexpr int32_t kList = 1002;
    int inits = 0;
    std::vector<int32_t> commands;
    std::u16string textOnOk;
    std::vector<int32_t> selectionChanges;
};

// The OK and Cancel buttons take DialogResult ids, so pressing them delivers those values as
// commands and results.
DialogTemplate ProbeTemplate() {
    DialogTemplate t;
    t.id = 130;
    t.caption = u"Probe";
    t.items = {
        DialogItem::Make(ProbeDialog::kEdit, DialogItemKind::Edit, u"", 5, 5, 40, 12),
        DialogItem::Make(ProbeDialog::kList, DialogItemKind::DropDownList, u"", 5, 20, 40, 50),
        DialogItem::Make(DialogResult::Ok, DialogItemKind::DefaultButton, u"OK", 5, 80, 30, 14),
        DialogItem::Make(DialogResult::Cancel, DialogItemKind::Button, u"Cancel", 40, 80, 30, 14),
    };
    return t;
}

TEST(ScriptedControlSite, DialogWithoutScriptClosesWithCancelAfterInit) {
    ScriptedControlSite site;
    DialogTemplate t = ProbeTemplate();
    ProbeDialog handler;
    // With no script queued, the dialog runs OnInit and then closes with Cancel, without
    // delivering any command.
    EXPECT_EQ(site.RunModalDialog(t, handler), DialogResult::Cancel);
    EXPECT_EQ(handler.inits, 1);
    EXPECT_TRUE(handler.commands.empty());
    ASSERT_EQ(site.Dialogs().size(), 1u);
    EXPECT_EQ(site.Dialogs()[0].templateId, 130);
    EXPECT_EQ(site.Dialogs()[0].caption, u"Probe");
    EXPECT_TRUE(site.Dialogs()[0].initResult);
    // finalTexts holds each item's text as it stood when the dialog closed, which here is what
    // OnInit set.
    EXPECT_EQ(site.Dialogs()[0].finalTexts.at(ProbeDialog::kEdit), u"start");
}

TEST(ScriptedControlSite, DialogScriptTypesThenPresses) {
    ScriptedControlSite site;
    DialogTemplate t = ProbeTemplate();
    ProbeDialog handler;
    // Queued scripts are taken one per RunModalDialog, in the order they were queued.
    site.QueueDialog([](HeadlessDialog& d) {
        d.SetText(ProbeDialog::kEdit, u"12.5");
        d.Press(DialogResult::Ok);
        d.SetText(ProbeDialog::kEdit, u"after the end"); // ignored: the dialog has ended
        d.Press(DialogResult::Cancel);
    });
    // A script that never ends its dialog leaves it closed with Cancel.
    site.QueueDialog([](HeadlessDialog& d) { d.SetText(ProbeDialog::kEdit, u"x"); });

    EXPECT_EQ(site.RunModalDialog(t, handler), DialogResult::Ok);
    EXPECT_EQ(handler.textOnOk, u"12.5");
    // Only OK reached the handler; the Cancel pressed after the end was dropped.
    EXPECT_EQ(handler.commands, std::vector<int32_t>{DialogResult::Ok});
    EXPECT_EQ(site.Dialogs().at(0).finalTexts.at(ProbeDialog::kEdit), u"12.5");

    // The second run takes the second script, which types but never ends the dialog.
    EXPECT_EQ(site.RunModalDialog(t, handler), DialogResult::Cancel);
    EXPECT_EQ(site.Dialogs().at(1).result, DialogResult::Cancel);
    EXPECT_EQ(site.Dialogs().at(1).finalTexts.at(ProbeDialog::kEdit), u"x");
}

TEST(ScriptedControlSite, DialogListEntriesAndSelection) {
    ScriptedControlSite site;
    DialogTemplate t = ProbeTemplate();
    ProbeDialog handler;
    site.QueueDialog([](HeadlessDialog& d) {
        EXPECT_EQ(d.ListEntries(ProbeDialog::kList),
                  (std::vector<std::u16string>{u"first", u"second"}));
        // -1 means no selection; a list starts with none even after entries have been added.
        EXPECT_EQ(d.GetListSelection(ProbeDialog::kList), -1);
        d.Choose(ProbeDialog::kList, 1);
        EXPECT_EQ(d.GetListSelection(ProbeDialog::kList), 1);
        // A drop-down list's item text reads as its chosen entry.
        EXPECT_EQ(d.GetItemText(ProbeDialog::kList), u"second");
        d.SetListSelection(ProbeDialog::kList, 5); // out of range: no selection
        EXPECT_EQ(d.GetListSelection(ProbeDialog::kList), -1);
        d.SetListSelection(ProbeDialog::kList, 0);
        // Clearing the list also drops its selection.
        d.ClearList(ProbeDialog::kList);
        EXPECT_TRUE(d.ListEntries(ProbeDialog::kList).empty());
        EXPECT_EQ(d.GetListSelection(ProbeDialog::kList), -1);
        d.Press(DialogResult::Ok);
    });
    EXPECT_EQ(site.RunModalDialog(t, handler), DialogResult::Ok);
    // Only Choose reported a change; SetListSelection and ClearList reported none.
    EXPECT_EQ(handler.selectionChanges, std::vector<int32_t>{1});
}

TEST(ScriptedControlSite, DialogCheckBoxesAndRadioGroups) {
    // Two radio groups (21, 22 and 24, 25) split by a check box; 30 is a plain button.
    DialogTemplate t;
    t.items = {
        DialogItem::Make(21, DialogItemKind::RadioButton, u"A", 5, 5, 40, 10),
        DialogItem::Make(22, DialogItemKind::RadioButton, u"B", 5, 15, 40, 10),
        DialogItem::Make(23, DialogItemKind::CheckBox, u"C", 5, 25, 40, 10),
        DialogItem::Make(24, DialogItemKind::RadioButton, u"D", 5, 35, 40, 10),
        DialogItem::Make(25, DialogItemKind::RadioButton, u"E", 5, 45, 40, 10),
        DialogItem::Make(30, DialogItemKind::Button, u"F", 5, 55, 40, 10),
    };
    // RadioGroup returns the run of adjacent radio buttons around the given id, bounded by items
    // of other kinds. An id that is not a radio button gives an empty group.
    EXPECT_EQ(t.RadioGroup(22), (std::vector<int32_t>{21, 22}));
    EXPECT_EQ(t.RadioGroup(25), (std::vector<int32_t>{24, 25}));
    EXPECT_TRUE(t.RadioGroup(23).empty());

    DialogHandler handler;
    // A HeadlessDialog can be built straight over a template and a plain handler, without a site
    // or a script.
    HeadlessDialog d(t, handler);
    d.CheckItem(21, true);
    d.CheckItem(24, true);
    d.Press(22);
    EXPECT_FALSE(d.IsItemChecked(21)) << "checking a radio button clears its group";
    EXPECT_TRUE(d.IsItemChecked(22));
    EXPECT_TRUE(d.IsItemChecked(24)) << "the other group keeps its choice";
    // Each press of a check box flips it.
    d.Press(23);
    EXPECT_TRUE(d.IsItemChecked(23));
    d.Press(23);
    EXPECT_FALSE(d.IsItemChecked(23));
    d.CheckItem(30, true);
    EXPECT_FALSE(d.IsItemChecked(30)) << "a push button holds no check";
}

// Counts the deliveries of the private message; every other message is ignored.
class PrivateMessageCounter : public WindowHandler {
public:
    // Every override but the private message does nothing.
    void OnPaint(DeviceContext&, const Rect&) override {}
    void OnKeyDown(int32_t) override {}
    void OnKeyUp(int32_t) override {}
    void OnChar(char16_t) override {}
    void OnMouse(MouseEvent, Point) override {}
    void OnTimer(int32_t) override {}
    void OnPrivateMessage() override { ++delivered; }
    void OnScroll(ScrollBarKind, int32_t, int32_t) override {}
    void OnEditBoxKey(int32_t, int32_t) override {}
    int delivered = 0;
};

// Posting only queues the message. The pump delivers every pending message to the handler and
// returns how many it delivered.
TEST(ScriptedControlSite, PostedMessagesWaitForThePump) {
    ScriptedControlSite site;
    PrivateMessageCounter handler;
    site.PostPrivateMessage();
    site.PostPrivateMessage();
    EXPECT_EQ(handler.delivered, 0);
    EXPECT_EQ(site.PendingPrivateMessages(), 2);
    EXPECT_EQ(site.PumpPostedMessages(handler), 2);
    EXPECT_EQ(handler.delivered, 2);
    EXPECT_EQ(site.PendingPrivateMessages(), 0);
    EXPECT_EQ(site.PumpPostedMessages(handler), 0);
}

TEST(ScriptedControlSite, BusyClipboardFailsEveryCall) {
    ScriptedControlSite site;
    EXPECT_FALSE(site.ClipboardHasText());
    site.SetClipboard(u"1\t2\r\n");
    // SetClipboard sets the content directly for the test; while busy, the public clipboard calls
    // fail and leave that content alone.
    site.SetClipboardBusy(true);
    EXPECT_FALSE(site.ClipboardHasText());
    EXPECT_FALSE(site.GetClipboardText().has_value());
    EXPECT_FALSE(site.SetClipboardText(u"new"));
    site.SetClipboardBusy(false);
    // The content set before the busy spell survives it.
    EXPECT_EQ(site.GetClipboardText(), u"1\t2\r\n");
    EXPECT_TRUE(site.SetClipboardText(u"new"));
    EXPECT_TRUE(site.ClipboardHasText());
    EXPECT_EQ(site.Clipboard(), u"new");
}

} // namespace
