/*
 * Implements the test ControlSite and the dialogs it runs. Calls from the window either update
 * plain records (timers, edit boxes, scroll bars, keys, clipboard, progress) or take the next
 * answer from a queue the test filled, falling back to a fixed default when that queue is empty.
 * RunModalDialog builds a HeadlessDialog, calls the handler's OnInit, then runs at most one queued
 * script, whose Press, Choose and SetText reach the handler as commands and selection changes. The
 * dialog's result, final texts and message boxes are then copied into a ShownDialog record.
 */
#include "scripted_control_site.h"

namespace platform {

void ScriptedControlSite::StartTimer(int32_t id, int32_t milliseconds) {
    // Starting an id that is already running replaces its interval.
    m_timers[id] = milliseconds;
}

int32_t ScriptedControlSite::TimerInterval(int32_t id) const {
    auto it = m_timers.find(id);
    // An id with no running timer reports 0.
    return it == m_timers.end() ? 0 : it->second;
}

void ScriptedControlSite::SetPointerScreenPosition(Point screen) {
    m_lastPointerMove = screen;
    // The screen position is kept as given, and the client position is derived by subtracting the
    // screen origin. With the default origin (100, 200), screen (150, 260) becomes client (50,
    // 60).
    m_pointer = screen - m_screenOrigin;
}

bool ScriptedControlSite::CreateEditBox(int32_t id, const Rect& rect, const Font& font,
                                        std::u16string_view text, const EditBoxStyle& style) {
    EditBox box;
    box.rect = rect;
    box.font = font;
    box.text = text;
    box.style = style;
    // Creating an id that already exists replaces that box and resets its selection, caret and
    // focus flags; creation always reports success.
    m_editBoxes[id] = std::move(box);
    return true;
}

void ScriptedControlSite::EditBoxSelectAll(int32_t id) {
    if (auto it = m_editBoxes.find(id); it != m_editBoxes.end()) {
        // Select-all and caret-to-end exclude each other: each sets its own flag and clears the
        // other. An unknown id is ignored.
        it->second.allSelected = true;
        it->second.caretAtEnd = false;
    }
}

void ScriptedControlSite::EditBoxCaretToEnd(int32_t id) {
    if (auto it = m_editBoxes.find(id); it != m_editBoxes.end()) {
        it->second.caretAtEnd = true;
        it->second.allSelected = false;
    }
}

void ScriptedControlSite::SetEditBoxText(int32_t id, std::u16string_view text) {
    if (auto it = m_editBoxes.find(id); it != m_editBoxes.end())
        it->second.text = text;
}

std::u16string ScriptedControlSite::EditBoxText(int32_t id) const {
    auto it = m_editBoxes.find(id);
    return it == m_editBoxes.end() ? std::u16string() : it->second.text;
}

void ScriptedControlSite::FocusEditBox(int32_t id) {
    // At most one box holds focus: every other box loses it, and an unknown id leaves none
    // focused.
    for (auto& [boxId, box] : m_editBoxes)
        box.focused = boxId == id;
}

const ScriptedControlSite::EditBox* ScriptedControlSite::FindEditBox(int32_t id) const {
    auto it = m_editBoxes.find(id);
    return it == m_editBoxes.end() ? nullptr : &it->second;
}

void ScriptedControlSite::CreateScrollBar(ScrollBarKind kind, const Rect& rect) {
    ScrollBar bar;
    bar.rect = rect;
    // Re-creating an existing kind replaces it with a fresh bar that is enabled and has zero
    // range, page and position.
    m_scrollBars[kind] = bar;
}

void ScriptedControlSite::MoveScrollBar(ScrollBarKind kind, const Rect& rect) {
    if (auto it = m_scrollBars.find(kind); it != m_scrollBars.end())
        it->second.rect = rect;
}

void ScriptedControlSite::SetScrollBar(ScrollBarKind kind, int32_t minimum, int32_t maximum,
                                       int32_t page, int32_t position) {
    auto it = m_scrollBars.find(kind);
    // Values for a kind that was never created are dropped silently.
    if (it == m_scrollBars.end())
        return;
    it->second.minimum = minimum;
    it->second.maximum = maximum;
    it->second.page = page;
    it->second.position = position;
}

void ScriptedControlSite::EnableScrollBar(ScrollBarKind kind, bool enabled) {
    if (auto it = m_scrollBars.find(kind); it != m_scrollBars.end())
        it->second.enabled = enabled;
}

const ScriptedControlSite::ScrollBar* ScriptedControlSite::FindScrollBar(ScrollBarKind kind) const {
    auto it = m_scrollBars.find(kind);
    return it == m_scrollBars.end() ? nullptr : &it->second;
}

int32_t ScriptedControlSite::TrackPopupMenu(const Menu& menu, Point screen) {
    int32_t answer = 0;
    // Each menu consumes at most one queued choice, in queue order; with none queued the answer is
    // 0. Every shown menu is recorded with the answer it got.
    if (!m_menuAnswers.empty()) {
        answer = m_menuAnswers.front();
        m_menuAnswers.pop_front();
    }
    m_menus.push_back(ShownMenu{menu, screen, answer});
    return answer;
}

int32_t ScriptedControlSite::DefaultAnswer(uint32_t style) {
    // Only the button bits of the style decide the answer: YesNo gives Yes, and any other button
    // set gives Ok.
    return (style & MessageBoxStyle::ButtonsMask) == MessageBoxStyle::YesNo ? DialogResult::Yes
                                                                            : DialogResult::Ok;
}

int32_t ScriptedControlSite::MessageBox(std::u16string_view text, std::u16string_view caption,
                                        uint32_t style) {
    int32_t answer = DefaultAnswer(style);
    // A queued answer replaces the default whatever the style, even one that is not a button of
    // that style.
    if (!m_messageBoxAnswers.empty()) {
        answer = m_messageBoxAnswers.front();
        m_messageBoxAnswers.pop_front();
    }
    m_messageBoxes.push_back({std::u16string(text), std::u16string(caption), style, answer});
    return answer;
}

int32_t ScriptedControlSite::RunModalDialog(const DialogTemplate& dialog, DialogHandler& handler) {
    HeadlessDialog running(dialog, handler);
    ShownDialog shown;
    shown.templateId = dialog.id;
    shown.caption = dialog.caption;
    // OnInit runs before any script, and its return value is recorded.
    shown.initResult = handler.OnInit(running);
    if (!m_dialogScripts.empty()) {
        DialogScript script = std::move(m_dialogScripts.front());
        m_dialogScripts.pop_front();
        // A queued script is dequeued even when OnInit has already ended the dialog, but in that
        // case it is not run.
        if (!running.Ended())
            script(running);
    }
    // The snapshot is taken after the script, so finalTexts shows the texts at close. If nothing
    // called EndDialog, Result() falls back to Cancel.
    shown.result = running.Result();
    shown.finalTexts = running.Texts();
    shown.messageBoxes = running.MessageBoxes();
    m_dialogs.push_back(std::move(shown));
    return running.Result();
}

void ScriptedControlSite::BeginProgress(std::u16string_view caption, std::u16string_view text) {
    // Each BeginProgress opens a new record, and later steps go to the most recent one.
    m_progresses.push_back({std::u16string(caption), std::u16string(text), {}, 0, false, false});
}

bool ScriptedControlSite::StepProgress(uint64_t done, uint64_t total) {
    // A step with no open progress, or one after EndProgress, is accepted without being recorded.
    if (m_progresses.empty() || m_progresses.back().ended)
        return true;
    ShownProgress& progress = m_progresses.back();
    progress.steps.push_back(done);
    progress.total = total;
    // The step count is per progress. With CancelProgressAtStep(3), the third step returns false,
    // and so does every later step, because cancelled stays set.
    if (m_cancelAtStep > 0 && progress.steps.size() >= size_t(m_cancelAtStep))
        progress.cancelled = true;
    return !progress.cancelled;
}

void ScriptedControlSite::EndProgress() {
    if (!m_progresses.empty())
        m_progresses.back().ended = true;
}

bool ScriptedControlSite::ClipboardHasText() const {
    // A busy clipboard reports no text even when text is stored; the stored text is kept for when
    // the clipboard is no longer busy.
    return !m_clipboardBusy && m_clipboard.has_value();
}

std::optional<std::u16string> ScriptedControlSite::GetClipboardText() {
    if (m_clipboardBusy)
        return std::nullopt;
    return m_clipboard;
}

bool ScriptedControlSite::SetClipboardText(std::u16string_view text) {
    if (m_clipboardBusy)
        return false;
    m_clipboard = std::u16string(text);
    return true;
}

void ScriptedControlSite::SetKeyDown(int32_t key, bool down) {
    if (down)
        m_keysDown.insert(key);
    else
        m_keysDown.erase(key);
}

void ScriptedControlSite::SetModifiers(bool shift, bool ctrl, bool alt) {
    // Each flag sets or clears its key, so passing false releases a key that a previous call held
    // down. Alt maps to Key::Menu.
    SetKeyDown(Key::Shift, shift);
    SetKeyDown(Key::Control, ctrl);
    SetKeyDown(Key::Menu, alt);
}

int ScriptedControlSite::PumpPostedMessages(WindowHandler& handler) {
    int delivered = 0;
    // The counter drops before each delivery, so a message posted to this site during
    // OnPrivateMessage is delivered in the same pump.
    while (m_pendingPrivateMessages > 0) {
        --m_pendingPrivateMessages;
        handler.OnPrivateMessage();
        ++delivered;
    }
    return delivered;
}

void ScriptedControlSite::ResetCounts() {
    // Clears only the invalidation and update counts and the menu, message-box and dialog records.
    // Timers, keys, edit boxes, progress records and pending messages all stay.
    m_invalidations = 0;
    m_updates = 0;
    m_menus.clear();
    m_messageBoxes.clear();
    m_dialogs.clear();
}

// HeadlessDialog

HeadlessDialog::HeadlessDialog(const DialogTemplate& dialog, DialogHandler& handler)
    : m_template(dialog), m_handler(handler) {
    // Only template items with a non-negative id get state, so items with a negative id cannot be
    // read or changed by id.
    for (const auto& item : dialog.items)
        if (item.id >= 0)
            m_items[item.id].text = item.text;
}

HeadlessDialog::Item* HeadlessDialog::Find(int32_t id) {
    auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : &it->second;
}

const HeadlessDialog::Item* HeadlessDialog::Find(int32_t id) const {
    auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : &it->second;
}

std::u16string HeadlessDialog::GetItemText(int32_t id) const {
    const Item* item = Find(id);
    return item ? item->text : std::u16string();
}

void HeadlessDialog::SetItemText(int32_t id, std::u16string_view text) {
    if (Item* item = Find(id))
        item->text = text;
}

void HeadlessDialog::EnableItem(int32_t id, bool enabled) {
    if (Item* item = Find(id))
        item->enabled = enabled;
}

bool HeadlessDialog::IsItemEnabled(int32_t id) const {
    const Item* item = Find(id);
    return item && item->enabled;
}

void HeadlessDialog::SetFocusItem(int32_t id, bool) {
    m_focusItem = id;
}

void HeadlessDialog::ClearList(int32_t id) {
    if (Item* item = Find(id)) {
        // Clearing a list also resets its selection to -1.
        item->list.clear();
        item->selection = -1;
    }
}

void HeadlessDialog::AddListEntry(int32_t id, std::u16string_view text) {
    if (Item* item = Find(id))
        item->list.emplace_back(text);
}

void HeadlessDialog::SetListSelection(int32_t id, int32_t index) {
    Item* item = Find(id);
    if (!item)
        return;
    // A valid index copies that entry into the item text, so GetItemText returns the chosen entry.
    // For example, with entries {u"A", u"B"}, index 1 gives text u"B", while index 2 gives -1 and
    // an empty text.
    bool valid = index >= 0 && size_t(index) < item->list.size();
    item->selection = valid ? index : -1;
    item->text = valid ? item->list[size_t(index)] : std::u16string();
}

int32_t HeadlessDialog::GetListSelection(int32_t id) const {
    const Item* item = Find(id);
    return item ? item->selection : -1;
}

void HeadlessDialog::CheckItem(int32_t id, bool checked) {
    const DialogItem* item = m_template.Find(id);
    // Only template check boxes and radio buttons can be checked. Checking a radio button first
    // unchecks every id that RadioGroup returns, and operator[] creates state for any such id not
    // yet tracked.
    if (!item ||
        (item->kind != DialogItemKind::CheckBox && item->kind != DialogItemKind::RadioButton))
        return;
    if (checked && item->kind == DialogItemKind::RadioButton)
        for (int32_t other : m_template.RadioGroup(id))
            m_items[other].checked = false;
    m_items[id].checked = checked;
}

bool HeadlessDialog::IsItemChecked(int32_t id) const {
    const Item* item = Find(id);
    return item && item->checked;
}

int32_t HeadlessDialog::MessageBox(std::u16string_view text, std::u16string_view caption,
                                   uint32_t style) {
    int32_t answer = ScriptedControlSite::DefaultAnswer(style);
    if (!m_messageBoxAnswers.empty()) {
        answer = m_messageBoxAnswers.front();
        m_messageBoxAnswers.pop_front();
    }
    m_messageBoxes.push_back({std::u16string(text), std::u16string(caption), style, answer});
    return answer;
}

void HeadlessDialog::EndDialog(int32_t result) {
    // The first EndDialog wins; later calls keep the first result.
    if (!m_result)
        m_result = result;
}

void HeadlessDialog::SetText(int32_t id, std::u16string_view text) {
    if (!Ended())
        SetItemText(id, text);
}

void HeadlessDialog::Press(int32_t id) {
    if (Ended())
        return;
    // The check state changes before OnCommand runs, so the handler already sees it. An id that is
    // not in the template still reaches OnCommand.
    if (const DialogItem* item = m_template.Find(id)) {
        if (item->kind == DialogItemKind::CheckBox)
            CheckItem(id, !IsItemChecked(id));
        if (item->kind == DialogItemKind::RadioButton)
            CheckItem(id, true);
    }
    m_handler.OnCommand(*this, id);
}

void HeadlessDialog::Choose(int32_t id, int32_t index) {
    if (Ended())
        return;
    // The selection and text are set before OnSelectionChange, so the handler reads the chosen
    // index.
    SetListSelection(id, index);
    m_handler.OnSelectionChange(*this, id);
}

std::vector<std::u16string> HeadlessDialog::ListEntries(int32_t id) const {
    const Item* item = Find(id);
    return item ? item->list : std::vector<std::u16string>();
}

std::map<int32_t, std::u16string> HeadlessDialog::Texts() const {
    std::map<int32_t, std::u16string> texts;
    // Includes every tracked item, whether or not its text ever changed.
    for (const auto& [id, item] : m_items)
        texts[id] = item.text;
    return texts;
}

} // namespace platform
