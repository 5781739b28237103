// ScriptedControlSite: a ControlSite for tests. It records what the system asks of the window
// and answers modal UI from queues the test fills beforehand:
//
//   platform::ScriptedControlSite site;
//   site.SetModifiers(/*shift*/ true, false, false);
//   site.QueueMessageBoxAnswer(platform::DialogResult::Ok);
//   site.QueueDialog([](platform::HeadlessDialog& d) {
//       d.SetText(231, u"12.5");
//       d.Press(platform::DialogResult::Ok);
//   });
//   ... run the operation ...
//   EXPECT_EQ(site.MessageBoxes().at(0).caption, u"Paste");
//
// Deterministic behaviour:
//  - Invalidate and UpdateNow only count; nothing paints.
//  - Posted private messages wait until PumpPostedMessages delivers them.
//  - An empty menu queue dismisses the menu (0); an empty message-box queue presses the first
//    button of the style (Ok for Ok/OkCancel, Yes for YesNo); an empty dialog queue closes the
//    dialog with DialogResult::Cancel right after OnInit. A dialog script that does not end its
//    dialog leaves it closed with Cancel.
//  - The client area starts at (0, 0, 800, 600) and lies at screen (100, 200); the desktop is
//    1920 × 1080.
//  - The clipboard starts empty; SetClipboardBusy(true) makes every clipboard call fail.
//  - Progress is recorded (every step); CancelProgressAtStep makes a step answer Cancel.
#pragma once

#include "platform/control_site.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace platform {

class HeadlessDialog;

class ScriptedControlSite : public ControlSite {
public:
    struct EditBox {
        Rect rect;
        Font font;
        std::u16string text;
        EditBoxStyle style;
        bool allSelected = false;
        bool caretAtEnd = false;
        bool focused = false;
    };
    struct ScrollBar {
        Rect rect;
        int32_t minimum = 0;
        int32_t maximum = 0;
        int32_t page = 0;
        int32_t position = 0;
        bool enabled = true;
    };
    struct ShownMenu {
        Menu menu;
        Point screen;
        int32_t answer = 0;
    };
    struct ShownMessageBox {
        std::u16string text;
        std::u16string caption;
        uint32_t style = 0;
        int32_t answer = 0;
    };
    struct ShownDialog {
        int32_t templateId = 0;
        std::u16string caption;
        bool initResult = false;
        int32_t result = 0;
        std::map<int32_t, std::u16string> finalTexts;
        std::vector<ShownMessageBox> messageBoxes; // shown by the dialog itself
    };
    struct ShownProgress {
        std::u16string caption;
        std::u16string text;
        std::vector<uint64_t> steps; // `done` of every StepProgress
        uint64_t total = 0;          // of the last StepProgress
        bool cancelled = false;      // a StepProgress answered false
        bool ended = false;
    };
    using DialogScript = std::function<void(HeadlessDialog&)>;

    // ControlSite
    void Invalidate() override { ++m_invalidations; }
    void UpdateNow() override { ++m_updates; }
    Rect ClientRect() const override { return m_clientRect; }
    void StartTimer(int32_t id, int32_t milliseconds) override;
    void StopTimer(int32_t id) override { m_timers.erase(id); }
    void PostPrivateMessage() override { ++m_pendingPrivateMessages; }
    bool IsKeyDown(int32_t key) const override { return m_keysDown.count(key) != 0; }
    Point PointerPosition() const override { return m_pointer; }
    Point ClientToScreen(Point client) const override { return client + m_screenOrigin; }
    void SetPointerScreenPosition(Point screen) override;
    void SetPointerShape(PointerShape shape) override { m_pointerShape = shape; }
    void TakeFocus() override { ++m_focusTaken; }
    Rect DesktopRect() const override { return m_desktop; }

