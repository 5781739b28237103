/*
 * Supplies the control's platform services for one QtControlWindow. Timers, edit boxes and scroll
 * bars are child objects kept in maps by id or kind through QPointer, so an entry whose widget Qt
 * has deleted reads as absent. Widget callbacks and timer timeouts reach the window's handler only
 * while m_shutDown is unset. Shutdown, which the window's destructor calls, sets that flag and
 * silences every child. Menus, message boxes, dialogs and clipboard calls go to their helpers, and
 * a progress dialog lives in m_progress between BeginProgress and EndProgress.
 */
#include "qt/qt_control_site.h"

#include "qt/qt_clipboard.h"
#include "qt/qt_control_window.h"
#include "qt/qt_convert.h"
#include "qt/qt_edit_box.h"
#include "qt/qt_font_cache.h"
#include "qt/qt_message_box.h"
#include "qt/qt_popup_menu.h"
#include "qt/qt_progress.h"
#include "qt/qt_scroll_bar.h"

#include <QCursor>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace platform {
namespace {

// Shorter periods are raised to this value, so StartTimer(1, 3) fires every 10 ms.
constexpr int32_t kShortestTimer = 10; // milliseconds, the original platform's minimum

// Takes the entry of `key` out of `widgets`; null when there is none.
template <typename Map, typename Key> typename Map::mapped_type Take(Map& widgets, const Key& key) {
    auto it = widgets.find(key);
    if (it == widgets.end())
        return {};
    // The value is copied out before erase so it outlives the map entry; a QPointer whose widget
    // Qt has already deleted comes back null.
    typename Map::mapped_type widget = it->second;
    widgets.erase(it);
    return widget;
}

// Takes a child widget out of service: gone for the control now, deleted once the event being
// handled (possibly one of its own) is over.
template <typename Widget> void Retire(QPointer<Widget> widget, QWidget& focusHeir) {
    if (!widget)
        return;
    // Focus moves to the heir before hiding, so the keyboard is not left on a widget that is
    // waiting for deletion.
    if (widget->hasFocus())
        focusHeir.setFocus(Qt::OtherFocusReason);
    widget->hide();
    // deleteLater is used instead of delete because the caller may be running inside this widget's
    // own key or scroll callback.
    widget->deleteLater();
}

} // namespace

QtControlSite::QtControlSite(QtControlWindow& window) : m_window(window) {}

QtControlSite::~QtControlSite() = default;

void QtControlSite::Shutdown() {
    // The flag is set first, so any timeout or callback already queued is dropped by the lambdas'
    // checks.
    m_shutDown = true;
    m_progress.reset();
    for (auto& [id, timer] : m_timers)
        if (timer)
            timer->stop();
    for (auto& [id, box] : m_editBoxes)
        if (box)
            box->StopForwarding();
    for (auto& [kind, bar] : m_scrollBars)
        if (bar)
            bar->StopNotifying();
}

QtEditBox* QtControlSite::FindEditBox(int32_t id) const {
    auto it = m_editBoxes.find(id);
    return it == m_editBoxes.end() ? nullptr : it->second.data();
}

QtScrollBar* QtControlSite::FindScrollBar(ScrollBarKind kind) const {
    auto it = m_scrollBars.find(kind);
    return it == m_scrollBars.end() ? nullptr : it->second.data();
}

void QtControlSite::Invalidate() {
    m_window.update();
}

void QtControlSite::UpdateNow() {
    m_window.PaintNow();
}

Rect QtControlSite::ClientRect() const {
    return ToRect(m_window.rect());
}

void QtControlSite::StartTimer(int32_t id, int32_t milliseconds) {
    if (m_shutDown)
        return;
    // operator[] inserts a null QPointer for a new id, and a timer that Qt has deleted also reads
    // as null, so both cases build a fresh timer.
    QPointer<QTimer>& timer = m_timers[id];
    if (!timer) {
        timer = new QTimer(&m_window);
        // The id is captured by value, so each timer reports its own id. Because the connection's
        // context is the window, the connection ends with the window.
        QObject::connect(timer, &QTimer::timeout, &m_window, [this, id] {
            if (!m_shutDown)
                m_window.Handler().OnTimer(id);
        });
    }
    // Calling start on a running timer restarts it with the new period.
    timer->start(std::max(milliseconds, kShortestTimer));
}

void QtControlSite::StopTimer(int32_t id) {
    auto it = m_timers.find(id);
    if (it != m_timers.end() && it->second)
        it->second->stop();
}

void QtControlSite::PostPrivateMessage() {
    if (!m_shutDown)
        m_window.PostPrivateMessage();
}

bool QtControlSite::IsKeyDown(int32_t key) const {
    return m_window.IsKeyDown(key);
}

Point QtControlSite::PointerPosition() const {
    return ToPoint(m_window.mapFromGlobal(QCursor::pos(m_window.screen())));
}

Point QtControlSite::ClientToScreen(Point client) const {
    return ToPoint(m_window.mapToGlobal(ToQPoint(client)));
}

void QtControlSite::SetPointerScreenPosition(Point screen) {
    QCursor::setPos(m_window.screen(), ToQPoint(screen));
}

void QtControlSite::SetPointerShape(PointerShape shape) {
    m_window.SetPointerShape(shape);
}

void QtControlSite::TakeFocus() {
    m_window.setFocus(Qt::OtherFocusReason);
}

