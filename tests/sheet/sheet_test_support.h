// Test support for the spreadsheet: an owner standing in for the control, the binding of a
// host map as the control does it, and a fixture that holds a host map, the view settings and
// a sheet together.
//
//   zrk::test::SheetFixture f(/*nx*/ 16, /*ny*/ 12);
//   auto dc = f.Paint({0, 0, 400, 200});
//   const auto* cell = f.CellCall(dc, 3, 5);
#pragma once

#include "tests/model/host_map_fixture.h"

#include "model/parameter_table.h"
#include "model/view_state.h"
#include "platform/headless/recording_device_context.h"
#include "platform/headless/scripted_control_site.h"
#include "sheet/sheet_owner.h"
#include "sheet/zrk_spread_sheet.h"

#include <memory>
#include <optional>

namespace zrk::test {

class FakeSheetOwner : public CSheetOwner {
public:
    uint16_t SsMode() const override { return ssMode; }
    const CMapZoneList& ZoneList() const override { return zones; }
    platform::ControlSite* Site() const override { return site; }
    std::optional<GraphDepthLimits> DepthLimits() const override { return depthLimits; }

    uint16_t ssMode = 0;
    CMapZoneList zones;
    platform::ControlSite* site = nullptr;
    std::optional<GraphDepthLimits> depthLimits;
};

// The axis entry `axis` of a map record as the binding hands it to the sheet.
inline SheetAxis AxisOf(const CZRKData_Parameter& map, size_t axis) {
    auto at = [axis](const auto& entries) {
        return axis < entries.size() ? entries[axis] : nullptr;
    };
    return {at(map.axisdisplaypoints), at(map.axisdisplaymin), at(map.axisdisplaymax),
            at(map.axisscaleres),      at(map.axisprecision),  at(map.axisunits)};
}

// Binds the map as the control's binding does: a two-axis map takes its columns from axis 1
// and its rows from axis 0, a one-axis map its columns from axis 0.
inline void BindMap(CZRKSpreadSheet& sheet, CZRKData_Parameter& map) {
    bool map2D = map.ndimensions && *map.ndimensions == 3;
    sheet.SetMap(&map, map2D);
    sheet.SetColumnAxis(AxisOf(map, map2D ? 1 : 0));
    sheet.SetRowAxis(map2D ? AxisOf(map, 0) : SheetAxis{});
}

class SheetFixture {
public:
    // nx columns by ny rows; ny == 0 makes a one-axis map of nx cells.
    explicit SheetFixture(int32_t nx, int32_t ny = 0, uint16_t bytes = 2) : host(nx, ny, bytes) {
        owner.site = &site;
        map = &host.Describe(table);
        BindMap(sheet, *map);
    }

    platform::RecordingDeviceContext Paint(const platform::Rect& area) {
        platform::RecordingDeviceContext dc;
        painted = sheet.Paint(dc, area);
        return dc;
    }

    // The full rectangle of the visible cell (x, y) from the last layout, before the limit
    // to the used cell area.
    platform::Rect CellRect(uint32_t x, uint32_t y) const {
        const auto& used = sheet.Layout().usedCellRect;
        const auto& m = sheet.Metrics();
        int32_t left = used.left + int32_t(x - sheet.Scroll().firstVisibleColumn) * m.cellWidth;
        int32_t top = used.top + int32_t(y - sheet.Scroll().firstVisibleRow) * m.cellHeight;
        return {left, top, left + m.cellWidth, top + m.cellHeight};
    }

    // The opaque text output that drew the cell (x, y), or null.
    const platform::DrawCall* CellCall(const platform::RecordingDeviceContext& dc, uint32_t x,
                                       uint32_t y) const {
        platform::Rect full = CellRect(x, y);
        for (const auto& call : dc.Calls()) {
            bool opaque = call.options & platform::TextOut::Opaque;
            if (call.op == platform::DrawOp::ExtTextOut && opaque && call.rect.left == full.left &&
                call.rect.top == full.top)
                return &call;
        }
        return nullptr;
    }

    HostMap host;
    ParameterTable table;
    CZRKData_Parameter* map = nullptr;
    ViewState view;
    platform::ScriptedControlSite site;
    FakeSheetOwner owner;
    CZRKSpreadSheet sheet{view, owner};
    bool painted = false;
};

// A scalar host parameter (a site or a live value) in slot `pnumber` of `table`.
class HostScalar {
public:
    HostScalar(ParameterTable& table, int16_t pnumber, float scaleMin, float scaleMax)
        : host(1, 0, 2) {
        host.ndimensions = 0;
        host.scalemin = scaleMin;
        host.scalemax = scaleMax;
        record = &host.Describe(table, pnumber);
    }
    // Stores the raw value nearest to `value` into the host's cell.
    void Set(float value) { record->SetCellValue(0, value, true); }

    HostMap host;
    CZRKData_Parameter* record = nullptr;
};

} // namespace zrk::test
