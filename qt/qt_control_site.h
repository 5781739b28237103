// QtControlSite: the ControlSite of a QtControlWindow, its services made of Qt:
//  - timers are QTimers by id (a period below 10 ms counts as 10 ms, the original minimum);
//  - child edit boxes are QtEditBox, scroll bars QtScrollBar (their notifications and keys go
//    to the window's handler); a destroyed box or bar is gone at once for the control and
//    deleted once the event being handled is over, so a control may destroy a box from inside
//    the box's own key;
//  - popup menus, message boxes and dialogs run modally (qt_popup_menu.h, qt_message_box.h,
//    qt_dialog.h), owned by the window;
//  - the clipboard is the desktop's (qt_clipboard.h);
//  - the progress of a long operation is a window-modal progress dialog (qt_progress.h);
//  - the pointer is the desktop's pointer; the desktop is the screen the window is on.
#pragma once

#include "platform/control_site.h"
#include "qt/qt_dialog.h"

#include <QPointer>

#include <map>
#include <memory>

class QTimer;

namespace platform {

class QtControlWindow;
class QtEditBox;
class QtProgress;
class QtScrollBar;

class QtControlSite final : public ControlSite {
public:
    explicit QtControlSite(QtControlWindow& window);
    ~QtControlSite() override;

    // The pictures of the dialogs' icon and bitmap items.
    void SetDialogPictures(const QtDialog::Pictures& pictures) { m_pictures = pictures; }
    // The window is going: timers stop and boxes and bars report nothing more.
    void Shutdown();

    // The live widgets, for tests and the module (null when absent).
    QtEditBox* FindEditBox(int32_t id) const;
    QtScrollBar* FindScrollBar(ScrollBarKind kind) const;
    // The progress between BeginProgress and EndProgress (null otherwise).
    QtProgress* Progress() const { return m_progress.get(); }

    // ControlSite
    void Invalidate() override;
    void UpdateNow() override;
    Rect ClientRect() const override;
    void StartTimer(int32_t id, int32_t milliseconds) override;
    void StopTimer(int32_t id) override;
    void PostPrivateMessage() override;
    bool IsKeyDown(int32_t key) const override;
    Point PointerPosition() const override;
    Point ClientToScreen(Point client) const override;
    void SetPointerScreenPosition(Point screen) override;
    void SetPointerShape(PointerShape shape) override;
    void TakeFocus() override;
    Rect DesktopRect() const override;

    bool CreateEditBox(int32_t id, const Rect& rect, const Font& font, std::u16string_view text,
                       const EditBoxStyle& style) override;
    bool HasEditBox(int32_t id) const override { return FindEditBox(id) != nullptr; }
    void EditBoxSelectAll(int32_t id) override;
    void EditBoxCaretToEnd(int32_t id) override;
    void SetEditBoxText(int32_t id, std::u16string_view text) override;
    std::u16string EditBoxText(int32_t id) const override;
    void FocusEditBox(int32_t id) override;
    void DestroyEditBox(int32_t id) override;

    void CreateScrollBar(ScrollBarKind kind, const Rect& rect) override;
    bool HasScrollBar(ScrollBarKind kind) const override { return FindScrollBar(kind) != nullptr; }
    void MoveScrollBar(ScrollBarKind kind, const Rect& rect) override;
    void SetScrollBar(ScrollBarKind kind, int32_t minimum, int32_t maximum, int32_t page,
                      int32_t position) override;
    void EnableScrollBar(ScrollBarKind kind, bool enabled) override;
    void DestroyScrollBar(ScrollBarKind kind) override;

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

private:
    QtControlWindow& m_window;
    std::map<int32_t, QPointer<QTimer>> m_timers;
    std::map<int32_t, QPointer<QtEditBox>> m_editBoxes;
    std::map<ScrollBarKind, QPointer<QtScrollBar>> m_scrollBars;
    QtDialog::Pictures m_pictures;
    std::unique_ptr<QtProgress> m_progress;
    bool m_shutDown = false;
};

} // namespace platform
