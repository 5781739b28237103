// CZRKAXMapEditorCtrl: the map viewer/editor control a host holds. It owns the parameter table
// the host fills, the view settings, the zone list, the graph and the spreadsheet; it binds
// the host's records to both views, lays them out and paints them, and answers the host's
// interfaces:
//  - IZRKParameterExchange (nested XParameterInHandler): the host's description of the map;
//  - IZRKDisplayIN1 (nested XDisplayInHandler): repaint, state string, commands, sizes;
//  - IZRKControlWindow, while a window extension is attached (CControlWindowExtension).
// Both nested implementations and the extension share the control's identity and its one
// reference count; the control deletes itself when the count drops to 0.
//
//   auto control = zrk::CZRKAXMapEditorCtrl::Create();      // count 1, held by the ComPtr
//   platform::ComPtr<zrk::IZRKParameterExchange> px;
//   control->QueryInterface(zrk::IID_IZRKParameterExchange, px.PutVoid());
//   control->AttachSite(&site);                             // the window's services, if any
//   control->OnPaint(dc, site.ClientRect());                // what the window does on paint
//
// The control has no window of its own: a window backend (or a test) attaches a
// platform::ControlSite and delivers its messages through the platform::WindowHandler
// operations. Without a site, repaint requests, focus and scroll bars do nothing.
//
// Files: _ctrl.cpp (construction, identity, site, window extension), _exchange
// (XParameterInHandler), _display (XDisplayInHandler, events, state string, dimensions),
// _binding (BindParameters), _layout (OnDraw, LayoutAndDraw, split, splitter), _window (window
// messages), _input (the routing of keys, characters and the mouse), _menu (the context menu
// and menu commands), _commands (the command table).
#pragma once

#include "api/com.h"
#include "api/zrk_interfaces.h"
#include "control/control_window_extension.h"
#include "control/delegating_unknown.h"
#include "graph/graph_sheet_link.h"
#include "graph/zrk_active_graph.h"
#include "model/bound_roles.h"
#include "model/map_zone_list.h"
#include "model/parameter_table.h"
#include "model/ss_mode.h"
#include "model/view_state.h"
#include "platform/control_site.h"
#include "platform/device_context.h"
#include "platform/geometry.h"
#include "sheet/sheet_owner.h"
#include "sheet/zrk_spread_sheet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zrk {

// What each side of BindParameters reported.
struct BindingReport {
    BindStatus sheet = BindStatus::Bound;
    BindStatus graph = BindStatus::Bound;
    bool Complete() const { return sheet == BindStatus::Bound && graph == BindStatus::Bound; }
    // The first side's failure, else the second's; Bound when complete.
    BindStatus Failure() const { return sheet != BindStatus::Bound ? sheet : graph; }
};