Rect QtControlSite::DesktopRect() const {
    const QScreen* screen = m_window.screen();
    return screen ? ToRect(screen->geometry()) : Rect{};
}

bool QtControlSite::CreateEditBox(int32_t id, const Rect& rect, const Font& font,
                                  std::u16string_view text, const EditBoxStyle& style) {
    // Any box already under this id is retired first, so a second create replaces the earlier box.
    DestroyEditBox(id);
    auto* box = new QtEditBox(&m_window, style, [this, id](int32_t key) {
        if (!m_shutDown)
            m_window.Handler().OnEditBoxKey(id, key);
    });
    box->setFont(QtFontCache::ToQFont(font));
    box->setText(ToQString(text));
    box->setGeometry(ToQRect(rect));
    box->show();
    m_editBoxes[id] = box;
    // Nothing here can fail, so the result is always true.
    return true;
}

void QtControlSite::EditBoxSelectAll(int32_t id) {
    if (QtEditBox* box = FindEditBox(id))
        box->selectAll();
}

void QtControlSite::EditBoxCaretToEnd(int32_t id) {
    if (QtEditBox* box = FindEditBox(id))
        box->end(false);
}

void QtControlSite::SetEditBoxText(int32_t id, std::u16string_view text) {
    if (QtEditBox* box = FindEditBox(id))
        box->setText(ToQString(text));
}

std::u16string QtControlSite::EditBoxText(int32_t id) const {
    const QtEditBox* box = FindEditBox(id);
    return box ? ToU16(box->text()) : std::u16string();
}

void QtControlSite::FocusEditBox(int32_t id) {
    if (QtEditBox* box = FindEditBox(id))
        box->setFocus(Qt::OtherFocusReason);
}

void QtControlSite::DestroyEditBox(int32_t id) {
    // The box leaves the map before it is silenced, so FindEditBox and HasEditBox report it gone
    // at once, while Qt keeps the widget until deleteLater runs.
    QPointer<QtEditBox> box = Take(m_editBoxes, id);
    if (box)
        box->StopForwarding(); // its loss of focus is no Enter now
    Retire(box, m_window);
}

void QtControlSite::CreateScrollBar(ScrollBarKind kind, const Rect& rect) {
    // An existing bar of this kind is only moved; only a new bar gets a callback and is shown.
    if (!FindScrollBar(kind)) {
        auto* bar = new QtScrollBar(&m_window, kind, [this, kind](int32_t code, int32_t position) {
            if (!m_shutDown)
                m_window.Handler().OnScroll(kind, code, position);
        });
        bar->show();
        m_scrollBars[kind] = bar;
    }
    MoveScrollBar(kind, rect);
}

void QtControlSite::MoveScrollBar(ScrollBarKind kind, const Rect& rect) {
    if (QtScrollBar* bar = FindScrollBar(kind))
        bar->setGeometry(ToQRect(rect));
}

void QtControlSite::SetScrollBar(ScrollBarKind kind, int32_t minimum, int32_t maximum, int32_t page,
                                 int32_t position) {
    if (QtScrollBar* bar = FindScrollBar(kind))
        bar->SetState(minimum, maximum, page, position);
}

void QtControlSite::EnableScrollBar(ScrollBarKind kind, bool enabled) {
    if (QtScrollBar* bar = FindScrollBar(kind))
        bar->setEnabled(enabled);
}

void QtControlSite::DestroyScrollBar(ScrollBarKind kind) {
    // As with edit boxes, the bar leaves the map first, so HasScrollBar is false at once.
    QPointer<QtScrollBar> bar = Take(m_scrollBars, kind);
    if (bar)
        bar->StopNotifying();
    Retire(bar, m_window);
}

int32_t QtControlSite::TrackPopupMenu(const Menu& menu, Point screen) {
    return RunPopupMenu(&m_window, menu, ToQPoint(screen));
}

int32_t QtControlSite::MessageBox(std::u16string_view text, std::u16string_view caption,
                                  uint32_t style) {
    return QtMessageBox::Show(&m_window, text, caption, style);
}

int32_t QtControlSite::RunModalDialog(const DialogTemplate& dialog, DialogHandler& handler) {
    // Every dialog receives the pictures last given to SetDialogPictures.
    return QtDialog::Run(&m_window, dialog, handler, m_pictures);
}

bool QtControlSite::ClipboardHasText() const {
    return ClipboardHasUnicodeText();
}

std::optional<std::u16string> QtControlSite::GetClipboardText() {
    return ReadClipboardText();
}

bool QtControlSite::SetClipboardText(std::u16string_view text) {
    return WriteClipboardText(text);
}

void QtControlSite::BeginProgress(std::u16string_view caption, std::u16string_view text) {
    m_progress.reset(); // calls never nest; a progress left open ends here
    // No dialog is made during shutdown, and StepProgress then answers false anyway.
    if (!m_shutDown)
        m_progress = std::make_unique<QtProgress>(&m_window, caption, text);
}

// Once the window is going the work is abandoned; without a progress begun it goes on.
bool QtControlSite::StepProgress(uint64_t done, uint64_t total) {
    if (m_shutDown)
        return false;
    return m_progress ? m_progress->Step(done, total) : true;
}

void QtControlSite::EndProgress() {
    m_progress.reset();
}

} // namespace platform
