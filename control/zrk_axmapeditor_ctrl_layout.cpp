// Painting: OnDraw (the off-screen surface) and LayoutAndDraw (binding, the ssMode view
// choice, the automatic split, the splitter bar, the areas of the two views, the views).
#include "zrk_axmapeditor_ctrl.h"

#include "incomplete_map_picture.h"

namespace zrk {

using platform::DeviceContext;
using platform::Rect;

namespace {

// The spreadsheet's natural height, as a fraction of the control, up to which the split
// follows it. Compared in single precision (0.47999998927116394).
constexpr float kAutoSplitLimit = 0.48f;
// The splitter bar spans 3 pixels above and below the split line.
constexpr int32_t kSplitterHalfHeight = 3;

} // namespace

void CZRKAXMapEditorCtrl::OnDraw(DeviceContext& dc, const Rect& bounds, const Rect& /*invalid*/) {
    const platform::Pen pen = dc.CurrentPen();
    const platform::Brush brush = dc.CurrentBrush();
    const platform::Font font = dc.CurrentFont();

    const platform::Size size = bounds.GetSize();
    if (!bounds.IsEmpty() && PrepareMemoryDC(dc, size)) {
        m_memoryDC->SaveState();
        LayoutAndDraw(*m_memoryDC, Rect::FromOriginSize({}, size));
        m_memoryDC->RestoreState();
        dc.BlitFrom(*m_memoryDC, {}, {bounds.left, bounds.top}, size);
    } else {
        LayoutAndDraw(dc, bounds);
    }
    m_sheet->UpdateScrollBars();

    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    dc.SelectFont(font);
}

// The off-screen surface is held between paints and made anew only when the control's size
// changes; when it cannot be made, the paint goes straight to the window's surface.
bool CZRKAXMapEditorCtrl::PrepareMemoryDC(const DeviceContext& dc, platform::Size size) {
    if (m_memoryDC && m_memorySize == size)
        return true;
    m_memoryDC = dc.CreateCompatible(size);
    m_memorySize = size;
    return m_memoryDC != nullptr;
}

void CZRKAXMapEditorCtrl::LayoutAndDraw(DeviceContext& dc, const Rect& area) {
    const BindingReport report = BindParameters();
    ApplySsModeViewChoice();
    ApplyAutomaticSplit(area);
    if (!report.Complete()) {
        DrawIncomplete(dc, area, report.Failure());
        return;
    }
    LayOutSplitter(dc, area);
    LayOutAreas(area);
    DrawViews(dc);
}

void CZRKAXMapEditorCtrl::ApplySsModeViewChoice() {
    if (!(m_ssMode & SsMode::GraphAlone))
        return;
    m_view.graph3D = m_map2D ? 1 : 0;
    m_view.displayLines = m_map2D ? 3 : 0;
}

// While the split is not set by hand, a spreadsheet that needs at most 48 % of the height gets
// exactly its natural height, measured with the metrics of its last paint.
void CZRKAXMapEditorCtrl::ApplyAutomaticSplit(const Rect& area) {
    if (m_view.splitManual || area.Height() <= 0)
        return;
    const SheetMetrics& m = m_sheet->Metrics();
    const double rows = m_map2D ? double(m_sheet->RowCount()) : 1.0;
    const double natural = double(m.cellHeight) * rows + m.headerGapY + m.hScrollHeight +
                           m.columnHeaderHeight + m.mappingBarHeight;
    const double r = natural / double(area.Height());
    if (r > double(kAutoSplitLimit))
        return;
    if (Position() == LayoutPosition::GraphAbove)
        m_view.splitFraction = float(1.0 - r);
    else if (Position() == LayoutPosition::SheetAbove)
        m_view.splitFraction = float(r);
}

void CZRKAXMapEditorCtrl::LayOutSplitter(DeviceContext& dc, const Rect& area) {
    m_splitterBar = {};
    if (m_ssMode != 0 ||
        (Position() != LayoutPosition::GraphAbove && Position() != LayoutPosition::SheetAbove))
        return;
    // In double precision, so that 400 x 0.699999988 truncates to 279 as the stored layouts
    // expect, not to the 280 a single-precision product rounds to.
    const int32_t y = area.top + int32_t(double(area.Height()) * double(m_view.splitFraction));
    m_splitterBar = {area.left, y - kSplitterHalfHeight, area.right, y + kSplitterHalfHeight};
    dc.FillSolidRect(m_splitterBar, platform::GetSysColour(platform::SystemColour::ButtonFace));
    dc.Draw3dRect(m_splitterBar, platform::GetSysColour(platform::SystemColour::ButtonHighlight),
                  platform::GetSysColour(platform::SystemColour::DarkShadow3D));
}

void CZRKAXMapEditorCtrl::LayOutAreas(const Rect& area) {
    if (m_ssMode != 0) {
        const bool graphOnly = (m_ssMode & SsMode::GraphAlone) != 0;
        m_graphArea = graphOnly ? area : Rect{};
        m_sheetArea = graphOnly ? Rect{} : area;
        return;
    }
    const Rect above{area.left, area.top, area.right, m_splitterBar.top};
    const Rect below{area.left, m_splitterBar.bottom, area.right, area.bottom};
    switch (Position()) {
    case LayoutPosition::GraphAbove:
        m_graphArea = above;
        m_sheetArea = below;
        break;
    case LayoutPosition::SheetAbove:
        m_sheetArea = above;
        m_graphArea = below;
        break;
    case LayoutPosition::GraphOnly:
        m_graphArea = area;
        m_sheetArea = {};
        break;
    case LayoutPosition::SheetOnly:
        m_graphArea = {};
        m_sheetArea = area;
        break;
    default: // another value keeps the areas of the last layout
        break;
    }
}

void CZRKAXMapEditorCtrl::DrawViews(DeviceContext& dc) {
    if (!m_graphArea.IsEmpty())
        m_graph->Draw(dc, m_graphArea);
    // An empty area draws nothing and leaves the sheet without regions to hit.
    m_sheet->Paint(dc, m_sheetArea);
}

// Neither view is drawn. The areas are emptied and the sheet forgets its regions (and so
// drops its scroll bars), so no click reaches a view laid out for a map that is gone.
void CZRKAXMapEditorCtrl::DrawIncomplete(DeviceContext& dc, const Rect& area, BindStatus report) {
    m_graphArea = {};
    m_sheetArea = {};
    m_splitterBar = {};
    m_sheet->Paint(dc, m_sheetArea);
    DrawIncompleteMapPicture(dc, area, report, m_table->slot(0));
}

} // namespace zrk