class CZRKAXMapEditorCtrl final : public platform::WindowHandler,
                                  private CSheetOwner,
                                  private GraphSheetLink {
public:
    using HRESULT = platform::HRESULT;
    using ULONG = platform::ULONG;

    // The desktop assumed for GetOptimalDimensions while no window site is attached.
    static constexpr platform::Rect kDefaultDesktop{0, 0, 1920, 1080};

    // A new control, its reference count 1 owned by the result.
    static platform::ComPtr<CZRKAXMapEditorCtrl> Create();

    CZRKAXMapEditorCtrl(const CZRKAXMapEditorCtrl&) = delete;
    CZRKAXMapEditorCtrl& operator=(const CZRKAXMapEditorCtrl&) = delete;

    // --- Identity: the IUnknown every interface of the control answers with -------------------
    // IUnknown, IZRKParameterExchange, IZRKDisplayIN1, and IZRKControlWindow while a window
    // extension is attached; E_NOINTERFACE otherwise, E_POINTER for a null `object`.
    HRESULT QueryInterface(const platform::IID& iid, void** object);
    ULONG AddRef();
    ULONG Release();

    // --- Embedding ------------------------------------------------------------------------------
    // The window's services; null detaches (the window is gone). The views see the new site at
    // once.
    void AttachSite(platform::ControlSite* site);
    // Takes ownership of the control's IZRKControlWindow implementation; null removes it.
    void AttachControlWindow(std::unique_ptr<CControlWindowExtension> window);
    bool HasControlWindow() const { return m_controlWindow != nullptr; }

    // --- Painting ---------------------------------------------------------------------------
    // Paints the control into dc within `bounds`: through an off-screen surface made compatible
    // with dc and copied in one block, or straight into dc when no surface can be made. The
    // surface is kept while the size stays, so every dc must come from the same backend.
    void OnDraw(platform::DeviceContext& dc, const platform::Rect& bounds,
                const platform::Rect& invalid);
    // Binds, lays out and draws both views into dc within `area`.
    void LayoutAndDraw(platform::DeviceContext& dc, const platform::Rect& area);
    // Hands the table's records to the spreadsheet and then to the graph.
    BindingReport BindParameters();
    // Invalidates the whole control so that it is painted again (nothing without a site).
    void Repaint();

    // --- The host's display operations (IZRKDisplayIN1 calls these) ------------------------
    // Hands the new events interface to both views at once, so no event reaches a replaced one.
    void SetOutInterface(IZRKDisplayOUT1* out);
    IZRKDisplayOUT1* OutInterface() const { return m_outInterface; }
    // Builds the state string into stateText and returns it.
    const std::u16string& BuildStateString();
    // Copies `text` into stateText, applies it and repaints.
    void ApplyStateString(std::u16string_view text);
    const std::u16string& StateText() const { return m_stateText; }
    // Runs a text command on copies of the texts and returns its result (0 for no command).
    int16_t ExecuteCommand(std::u16string_view command, std::u16string_view parameters);
    // The desktop's rectangle from the site, or kDefaultDesktop without one.
    platform::Rect DesktopRect() const;

    // --- platform::WindowHandler: the window's messages ------------------------------------
    void OnPaint(platform::DeviceContext& dc, const platform::Rect& bounds) override;
    void OnKeyDown(int32_t key) override;
    void OnKeyUp(int32_t key) override;
    void OnChar(char16_t character) override;
    void OnMouse(platform::MouseEvent event, platform::Point at) override;
    void OnTimer(int32_t id) override;
    void OnPrivateMessage() override;
    void OnScroll(platform::ScrollBarKind kind, int32_t code, int32_t position) override;
    void OnEditBoxKey(int32_t editId, int32_t key) override;
    void OnActivate() override;
    void OnDestroy() override;

    // --- Input routing: the context menu and menu commands (_menu.cpp) -----------------------
    // The context menu "Options" (the first submenu of menu 210) at client point (127, 0), its
    // items enabled and ticked by the spreadsheet's rules; the chosen item goes to OnCommand.
    // Nothing without a site. The "options" text command runs it.
    void ShowOptionsMenu();
    // A menu command: Cycle Sheet/Graph Position steps the layout as F6 does, Graph Display
    // Limits opens the viewing limits dialog, the other ids of menu 210 go to the spreadsheet's
    // OnCommand and those of its own three menus to its OnPopupCommand; each of these repaints.
    // Any other id does nothing.
    void OnCommand(int32_t id);
    // --- End of input routing ---------------------------------------------------------------

    // --- State, for the window backend, the commands and the tests --------------------------
    ViewState& View() { return m_view; }
    const ViewState& View() const { return m_view; }
    CZRKActiveGraph& Graph() { return *m_graph; }
    CZRKSpreadSheet& Sheet() { return *m_sheet; }
    ParameterTable& Table() { return *m_table; }
    CMapZoneList& Zones() { return *m_zones; }
    platform::ControlSite* Site() const override { return m_site; }
    uint16_t SsMode() const override { return m_ssMode; }
    void SetSsMode(uint16_t mode) { m_ssMode = mode; }
    bool IsMap2D() const { return m_map2D; }
    // The map's display bounds run downwards (displaymax below displaymin); set by the graph
    // side of the binding for the spreadsheet's key nudges.
    bool IsInvertedMap() const { return m_invertedMap; }
    uint8_t GraphLimitsPending() const { return m_graphLimitsPending; }
    const BoundRoles& Roles() const { return m_roles; }
    const platform::Rect& GraphArea() const { return m_graphArea; }
    const platform::Rect& SheetArea() const { return m_sheetArea; }
    const platform::Rect& SplitterBar() const { return m_splitterBar; }
    // The off-screen surface held between paints; null before the first paint or when none
    // could be made.
    const platform::DeviceContext* MemoryDC() const { return m_memoryDC.get(); }

private:
    class XParameterInHandler final : public CDelegatingUnknown<IZRKParameterExchange> {
    public:
        using CDelegatingUnknown::CDelegatingUnknown;
        HRESULT SetMapPointers(int16_t pnumber, uint16_t* datamap, uint16_t* shadowmap,
                               const int32_t* lastupdate, const int32_t* lastwrite,
                               const char16_t* device) override;
        HRESULT SetHeaderInfo(int16_t pnumber, const char16_t* pclass, const char16_t* title,
                              const char16_t* legend, const char16_t* description,
                              const int32_t* altcolour, const int32_t* usealtcolour,
                              const int32_t* dummyvariable) override;
        HRESULT SetAddressInfo(int16_t pnumber, const int16_t* pagecode, const int16_t* sectorcode,
                               const int32_t* address) override;
        HRESULT SetDataInfo(int16_t pnumber, const int32_t* ncells, const uint16_t* bytespercell,
                            const int16_t* naddrbytes, const int32_t* psigned,
                            const int32_t* isshadowed, const uint16_t* deformat,
                            const int16_t* depriority, const uint16_t* deprecision,
                            const int16_t* detransfer) override;
        HRESULT SetPreScaleInfo(int16_t pnumber, const int32_t* prescale,
                                const uint32_t* prescalemin, const uint32_t* prescalemax) override;
        HRESULT SetScaleInfo_General(int16_t pnumber, const char16_t* units,
                                     const uint16_t* precision) override;
        HRESULT SetScaleInfo_Scaling(int16_t pnumber, const float* scalemin, const float* scalemax,
                                     const float* scaleres, const int32_t* scalepoints) override;
        HRESULT SetScaleInfo_Display(int16_t pnumber, const float* displaymin,
                                     const float* displaymax, const float* displayres,
                                     const int32_t* displaypoints) override;
        HRESULT SetStringInfo(int16_t pnumber, const uint16_t* nstrings,
                              const char16_t* const* stringlist, const uint32_t* masklist,
                              const uint32_t* comparelist) override;
        HRESULT SetStringColourInfo(int16_t pnumber, const int32_t* usecolours,
                                    const uint32_t* colourcodes) override;
        HRESULT SetTrimInfo(int16_t pnumber, const float* trimmin, const float* trimmax,
                            const char16_t* trimtitle, const char16_t* trimlegend,
                            const char16_t* trimunits, const char16_t* trimclass) override;
        HRESULT SetAxisInfo(int16_t pnumber, const uint16_t* ndimensions) override;
        HRESULT SetAxisHeaderInfo(int16_t pnumber, int16_t anumber, const char16_t* pclass,
                                  const char16_t* title, const char16_t* legend) override;
        HRESULT SetAxisScaleInfo_General(int16_t pnumber, int16_t anumber, const char16_t* units,
                                         const uint16_t* precision) override;
        HRESULT SetAxisScaleInfo_Scaling(int16_t pnumber, int16_t anumber, const float* scalemin,
                                         const float* scalemax, const float* scaleres,
                                         const int32_t* scalepoints) override;
        HRESULT SetAxisScaleInfo_Display(int16_t pnumber, int16_t anumber, const float* displaymin,
                                         const float* displaymax, const float* displayres,
                                         const int32_t* displaypoints) override;
        HRESULT SetAxisStringInfo(int16_t pnumber, int16_t anumber, const uint16_t* nstrings,
                                  const char16_t* const* stringlist, const uint32_t* masklist,
                                  const uint32_t* comparelist) override;
        HRESULT SetAxisStringColourInfo(int16_t pnumber, int16_t anumber, const int32_t* usecolours,
                                        const uint32_t* colourcodes) override;

    private:
        ParameterTable& Table() { return *Control().m_table; }
    };

    class XDisplayInHandler final : public CDelegatingUnknown<IZRKDisplayIN1> {
    public:
        using CDelegatingUnknown::CDelegatingUnknown;
        HRESULT SetOutInterface(IZRKDisplayOUT1* out) override;
        HRESULT Redisplay(int32_t always) override;
        HRESULT GetZRKInterfaceSupportCode(int32_t* code) override;
        HRESULT GetDataFormatSupportCode(int32_t* code) override;
        HRESULT GetDescription(platform::BSTR* description) override;
        HRESULT GetStateString(platform::BSTR* state) override;
        HRESULT SetStateString(const char16_t* state) override;
        HRESULT SetFocusState(int32_t focus) override;
        HRESULT SetLanguageFolder(const char16_t* folder) override;
        HRESULT ExecuteCommand(const char16_t* command, const char16_t* parameters,
                               int16_t* result) override;
        HRESULT GetMinimumDimensions(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2) override;
        HRESULT GetOptimalDimensions(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2) override;
    };

    CZRKAXMapEditorCtrl();
    ~CZRKAXMapEditorCtrl() override; // through Release only

    // CSheetOwner (SsMode and Site are public above).
    const CMapZoneList& ZoneList() const override { return *m_zones; }
    std::optional<GraphDepthLimits> DepthLimits() const override;
    // GraphSheetLink: after a graph click or drag moved the current cell, and before a value
    // drag first writes (the sheet's one-level undo of the selection).
    void ShowCurrentCell() override;
    void SaveUndo() override { m_sheet->SaveUndo(); }

    // Construction: the views' links to the view state, the control and each other.
    void WireViews();

    // Binding (zrk_axmapeditor_ctrl_binding.cpp).
    BindStatus BindSheetSide();
    BindStatus BindGraphSide();
    void FindRolesOneAxis();
    void FindRolesTwoAxes(const CZRKData_Parameter& map);
    // The live-value pair from position p; returns the position after the occupied ones.
    int32_t FindLiveValuePair(int32_t p);
    // With exactly one of the two tables present: it stays on its axis when its legend equals
    // the map's legend of that axis, and moves to the other axis otherwise.
    static void MatchAxisTablesByLegend(const CZRKData_Parameter& map,
                                        CZRKData_Parameter*& vertical,
                                        CZRKData_Parameter*& horizontal);
    void HandRolesToViews();

    // Layout (zrk_axmapeditor_ctrl_layout.cpp).
    void ApplySsModeViewChoice();
    LayoutPosition Position() const { return LayoutPosition(m_view.layoutPosition); }
    void ApplyAutomaticSplit(const platform::Rect& area);
    void LayOutSplitter(platform::DeviceContext& dc, const platform::Rect& area);
    void LayOutAreas(const platform::Rect& area);
    void DrawViews(platform::DeviceContext& dc);
    void DrawIncomplete(platform::DeviceContext& dc, const platform::Rect& area, BindStatus report);
    // True when the off-screen surface is ready at `size`.
    bool PrepareMemoryDC(const platform::DeviceContext& dc, platform::Size size);

    // --- Input routing (zrk_axmapeditor_ctrl_input.cpp, _menu.cpp) ----------------------------
    // The modifier keys, read from the site for each message (all up without a site).
    struct Modifiers {
        bool shift = false;
        bool ctrl = false;
        bool alt = false;
    };
    Modifiers ReadModifiers() const;
    // The modifiers of a key-up as the user meant them: a key that went down with Ctrl held
    // keeps Ctrl at its release, however soon Ctrl was let go (see m_ctrlChordKey).
    Modifiers ReadKeyUpModifiers(int32_t key);
    void NoteKeyDown(int32_t key, const Modifiers& m);
    bool IsInputBlocked() const { return (m_ssMode & SsMode::BlocksInput) != 0; }
    // Page Up, Page Down, F11 and F12 while the host maps in mode 1: the host's keys.
    bool IsHostMappingKey(int32_t key) const;
    // ssMode bit 4 outside mapping mode 1: an arrow or page key reaches the views.
    bool PassesRestrictedMode(int32_t key) const;
    void KeyDownToViews(int32_t key, const Modifiers& modifiers);
    void RaiseUnusedKeyDown(const Modifiers& modifiers, int32_t key);
    void RaiseUnusedKeyUp(const Modifiers& modifiers, int32_t key);
    // F6 and Shift+F6 (key up), Cycle Sheet/Graph Position (menu).
    void CycleLayoutPosition();
    void ToggleBigMap();
    // '[' and ']': true when the split moved.
    bool MoveSplitByKey(char16_t character);
    // Mouse routes by area, for the client-area messages (not while input is blocked).
    void LeftButtonDown(platform::Point at);
    void LeftButtonUp(platform::Point at);
    void MouseMove(platform::Point at);
    void RightButtonDown(platform::Point at);
    void RightButtonUp(platform::Point at);
    void LeftDoubleClick(platform::Point at);
    void FollowSplitterDrag(platform::Point at);
    // The viewing limits dialog; true when it closed with OK (false without a site).
    bool RunViewingLimitsDialog();
    void RepaintIf(bool changed);
    // --- End of input routing ---------------------------------------------------------------

    // Identity and embedding.
    ULONG m_refCount = 0;
    XParameterInHandler m_xParameterIn{*this};
    XDisplayInHandler m_xDisplayIn{*this};
    std::unique_ptr<CControlWindowExtension> m_controlWindow;
    platform::ControlSite* m_site = nullptr;
    IZRKDisplayOUT1* m_outInterface = nullptr; // held without a reference, never released

    // Owned objects, in the order of construction.
    std::unique_ptr<ParameterTable> m_table;
    std::u16string m_stateText;
    std::u16string m_descriptionText; // empty, never changed
    std::unique_ptr<CMapZoneList> m_zones;
    ViewState m_view;
    std::unique_ptr<CZRKActiveGraph> m_graph;
    std::unique_ptr<CZRKSpreadSheet> m_sheet;
    std::unique_ptr<platform::DeviceContext> m_memoryDC;
    platform::Size m_memorySize;

    // Binding.
    uint8_t m_map2D = 0;
    uint8_t m_graphLimitsPending = 1;
    bool m_invertedMap = false;
    BoundRoles m_roles;

    // Layout.
    uint16_t m_ssMode = 0;
    // The last key that went down with Ctrl held, until its release (0: none). Ctrl+C, Ctrl+V
    // and Ctrl+Z act on the letter's release; quick typing (and X11 clients sending a chord)
    // often lets go of Ctrl a moment before the letter, and the chord must still act, once.
    int32_t m_ctrlChordKey = 0;
    platform::Rect m_graphArea;
    platform::Rect m_sheetArea;
    platform::Rect m_splitterBar;

    // The support codes of the display interface: always 0.
    int32_t m_interfaceSupportCode = 0;
    int32_t m_dataFormatSupportCode = 0;
};

} // namespace zrk
