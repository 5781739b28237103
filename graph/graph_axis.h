// GraphAxis: one input axis of the graph as a paint or a hover sees it: its host description,
// its break-point table (when the axis is shown through it), and the viewing limits in force.
// Values come from host memory at every call.
#pragma once

#include "graph_axis_source.h"
#include "graph_index_range.h"

#include <cstdint>
#include <optional>

namespace zrk {

class CZRKData_Parameter;

// How the upper end of a visible range is found through a break-point table: the along-line
// axis keeps break-points strictly below the maximum, the line axis also one equal to it.
enum class UpperEnd { StrictlyBelow, AtOrBelow };

class GraphAxis {
public:
    GraphAxis() = default;
    // `indexed` is the axis's "show as indexed" flag: with it, and with a table, the
    // break-point values are the table's cells.
    GraphAxis(const GraphAxisSource& source, const CZRKData_Parameter* table, bool indexed,
              float minimum, float maximum)
        : m_source(source), m_table(table), m_indexed(indexed), m_minimum(minimum),
          m_maximum(maximum) {}

    const GraphAxisSource& Source() const { return m_source; }
    const CZRKData_Parameter* Table() const { return m_table; }
    bool TableInUse() const { return m_indexed && m_table; }
    float Minimum() const { return m_minimum; }
    float Maximum() const { return m_maximum; }

    // Break-point count; 0 when not described or not positive.
    uint32_t Count() const;

    // The value of break-point i: the table's cell i when the table is in use, else
    // displaymin + i × scaleres. Nothing when the pointers it needs are missing, when a table
    // cell cannot be read, or for a table index beyond the count.
    std::optional<float> Value(uint32_t i) const;

    // The break-points inside the viewing limits. Nothing for an axis without break-points, or
    // without a table and with a missing or zero scaleres (the range would divide by it).
    // Without a table each end is trunc((limit - displaymin) / scaleres) and becomes n - 1
    // when negative or above n - 1, so first may come out above last.
    std::optional<IndexRange> VisibleRange(UpperEnd upperEnd) const;

    // Decimals of the axis's labels: the table's precision when the table is in use, else the
    // source's. Nothing when that pointer is missing.
    std::optional<uint16_t> LabelPrecision() const;

private:
    std::optional<IndexRange> TableRange(uint32_t count, UpperEnd upperEnd) const;
    std::optional<IndexRange> SpacedRange(uint32_t count) const;

    GraphAxisSource m_source;
    const CZRKData_Parameter* m_table = nullptr;
    bool m_indexed = false;
    float m_minimum = 0.0f;
    float m_maximum = 0.0f;
};

} // namespace zrk