    bool CreateEditBox(int32_t id, const Rect& rect, const Font& font, std::u16string_view text,
                       const EditBoxStyle& style) override;
    bool HasEditBox(int32_t id) const override { return m_editBoxes.count(id) != 0; }
    void EditBoxSelectAll(int32_t id) override;
    void EditBoxCaretToEnd(int32_t id) override;
    void SetEditBoxText(int32_t id, std::u16string_view text) override;
    std::u16string EditBoxText(int32_t id) const override;
    void FocusEditBox(int32_t id) override;
    void DestroyEditBox(int32_t id) override { m_editBoxes.erase(id); }

    void CreateScrollBar(ScrollBarKind kind, const Rect& rect) override;
    bool HasScrollBar(ScrollBarKind kind) const override { return m_scrollBars.count(kind) != 0; }
    void MoveScrollBar(ScrollBarKind kind, const Rect& rect) override;
    void SetScrollBar(ScrollBarKind kind, int32_t minimum, int32_t maximum, int32_t page,
                      int32_t position) override;
    void EnableScrollBar(ScrollBarKind kind, bool enabled) override;
    void DestroyScrollBar(ScrollBarKind kind) override { m_scrollBars.erase(kind); }

    int32_t TrackPopupMenu(const Menu& menu, Point screen) override;
    int32_t MessageBox(std::u16string_view text, std::u16string_view caption,
                       uint32_t style) override;
    int32_t RunModalDialog(const DialogTemplate& dialog, DialogHandler& handler) override;

    bool ClipboardHasText() const override;
    std::optional<std::u16string> GetClipboardText() override;
    bool SetClipboardText(std::u16string_view text) override;

    void BeginProgress(std::u16string_view caption, std::u16string_view text) override;
    bool StepProgress(uint64_t done, uint64_t total) override;
    void EndProgress() override;

    // Script: what the user does and what the modal UI will answer.
    void SetKeyDown(int32_t key, bool down);
    void SetModifiers(bool shift, bool ctrl, bool alt);
    void SetPointer(Point client) { m_pointer = client; }
    void SetClientRect(const Rect& rect) { m_clientRect = rect; }
    void SetDesktopRect(const Rect& rect) { m_desktop = rect; }
    void SetScreenOrigin(Point origin) { m_screenOrigin = origin; }
    void TypeInEditBox(int32_t id, std::u16string_view text) { SetEditBoxText(id, text); }
    void QueueMenuChoice(int32_t id) { m_menuAnswers.push_back(id); }
    void QueueMessageBoxAnswer(int32_t result) { m_messageBoxAnswers.push_back(result); }
    void QueueDialog(DialogScript script) { m_dialogScripts.push_back(std::move(script)); }
    void SetClipboard(std::optional<std::u16string> text) { m_clipboard = std::move(text); }
    void SetClipboardBusy(bool busy) { m_clipboardBusy = busy; }
    // The user presses Cancel during the n-th StepProgress (1 for the first) of every progress
    // from now on; 0 never cancels.
    void CancelProgressAtStep(int step) { m_cancelAtStep = step; }
    // Delivers the posted private messages (each one OnPrivateMessage); returns how many.
    int PumpPostedMessages(WindowHandler& handler);

    // Record.
    int Invalidations() const { return m_invalidations; }
    int Updates() const { return m_updates; }
    bool TimerRunning(int32_t id) const { return m_timers.count(id) != 0; }
    int32_t TimerInterval(int32_t id) const;
    int PendingPrivateMessages() const { return m_pendingPrivateMessages; }
    std::optional<Point> LastPointerMove() const { return m_lastPointerMove; }
    PointerShape CurrentPointerShape() const { return m_pointerShape; }
    int FocusTaken() const { return m_focusTaken; }
    const EditBox* FindEditBox(int32_t id) const;
    const ScrollBar* FindScrollBar(ScrollBarKind kind) const;
    const std::vector<ShownMenu>& Menus() const { return m_menus; }
    const std::vector<ShownMessageBox>& MessageBoxes() const { return m_messageBoxes; }
    const std::vector<ShownDialog>& Dialogs() const { return m_dialogs; }
    const std::optional<std::u16string>& Clipboard() const { return m_clipboard; }
    const std::vector<ShownProgress>& Progresses() const { return m_progresses; }
    void ResetCounts();

