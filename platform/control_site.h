// ControlSite: the services a control's window gives the system (the original platform's
// window, USER and clipboard calls), and WindowHandler: what the window delivers back.
// The Qt backend implements both ends with a real widget; platform/headless/ scripts them.
// All calls happen on the user-interface thread; nothing here is re-entrant except modal
// menus, message boxes and dialogs, which run a nested loop before they return.
#pragma once

#include "codes.h"
#include "colour.h"
#include "dialog.h"
#include "font.h"
#include "geometry.h"
#include "menu.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DeviceContext;

// Look and behaviour of a child edit box (the spreadsheet's in-place entry).
struct EditBoxStyle {
    Colour background = Colour::Rgb(0, 0, 127);
    Colour text = Colour::Rgb(255, 255, 255);
    bool forwardArrows = true; // arrow keys go to WindowHandler::OnEditBoxKey
};

class ControlSite {
public:
    virtual ~ControlSite() = default;

    // Painting: invalidate the whole client area (painted later), or paint now.
    virtual void Invalidate() = 0;
    virtual void UpdateNow() = 0;
    virtual Rect ClientRect() const = 0;

    // Timers (the system uses id 1, 100 ms). Starting a running timer restarts it.
    virtual void StartTimer(int32_t id, int32_t milliseconds) = 0;
    virtual void StopTimer(int32_t id) = 0;
    // Posts Message::User to the window; it arrives later through the message loop
    // (WindowHandler::OnPrivateMessage), never inside this call.
    virtual void PostPrivateMessage() = 0;

    // Keys: true while the key (a Key:: code; Shift, Control, Menu for the modifiers) is down.
    virtual bool IsKeyDown(int32_t key) const = 0;

    // Pointer, in client coordinates unless named screen.
    virtual Point PointerPosition() const = 0;
    virtual Point ClientToScreen(Point client) const = 0;
    virtual void SetPointerScreenPosition(Point screen) = 0;
    virtual void SetPointerShape(PointerShape shape) = 0;

    virtual void TakeFocus() = 0;
    virtual Rect DesktopRect() const = 0;

    // Child edit boxes, addressed by their child id (one box per id). Enter, Escape, Page Up,
    // Page Down, the arrows (when style.forwardArrows) and the loss of focus (as Key::Return)
    // come back through WindowHandler::OnEditBoxKey.
    virtual bool CreateEditBox(int32_t id, const Rect& rect, const Font& font,
                               std::u16string_view text, const EditBoxStyle& style) = 0;
    virtual bool HasEditBox(int32_t id) const = 0;
    virtual void EditBoxSelectAll(int32_t id) = 0;
    virtual void EditBoxCaretToEnd(int32_t id) = 0;
    virtual void SetEditBoxText(int32_t id, std::u16string_view text) = 0;
    virtual std::u16string EditBoxText(int32_t id) const = 0;
    virtual void FocusEditBox(int32_t id) = 0;
    virtual void DestroyEditBox(int32_t id) = 0;

    // The two scroll bars. Notifications come back through WindowHandler::OnScroll.
    virtual void CreateScrollBar(ScrollBarKind kind, const Rect& rect) = 0;
    virtual bool HasScrollBar(ScrollBarKind kind) const = 0;
    virtual void MoveScrollBar(ScrollBarKind kind, const Rect& rect) = 0;
    virtual void SetScrollBar(ScrollBarKind kind, int32_t minimum, int32_t maximum, int32_t page,
                              int32_t position) = 0;
    virtual void EnableScrollBar(ScrollBarKind kind, bool enabled) = 0;
    virtual void DestroyScrollBar(ScrollBarKind kind) = 0;

    // Modal UI. A popup menu returns the chosen command id, or 0 when dismissed.
    virtual int32_t TrackPopupMenu(const Menu& menu, Point screen) = 0;
    // Returns the DialogResult of the button pressed.
    virtual int32_t MessageBox(std::u16string_view text, std::u16string_view caption,
                               uint32_t style) = 0;
    // Returns the result passed to DialogContext::EndDialog (DialogResult::Cancel when closed).
    virtual int32_t RunModalDialog(const DialogTemplate& dialog, DialogHandler& handler) = 0;

    // Clipboard (Unicode text only). Each call may fail as a busy clipboard does.
    virtual bool ClipboardHasText() const = 0;
    virtual std::optional<std::u16string> GetClipboardText() = 0;
    virtual bool SetClipboardText(std::u16string_view text) = 0;

    // Progress of a long operation (a log import), modal to the control's window.
    // BeginProgress before the work, StepProgress as it moves (`done` of `total`, in any one
    // unit), EndProgress when it stops, whatever the outcome; calls never nest. StepProgress
    // returns false once the user has asked to cancel: the operation then abandons its work
    // before it has changed anything. A backend shows the progress only when the work lasts
    // (about half a second or more) and may run its event loop inside StepProgress, but must
    // deliver no input to the control meanwhile. These defaults show nothing and never cancel.
    virtual void BeginProgress(std::u16string_view /*caption*/, std::u16string_view /*text*/) {}
    virtual bool StepProgress(uint64_t /*done*/, uint64_t /*total*/) { return true; }
    virtual void EndProgress() {}
};

enum class MouseEvent {
    LeftDown,
    LeftUp,
    LeftDoubleClick,
    RightDown,
    RightUp,
    Move,
    NonClientLeftDown,
    NonClientLeftUp,
};

// What the window delivers to the control. Points are client coordinates.
class WindowHandler {
public:
    virtual ~WindowHandler() = default;
    virtual void OnPaint(DeviceContext& dc, const Rect& bounds) = 0;
    virtual void OnKeyDown(int32_t key) = 0;
    virtual void OnKeyUp(int32_t key) = 0;
    virtual void OnChar(char16_t character) = 0;
    virtual void OnMouse(MouseEvent event, Point at) = 0;
    virtual void OnTimer(int32_t id) = 0;
    virtual void OnPrivateMessage() = 0;
    virtual void OnScroll(ScrollBarKind kind, int32_t code, int32_t position) = 0;
    virtual void OnEditBoxKey(int32_t editId, int32_t key) = 0;
    virtual void OnActivate() {}
    virtual void OnDestroy() {}
};

} // namespace platform
