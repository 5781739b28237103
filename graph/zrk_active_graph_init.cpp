// CZRKActiveGraph: construction, the control's setters, the graph initialisation and the
// one-time viewing limits.
#include "zrk_active_graph.h"

#include "model/zrk_data_parameter.h"

#include <algorithm>

namespace zrk {

CZRKActiveGraph::CZRKActiveGraph() = default;
CZRKActiveGraph::~CZRKActiveGraph() = default;

// Each setter stores the host's pointers as given, with no copy, so the graph later reads and
// writes the host's storage through them.
void CZRKActiveGraph::SetIndexedFlagRefs(uint8_t* horizontalIndexed, uint8_t* verticalIndexed) {
    m_horizontalIndexed = horizontalIndexed;
    m_verticalIndexed = verticalIndexed;
}

void CZRKActiveGraph::SetCurrentCellRefs(uint32_t* horizontal, uint32_t* vertical) {
    m_currentHorizontal = horizontal;
    m_currentVertical = vertical;
}

void CZRKActiveGraph::SetSecondCursorRefs(uint32_t* horizontal, uint32_t* vertical,
                                          uint8_t* rowColumnView) {
    m_secondHorizontal = horizontal;
    m_secondVertical = vertical;
    m_rowColumnView = rowColumnView;
}

void CZRKActiveGraph::SetSelectionRefs(uint32_t* horizontalStart, uint32_t* verticalStart,
                                       uint32_t* horizontalEnd, uint32_t* verticalEnd) {
    m_selHorizontalStart = horizontalStart;
    m_selVerticalStart = verticalStart;
    m_selHorizontalEnd = horizontalEnd;
    m_selVerticalEnd = verticalEnd;
}

// Like the other setters, this keeps the pointers, so the zones and the mode are read wherever
// they point at the time of use.
void CZRKActiveGraph::SetOwnerLinks(platform::ControlSite* site, const CMapZoneList* zones,
                                    const uint16_t* ssMode) {
    m_site = site;
    m_zones = zones;
    m_ssMode = ssMode;
}

// InitialiseGraph passes the map record's own buffer and count pointers here, so the graph works
// on the record's cells directly.
void CZRKActiveGraph::SetMapBuffers(uint16_t* datamap, uint16_t* shadowmap, const int32_t* ncells,
                                    const uint16_t* bytespercell) {
    m_datamap = datamap;
    m_shadowmap = shadowmap;
    m_ncells = ncells;
    m_bytespercell = bytespercell;
}

namespace {

// The map's description of input axis `axis` as a graph axis source.
GraphAxisSource MapAxisSource(const CZRKData_Parameter& map, size_t axis) {
    // Each field comes from the map's per-axis array through AxisEntry at the same index `axis`,
    // so all fields describe the same input axis.
    GraphAxisSource source;
    source.displaymin = AxisEntry(map.axisdisplaymin, axis);
    source.displaymax = AxisEntry(map.axisdisplaymax, axis);
    source.displayres = AxisEntry(map.axisdisplayres, axis);
    source.displaypoints = AxisEntry(map.axisdisplaypoints, axis);
    source.title = AxisEntry(map.axistitle, axis);
    source.precision = AxisEntry(map.axisprecision, axis);
    source.scaleres = AxisEntry(map.axisscaleres, axis);
    return source;
}

bool IsInvertedDisplay(const CZRKData_Parameter& map) {
    // A missing bound counts as not inverted. Equal bounds are not inverted either: only max < min
    // is.
    return map.displaymin && map.displaymax && *map.displaymax < *map.displaymin;
}

// The map's value range as the depth source, smaller bound first.
GraphAxisSource DepthSource(const CZRKData_Parameter& map) {
    GraphAxisSource source;
    // Swaps the bounds when inverted so the depth source always runs from smaller to larger. For
    // example, displaymin 100 and displaymax 0 give a depth displaymin pointing at 0 and a
    // displaymax pointing at 100.
    const bool inverted = IsInvertedDisplay(map);
    source.displaymin = inverted ? map.displaymax : map.displaymin;
    source.displaymax = inverted ? map.displaymin : map.displaymax;
    source.displayres = map.displayres;
    source.displaypoints = map.displaypoints;
    source.title = map.title;
    source.precision = map.precision;
    return source;
}

// Stores *value into both limit sets; a limit whose host pointer is missing keeps its value.
void SetLimitPair(const float* value, float& current, float& fallback) {
    // A null value leaves both limits as they were, so a host without that entry keeps the earlier
    // or default limit.
    if (!value)
        return;
    current = *value;
    fallback = *value;
}

} // namespace

BindStatus CZRKActiveGraph::InitialiseGraph(CZRKData_Parameter* map, uint8_t& limitsPending,
                                            bool& invertedMap) {
    // Cleared before the record check, so a failed bind always reports a map that is not inverted.
    invertedMap = false;
    // Any status other than Bound is returned unchanged, and none of the graph's sources or
    // buffers are touched.
    if (const BindStatus status = CheckMapRecord(map); status != BindStatus::Bound)
        return status;

    // With ndimensions 3 the map has two input axes: the horizontal axis is axis 1 and the
    // vertical is axis 0. Otherwise axis 0 is horizontal and the vertical source is left empty.
    const bool twoAxes = *map->ndimensions == 3;
    SetMapParameter(map);
    SetMapBuffers(map->datamap, map->shadowmap, map->ncells, map->bytespercell);
    SetHorizontalSource(MapAxisSource(*map, twoAxes ? 1 : 0));
    SetVerticalSource(twoAxes ? MapAxisSource(*map, 0) : GraphAxisSource{});
    SetDepthSource(DepthSource(*map));
    invertedMap = IsInvertedDisplay(*map);

    // Limits are computed only while the host's flag is set. Clearing it means later binds leave
    // m_limits and m_defaultLimits as they stand.
    if (limitsPending) {
        ComputeLimits(*map);
        limitsPending = 0;
    }
    return BindStatus::Bound;
}

void CZRKActiveGraph::ComputeLimits(const CZRKData_Parameter& map) {
    // The horizontal axis is the map's axis 1 when it has two; the vertical limits need the
    // vertical axis fully described, as everything two-dimensional of the graph does.
    const size_t horizontalAxis = *map.ndimensions == 3 ? 1 : 0;
    const bool twoAxes = IsTwoDimensional();
    auto& current = m_limits;
    auto& fallback = m_defaultLimits;

    // A horizontal table in m_roles supplies the scale bounds in place of the map's own axis
    // entries.
    const auto* hTable = m_roles.horizontalTable;
    SetLimitPair(hTable ? hTable->scalemax : AxisEntry(map.axisscalemax, horizontalAxis),
                 current.horizontalMaximum, fallback.horizontalMaximum);
    SetLimitPair(hTable ? hTable->scalemin : AxisEntry(map.axisscalemin, horizontalAxis),
                 current.horizontalMinimum, fallback.horizontalMinimum);

    // Records whether the vertical limits were set in this pass, since they are skipped for a
    // one-axis graph.
    m_limitsTwoDimensional = twoAxes ? 1 : 0;
    if (twoAxes) {
        const auto* vTable = m_roles.verticalTable;
        SetLimitPair(vTable ? vTable->scalemax : AxisEntry(map.axisscalemax, 0),
                     current.verticalMaximum, fallback.verticalMaximum);
        SetLimitPair(vTable ? vTable->scalemin : AxisEntry(map.axisscalemin, 0),
                     current.verticalMinimum, fallback.verticalMinimum);
    }

    // Depth limits are ordered by value, not by which field held them. For example, displaymin 100
    // and displaymax 0 give depthMaximum 100 and depthMinimum 0. SetLimitPair reads the locals at
    // once, so passing their addresses is enough.
    if (map.displaymin && map.displaymax) {
        const float larger = std::max(*map.displaymin, *map.displaymax);
        const float smaller = std::min(*map.displaymin, *map.displaymax);
        SetLimitPair(&larger, current.depthMaximum, fallback.depthMaximum);
        SetLimitPair(&smaller, current.depthMinimum, fallback.depthMinimum);
    }
}

} // namespace zrk
