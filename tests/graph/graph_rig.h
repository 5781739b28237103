// GraphRig: a graph wired the way the control wires it, over a host map the test owns.
//
//   GraphRig rig(16, 12);           // 16 columns (axis 1) × 12 rows (axis 0); ny 0: one axis
//   rig.SetValue(3, 5, 102);        // cell value through the codec
//   platform::RecordingDeviceContext dc;
//   rig.graph.Draw(dc, kArea);
//
// The map has one-byte unsigned cells (or `bytes` wide) on the scale 0..255, so small integer
// values are stored exactly in one-byte cells, and a display range 0..255 with ticks every 51.
// Axis break-points are 0, 1, 2, ... (resolution 1, no decimals). With kArea the plot is
// (55, 28, 1265, 375): W 1210, H 347, and the 3D box has fw 968, fh 234, ox 242, oy 113.
#pragma once

#include "graph/zrk_active_graph.h"
#include "model/map_zone_list.h"
#include "model/parameter_table.h"
#include "model/view_state.h"
#include "platform/headless/recording_device_context.h"
#include "platform/headless/scripted_control_site.h"
#include "tests/model/host_map_fixture.h"

#include <cmath>
#include <memory>
#include <string>

namespace zrk::test {

constexpr platform::Rect kArea{0, 0, 1280, 400};
constexpr platform::Rect kPlot{55, 28, 1265, 375};

class GraphRig {
public:
    GraphRig(int32_t nx, int32_t ny, uint16_t bytes = 1) : host(nx, ny, bytes) {
        host.scalemin = 0.0f;
        host.scalemax = 255.0f;
        host.displaymin = 0.0f;
        host.displaymax = 255.0f;
        host.displayres = 51.0f;
        host.precision = 0;
        host.axisScaleRes[0] = host.axisScaleRes[1] = 1.0f;
        map = &host.Describe(table);
        graph.Set3DModeRef(&view.graph3D);
        graph.SetLineModeRef(&view.displayLines);
        graph.SetMappingModeRef(&view.mappingMode);
        graph.SetIndexedFlagRefs(&view.horizontalIndexed, &view.verticalIndexed);
        graph.SetCurrentCellRefs(&view.cursorX, &view.cursorY);
        graph.SetSecondCursorRefs(&view.cursor2X, &view.cursor2Y, &view.rowColumnView);
        graph.SetSelectionRefs(&view.selX1, &view.selY1, &view.selX2, &view.selY2);
        graph.SetOwnerLinks(&site, &zones, &ssMode);
        Bind();
    }
    GraphRig(const GraphRig&) = delete;
    GraphRig& operator=(const GraphRig&) = delete;

    // The graph side of a layout; run again after changing the host's description.
    BindStatus Bind() {
        bool inverted = false;
        return graph.InitialiseGraph(map, limitsPending, inverted);
    }

    // A break-point table of `values` (two-byte cells, raw = value) in parameter slot `slot`.
    CZRKData_Parameter& MakeTable(int16_t slot, const std::vector<uint16_t>& values,
                                  std::unique_ptr<HostMap>& holder) {
        holder = std::make_unique<HostMap>(int32_t(values.size()), 0, 2);
        holder->scalemin = 0.0f;
        holder->scalemax = 65535.0f;
        holder->precision = 1;
        CZRKData_Parameter& record = holder->Describe(table, slot);
        for (size_t i = 0; i < values.size(); ++i)
            holder->SetCell(CellIndex(i), values[i]);
        return record;
    }

    void SetValue(uint32_t x, uint32_t y, float value) {
        map->SetCellValue(host.Index(x, y), value, true);
    }
    void FillAll(float value) {
        const int32_t rows = host.ndimensions == 3 ? host.axisPoints[0] : 1;
        for (int32_t x = 0; x < host.axisPoints[1]; ++x)
            for (int32_t y = 0; y < rows; ++y)
                SetValue(uint32_t(x), uint32_t(y), value);
    }

    // The pixel row of `value` in a band, as the graph maps it with the current depth limits.
    float Unit(float value) const {
        const auto& limits = graph.CurrentLimits();
        return (value - limits.depthMinimum) / (limits.depthMaximum - limits.depthMinimum);
    }

    HostMap host;
    ParameterTable table;
    CZRKData_Parameter* map = nullptr;
    ViewState view;
    CMapZoneList zones;
    uint16_t ssMode = 0;
    platform::ScriptedControlSite site;
    CZRKActiveGraph graph;
    uint8_t limitsPending = 1;
};

// Calls of one kind, in order, as copies (handy for comparing with expected lists).
inline std::vector<platform::DrawCall> CallsOf(const platform::RecordingDeviceContext& dc,
                                               platform::DrawOp op) {
    std::vector<platform::DrawCall> calls;
    for (const auto* call : dc.CallsOf(op))
        calls.push_back(*call);
    return calls;
}

// LineTo calls drawn with a pen of `colour`.
inline std::vector<platform::DrawCall> LinesIn(const platform::RecordingDeviceContext& dc,
                                               platform::Colour colour) {
    std::vector<platform::DrawCall> lines;
    for (const auto* call : dc.CallsOf(platform::DrawOp::LineTo))
        if (call->pen.colour == colour)
            lines.push_back(*call);
    return lines;
}

} // namespace zrk::test
