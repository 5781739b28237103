// CZRKActiveGraph: the title strip: up to three labels (depth value, along axis, line axis),
// each behind a small marker triangle, with title, units and the value under the mouse or at
// the current cell.
#include "zrk_active_graph.h"

#include "graph_selection.h"
#include "model/ss_mode.h"
#include "model/zrk_data_parameter.h"
#include "platform/text_format.h"

#include <array>
#include <cmath>

namespace zrk {

using platform::DeviceContext;
using platform::Point;
using platform::Rect;

namespace {

GraphStripLabel LabelOf(const CZRKData_Parameter& parameter) {
    return {parameter.title, parameter.units, parameter.precision};
}

// "title", "title - units" or "title - value units"; the value only with units, a valid value
// and a mode word that keeps it.
std::u16string StripText(const GraphStripLabel& label, const GraphLabelValue& value,
                         uint16_t modeWord) {
    if (!label.units)
        return platform::Format(u"%s", {label.title});
    const bool showsValue = value.valid && label.precision && SsMode::ShowsCurrentCell(modeWord);
    if (!showsValue)
        return platform::Format(u"%s - %s", {label.title, label.units});
    const std::u16string number = platform::FormatFixed(value.value, *label.precision);
    return platform::Format(u"%s - %s %s", {label.title, number, label.units});
}

} // namespace

void CZRKActiveGraph::DrawTitleStrip(DeviceContext& dc, const Frame& frame) const {
    dc.SelectFont(m_stripFont);
    dc.SetTextColour(platform::GetSysColour(platform::SystemColour::DarkShadow3D));
    dc.SetBackColour(platform::GetSysColour(platform::SystemColour::ButtonFace));

    const Rect& strip = frame.layout.strip;
    const int32_t third = int32_t(std::trunc(strip.Width() / 3.0));
    const std::array<int32_t, 4> x = {strip.left, strip.left + third, strip.left + 2 * third,
                                      strip.left + 3 * third};
    const int32_t top = strip.top;
    const int32_t yt = top + 2;
    const int32_t yb = strip.bottom - 2;
    const int32_t ym = yt + (yb - yt) / 2;

    auto drawLabel = [&](const GraphStripLabel& label, const GraphLabelValue& value, size_t slot,
                         const std::array<Point, 3>& marker) {
        if (!label.title)
            return;
        SelectPenIfChanged(dc, m_colours[GraphColour::StripMarker].Pen());
        SelectBrushIfChanged(dc, m_colours[GraphColour::StripMarker].Brush());
        dc.Polygon(marker);
        const int32_t left = x[slot] + 19;
        dc.ExtTextOut({left, top + 1}, platform::TextOut::Clipped, {left, yt, x[slot + 1], yb},
                      StripText(label, value, frame.modeWord));
    };

    // Depth: pointing up.
    drawLabel(DepthLabel(), m_depthValue, 0,
              {Point{x[0] + 4, yb - 3}, Point{x[0] + 9, yt + 1}, Point{x[0] + 14, yb - 3}});
    // Along-line axis: pointing right.
    const bool alongIsHorizontal = !IsColumnView();
    drawLabel(AxisLabel(alongIsHorizontal), m_alongValue, 1,
              {Point{x[1] + 4, yt + 1}, Point{x[1] + 14, ym - 1}, Point{x[1] + 4, yb - 3}});
    if (!IsTwoDimensional())
        return;
    // Line axis: pointing up and right.
    drawLabel(AxisLabel(!alongIsHorizontal), m_lineAxisValue, 2,
              {Point{x[2] + 4, yb - 5}, Point{x[2] + 14, yt + 3}, Point{x[2] + 12, yb - 3}});
}

GraphStripLabel CZRKActiveGraph::DepthLabel() const {
    if (m_roles.liveValue && m_roles.liveValue->title)
        return LabelOf(*m_roles.liveValue);
    return {m_depth.title, nullptr, nullptr};
}

GraphStripLabel CZRKActiveGraph::AxisLabel(bool horizontal) const {
    const CZRKData_Parameter* table = horizontal ? m_roles.horizontalTable : m_roles.verticalTable;
    const uint8_t* indexed = horizontal ? m_horizontalIndexed : m_verticalIndexed;
    const bool indexedFlag = indexed ? *indexed != 0 : horizontal;
    const CZRKData_Parameter* site = horizontal ? m_roles.horizontalSite : m_roles.verticalSite;
    const GraphAxisSource& source = horizontal ? m_horizontal : m_vertical;
    // A break-point table describes its axis in its axis entry 1.
    if (indexedFlag && table && AxisEntry(table->axistitle, 1))
        return {AxisEntry(table->axistitle, 1), AxisEntry(table->axisunits, 1),
                AxisEntry(table->axisprecision, 1)};
    if (site && site->title)
        return LabelOf(*site);
    return {source.title, nullptr, nullptr};
}

} // namespace zrk
