// CZRKAXMapEditorCtrl: construction and destruction in their fixed order, the one identity and
// reference count behind every interface, the window site and the window extension.
#include "zrk_axmapeditor_ctrl.h"

namespace zrk {

using platform::IID;

platform::ComPtr<CZRKAXMapEditorCtrl> CZRKAXMapEditorCtrl::Create() {
    auto* control = new CZRKAXMapEditorCtrl();
    control->AddRef();
    return platform::ComPtr<CZRKAXMapEditorCtrl>::Adopt(control);
}

// The table, the texts, the zone list and the view state first, then the graph and the
// spreadsheet, which are wired to each other, to the control and to the view state.
CZRKAXMapEditorCtrl::CZRKAXMapEditorCtrl()
    : m_table(std::make_unique<ParameterTable>()), m_zones(std::make_unique<CMapZoneList>()),
      m_graph(std::make_unique<CZRKActiveGraph>()),
      m_sheet(std::make_unique<CZRKSpreadSheet>(m_view, static_cast<CSheetOwner&>(*this))) {
    WireViews();
}

void CZRKAXMapEditorCtrl::WireViews() {
    CZRKActiveGraph& graph = *m_graph;
    graph.Set3DModeRef(&m_view.graph3D);
    graph.SetLineModeRef(&m_view.displayLines);
    graph.SetMappingModeRef(&m_view.mappingMode);
    graph.SetIndexedFlagRefs(&m_view.horizontalIndexed, &m_view.verticalIndexed);
    graph.SetCurrentCellRefs(&m_view.cursorX, &m_view.cursorY);
    graph.SetSecondCursorRefs(&m_view.cursor2X, &m_view.cursor2Y, &m_view.rowColumnView);
    graph.SetSelectionRefs(&m_view.selX1, &m_view.selY1, &m_view.selX2, &m_view.selY2);
    graph.SetOwnerLinks(m_site, m_zones.get(), &m_ssMode);
    graph.SetSheetLink(static_cast<GraphSheetLink*>(this));
    graph.SetHostEvents(m_outInterface);
    m_sheet->SetOutInterface(m_outInterface);
}

// The window extension first (its window delivers to the views), then the graph, the
// spreadsheet, the off-screen surface, the parameter records and the zones.
CZRKAXMapEditorCtrl::~CZRKAXMapEditorCtrl() {
    m_controlWindow.reset();
    m_graph.reset();
    m_sheet.reset();
    m_memoryDC.reset();
    m_table.reset();
    m_zones.reset();
}

platform::HRESULT CZRKAXMapEditorCtrl::QueryInterface(const IID& iid, void** object) {
    if (!object)
        return platform::E_POINTER;
    *object = nullptr;
    // The parameter exchange stands for the control's IUnknown: one pointer for the identity.
    if (iid == platform::IID_IUnknown || iid == IID_IZRKParameterExchange)
        *object = static_cast<IZRKParameterExchange*>(&m_xParameterIn);
    else if (iid == IID_IZRKDisplayIN1)
        *object = static_cast<IZRKDisplayIN1*>(&m_xDisplayIn);
    else if (iid == IID_IZRKControlWindow && m_controlWindow)
        *object = static_cast<IZRKControlWindow*>(m_controlWindow.get());
    if (!*object)
        return platform::E_NOINTERFACE;
    AddRef();
    return platform::S_OK;
}

platform::ULONG CZRKAXMapEditorCtrl::AddRef() {
    return ++m_refCount;
}

platform::ULONG CZRKAXMapEditorCtrl::Release() {
    const ULONG count = --m_refCount;
    if (count == 0)
        delete this;
    return count;
}

void CZRKAXMapEditorCtrl::AttachSite(platform::ControlSite* site) {
    m_site = site;
    m_graph->SetOwnerLinks(m_site, m_zones.get(), &m_ssMode);
}

void CZRKAXMapEditorCtrl::AttachControlWindow(std::unique_ptr<CControlWindowExtension> window) {
    m_controlWindow = std::move(window);
}

void CZRKAXMapEditorCtrl::Repaint() {
    if (m_site)
        m_site->Invalidate();
}

std::optional<GraphDepthLimits> CZRKAXMapEditorCtrl::DepthLimits() const {
    const GraphViewingLimits& limits = m_graph->CurrentLimits();
    return GraphDepthLimits{limits.depthMinimum, limits.depthMaximum};
}

void CZRKAXMapEditorCtrl::ShowCurrentCell() {
    m_sheet->EnsureCursorVisible();
    Repaint();
}

template <typename Interface>
platform::HRESULT CDelegatingUnknown<Interface>::QueryInterface(const IID& iid, void** object) {
    return m_control.QueryInterface(iid, object);
}

template <typename Interface> platform::ULONG CDelegatingUnknown<Interface>::AddRef() {
    return m_control.AddRef();
}

template <typename Interface> platform::ULONG CDelegatingUnknown<Interface>::Release() {
    return m_control.Release();
}

template class CDelegatingUnknown<IZRKParameterExchange>;
template class CDelegatingUnknown<IZRKDisplayIN1>;
template class CDelegatingUnknown<IZRKControlWindow>;

} // namespace zrk
