// BindParameters: the records of the parameter table handed to the spreadsheet and the graph
// by position. Slot 0 is the map; the slots after it are, in order and depending on which are
// occupied, the site parameters, the live-value pair and the axis break-point tables.
//
// A record without a dimension count fills no role, but its position still counts as
// occupied, so the roles after it keep their positions.
#include "zrk_axmapeditor_ctrl.h"

#include "graph/graph_axis_source.h"
#include "model/zrk_data_parameter.h"

#include <string_view>
#include <utility>

namespace zrk {

namespace {

constexpr uint16_t kScalar = 0;
constexpr uint16_t kOneAxis = 2; // a one-dimensional parameter: one axis
constexpr uint16_t kTwoAxes = 3;

bool HasDimensions(const CZRKData_Parameter* record, uint16_t count) {
    return record && record->ndimensions && *record->ndimensions == count;
}

std::u16string_view TextOf(const char16_t* text) {
    return text ? std::u16string_view(text) : std::u16string_view();
}

SheetAxis SheetAxisOf(const CZRKData_Parameter& map, size_t axis) {
    return {AxisEntry(map.axisdisplaypoints, axis), AxisEntry(map.axisdisplaymin, axis),
            AxisEntry(map.axisdisplaymax, axis),    AxisEntry(map.axisscaleres, axis),
            AxisEntry(map.axisprecision, axis),     AxisEntry(map.axisunits, axis)};
}

} // namespace

BindingReport CZRKAXMapEditorCtrl::BindParameters() {
    BindingReport report;
    report.sheet = BindSheetSide();
    report.graph = BindGraphSide();
    return report;
}

BindStatus CZRKAXMapEditorCtrl::BindSheetSide() {
    CZRKData_Parameter* map = m_table->slot(0);
    if (const BindStatus status = CheckMapRecord(map); status != BindStatus::Bound)
        return status;
    m_map2D = *map->ndimensions == kTwoAxes ? 1 : 0;
    m_sheet->SetMap(map, m_map2D != 0);
    m_sheet->SetOutInterface(m_outInterface);
    // A two-axis map has its columns on axis 1 and its rows on axis 0.
    m_sheet->SetColumnAxis(SheetAxisOf(*map, m_map2D ? 1 : 0));
    m_sheet->SetRowAxis(m_map2D ? SheetAxisOf(*map, 0) : SheetAxis{});
    // The host may have shrunk the map since the last binding: the cursor and the selection
    // never point outside it, in a paint or in the input that follows.
    m_sheet->KeepInsideGrid();
    if (m_map2D)
        FindRolesTwoAxes(*map);
    else
        FindRolesOneAxis();
    HandRolesToViews();
    return BindStatus::Bound;
}

int32_t CZRKAXMapEditorCtrl::FindLiveValuePair(int32_t p) {
    CZRKData_Parameter* first = m_table->slot(p);
    CZRKData_Parameter* second = m_table->slot(p + 1);
    const int32_t next = p + (first ? 1 : 0) + (second ? 1 : 0);
    if (HasDimensions(first, kScalar) && HasDimensions(second, kScalar)) {
        m_roles.liveValue = first;
        m_roles.liveValue2 = second;
    }
    return next;
}

void CZRKAXMapEditorCtrl::FindRolesOneAxis() {
    int32_t p = 1;
    if (CZRKData_Parameter* site = m_table->slot(1)) {
        p = 2;
        if (HasDimensions(site, kScalar))
            m_roles.horizontalSite = site;
    }
    p = FindLiveValuePair(p);
    // Only a table found now replaces the horizontal one; a one-axis map has no vertical one.
    if (CZRKData_Parameter* table = m_table->slot(p); HasDimensions(table, kOneAxis))
        m_roles.horizontalTable = table;
}

void CZRKAXMapEditorCtrl::FindRolesTwoAxes(const CZRKData_Parameter& map) {
    int32_t p = 1;
    CZRKData_Parameter* first = m_table->slot(1);
    CZRKData_Parameter* second = m_table->slot(2);
    if (first && second) {
        p = 3;
        if (HasDimensions(first, kScalar) && HasDimensions(second, kScalar)) {
            m_roles.verticalSite = first;
            m_roles.horizontalSite = second;
        }
    }
    p = FindLiveValuePair(p);

    CZRKData_Parameter* vertical = m_table->slot(p);
    CZRKData_Parameter* horizontal = m_table->slot(p + 1);
    if (vertical && horizontal) {
        if (!HasDimensions(vertical, kOneAxis) || !HasDimensions(horizontal, kOneAxis))
            vertical = horizontal = nullptr;
    } else if (HasDimensions(vertical, kOneAxis)) {
        MatchAxisTablesByLegend(map, vertical, horizontal);
    } else {
        vertical = horizontal = nullptr;
    }
    // Both table roles of a two-axis map are replaced at every pass, by null where none.
    m_roles.verticalTable = vertical;
    m_roles.horizontalTable = horizontal;
}

void CZRKAXMapEditorCtrl::MatchAxisTablesByLegend(const CZRKData_Parameter& map,
                                                  CZRKData_Parameter*& vertical,
                                                  CZRKData_Parameter*& horizontal) {
    if ((vertical == nullptr) == (horizontal == nullptr))
        return;
    const bool onVertical = vertical != nullptr;
    const CZRKData_Parameter& table = onVertical ? *vertical : *horizontal;
    // The map's axis 0 is the vertical axis, axis 1 the horizontal one.
    const char16_t* axisLegend = AxisEntry(map.axislegend, onVertical ? 0 : 1);
    if (TextOf(table.legend) != TextOf(axisLegend))
        std::swap(vertical, horizontal);
}

void CZRKAXMapEditorCtrl::HandRolesToViews() {
    m_sheet->SetRoles(m_roles);
    m_graph->SetRoles(m_roles);
}

BindStatus CZRKAXMapEditorCtrl::BindGraphSide() {
    bool inverted = false;
    // Checks the map as the sheet side does; computes the viewing limits once, from the axis
    // tables the sheet side handed over.
    const BindStatus status =
        m_graph->InitialiseGraph(m_table->slot(0), m_graphLimitsPending, inverted);
    if (status != BindStatus::Bound)
        return status;
    m_graph->SetHostEvents(m_outInterface);
    m_invertedMap = inverted;
    return BindStatus::Bound;
}

} // namespace zrk