    // The answer a message box gets when nothing is queued.
    static int32_t DefaultAnswer(uint32_t style);

private:
    int m_invalidations = 0;
    int m_updates = 0;
    std::map<int32_t, int32_t> m_timers;
    int m_pendingPrivateMessages = 0;
    std::set<int32_t> m_keysDown;
    Point m_pointer;
    Point m_screenOrigin{100, 200};
    Rect m_clientRect{0, 0, 800, 600};
    Rect m_desktop{0, 0, 1920, 1080};
    std::optional<Point> m_lastPointerMove;
    PointerShape m_pointerShape = PointerShape::Arrow;
    int m_focusTaken = 0;
    std::map<int32_t, EditBox> m_editBoxes;
    std::map<ScrollBarKind, ScrollBar> m_scrollBars;
    std::deque<int32_t> m_menuAnswers;
    std::deque<int32_t> m_messageBoxAnswers;
    std::deque<DialogScript> m_dialogScripts;
    std::vector<ShownMenu> m_menus;
    std::vector<ShownMessageBox> m_messageBoxes;
    std::vector<ShownDialog> m_dialogs;
    std::optional<std::u16string> m_clipboard;
    bool m_clipboardBusy = false;
    std::vector<ShownProgress> m_progresses;
    int m_cancelAtStep = 0;
};

// A dialog run by ScriptedControlSite: the handler's DialogContext, plus the user's actions.
class HeadlessDialog : public DialogContext {
public:
    HeadlessDialog(const DialogTemplate& dialog, DialogHandler& handler);

    // DialogContext
    std::u16string GetItemText(int32_t id) const override;
    void SetItemText(int32_t id, std::u16string_view text) override;
    void EnableItem(int32_t id, bool enabled) override;
    bool IsItemEnabled(int32_t id) const override;
    void SetFocusItem(int32_t id, bool selectAll) override;
    void ClearList(int32_t id) override;
    void AddListEntry(int32_t id, std::u16string_view text) override;
    void SetListSelection(int32_t id, int32_t index) override;
    int32_t GetListSelection(int32_t id) const override;
    void CheckItem(int32_t id, bool checked) override;
    bool IsItemChecked(int32_t id) const override;
    int32_t MessageBox(std::u16string_view text, std::u16string_view caption,
                       uint32_t style) override;
    void EndDialog(int32_t result) override;

    // The user's actions. Each is ignored once the dialog has ended.
    void SetText(int32_t id, std::u16string_view text); // types into an edit field
    // Clicks a button (OnCommand); a check box toggles and a radio button checks first.
    void Press(int32_t id);
    void Choose(int32_t id, int32_t index); // picks a list entry (OnSelectionChange)
    void QueueMessageBoxAnswer(int32_t result) { m_messageBoxAnswers.push_back(result); }

    // Inspection.
    const DialogTemplate& Template() const { return m_template; }
    std::vector<std::u16string> ListEntries(int32_t id) const;
    int32_t FocusItem() const { return m_focusItem; }
    bool Ended() const { return m_result.has_value(); }
    int32_t Result() const { return m_result.value_or(DialogResult::Cancel); }
    const std::vector<ScriptedControlSite::ShownMessageBox>& MessageBoxes() const {
        return m_messageBoxes;
    }
    std::map<int32_t, std::u16string> Texts() const;

private:
    struct Item {
        std::u16string text;
        bool enabled = true;
        std::vector<std::u16string> list;
        int32_t selection = -1;
        bool checked = false;
    };
    Item* Find(int32_t id);
    const Item* Find(int32_t id) const;

    const DialogTemplate& m_template;
    DialogHandler& m_handler;
    std::map<int32_t, Item> m_items;
    int32_t m_focusItem = -1;
    std::optional<int32_t> m_result;
    std::deque<int32_t> m_messageBoxAnswers;
    std::vector<ScriptedControlSite::ShownMessageBox> m_messageBoxes;
};

} // namespace platform
