// XDisplayInHandler: IZRKDisplayIN1 on the control (events interface, repaint, state string,
// commands, focus, sizes), and the control's operations behind it.
//
// Every operation answers S_OK, as the host protocol has it, except when the host passes a
// null pointer for a value the operation must write: that call answers E_POINTER and changes
// nothing.
#include "zrk_axmapeditor_ctrl.h"

#include "control_commands.h"
#include "state_string.h"

namespace zrk {

using platform::BSTR;
using platform::HRESULT;
using platform::S_OK;

namespace {

// Minimum size, in pixels: (x1, y1, x2, y2).
constexpr int32_t kMinimumWidth = 200;
constexpr int32_t kMinimumHeight = 100;
// The optimal rectangle: (0, 70) to the desktop's width and its height less 100.
constexpr int32_t kOptimalTop = 70;
constexpr int32_t kOptimalHeightReserve = 100;

std::u16string_view HostText(const char16_t* text) {
    return text ? std::u16string_view(text) : std::u16string_view();
}

HRESULT WriteRectangle(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2, int32_t left,
                       int32_t top, int32_t right, int32_t bottom) {
    if (!x1 || !y1 || !x2 || !y2)
        return platform::E_POINTER;
    *x1 = left;
    *y1 = top;
    *x2 = right;
    *y2 = bottom;
    return S_OK;
}

// Frees the host's string and replaces it with a copy of `text`.
HRESULT ReplaceHostString(BSTR* target, std::u16string_view text) {
    if (!target)
        return platform::E_POINTER;
    return platform::SysReAllocString(target, text) ? S_OK : platform::E_OUTOFMEMORY;
}

} // namespace

// --- The control's side -----------------------------------------------------------------------

void CZRKAXMapEditorCtrl::SetOutInterface(IZRKDisplayOUT1* out) {
    m_outInterface = out;
    // Both views at once: a host may destroy a replaced sink straight away, so an event raised
    // before the next binding must not reach it.
    m_sheet->SetOutInterface(out);
    m_graph->SetHostEvents(out);
}

const std::u16string& CZRKAXMapEditorCtrl::BuildStateString() {
    m_stateText = WriteStateString(m_view, &m_graph->CurrentLimits());
    return m_stateText;
}

void CZRKAXMapEditorCtrl::ApplyStateString(std::u16string_view text) {
    m_stateText = text;
    zrk::ApplyStateString(m_stateText, m_view, &m_graph->CurrentLimits());
    Repaint();
}

int16_t CZRKAXMapEditorCtrl::ExecuteCommand(std::u16string_view command,
                                            std::u16string_view parameters) {
    // Copies: an action may call back into the host, which may change its own buffers.
    const std::u16string commandText(command);
    const std::u16string parameterText(parameters);
    for (const ControlCommand& entry : ControlCommands())
        if (entry.text == commandText)
            return entry.run(*this, parameterText);
    return 0;
}

platform::Rect CZRKAXMapEditorCtrl::DesktopRect() const {
    return m_site ? m_site->DesktopRect() : kDefaultDesktop;
}

// --- IZRKDisplayIN1 ---------------------------------------------------------------------------

HRESULT CZRKAXMapEditorCtrl::XDisplayInHandler::SetOutInterface(IZRKDisplayOUT1* out) {
    Control().SetOutInterface(out);
    return S_OK;
}

HRESULT CZRKAXMapEditorCtrl::XDisplayInHandler::Redisplay(int32_t always) {
    // Redisplay(0) has the spreadsheet follow the host's operating point while mapping, and
    // repaints then; outside mapping it repaints nothing.
    if (always || Control().Sheet().TrackSite())
        Control().Repaint();
    return S_OK;
}

HRESULT CZRKAXMapEditorCtrl::XDisplayInHandler::GetZRKInterfaceSupportCode(int32_t* code) {
    if (!code)
        return platform::E_POINTER;
    *code = Control().m_interfaceSupportCode;
    return S_OK;
}

HRESULT CZRKAXMapEditorCtrl::XDisplayInHandler::GetDataFormatSupportCode(int32_t* code) {
    if (!code)
        return platform::E_POINTER;
    *code = Control().m_dataFormatSupportCode;
    return S_OK;
}

HRESULT CZRKAXMapEditorCtrl::XDisplayInHandler::GetDescription(BSTR* description) {
    return ReplaceHostString(description, Control().m_descriptionText);
}

HRESULT CZRKAXMapEditorCtrl::XDisplayInHandler::GetStateString(BSTR* state) {
    if (!state)
        return platform::E_POINTER;
    return ReplaceHostString(state, Control().BuildStateString());
}

HRESULT CZRKAXMapEditorCtrl::XDisplayInHandler::SetStateString(const char16_t* state) {
    Control().ApplyStateString(HostText(state));
    return S_OK;
}

HRESULT CZRKAXMapEditorCtrl::XDisplayInHandler::SetFocusState(int32_t /*focus*/) {
    // The control takes the focus whatever the host asks.
    if (Control().m_site)
        Control().m_site->TakeFocus();
    return S_OK;
}

HRESULT CZRKAXMapEditorCtrl::XDisplayInHandler::SetLanguageFolder(const char16_t* /*folder*/) {
    return S_OK;
}

HRESULT CZRKAXMapEditorCtrl::XDisplayInHandler::ExecuteCommand(const char16_t* command,
                                                               const char16_t* parameters,
                                                               int16_t* result) {
    if (!result)
        return platform::E_POINTER;
    *result = Control().ExecuteCommand(HostText(command), HostText(parameters));
    return S_OK;
}

HRESULT CZRKAXMapEditorCtrl::XDisplayInHandler::GetMinimumDimensions(int32_t* x1, int32_t* y1,
                                                                     int32_t* x2, int32_t* y2) {
    return WriteRectangle(x1, y1, x2, y2, 0, 0, kMinimumWidth, kMinimumHeight);
}

HRESULT CZRKAXMapEditorCtrl::XDisplayInHandler::GetOptimalDimensions(int32_t* x1, int32_t* y1,
                                                                     int32_t* x2, int32_t* y2) {
    const platform::Rect desktop = Control().DesktopRect();
    return WriteRectangle(x1, y1, x2, y2, 0, kOptimalTop, desktop.Width(),
                          desktop.Height() - kOptimalHeightReserve);
}

} // namespace zrk
