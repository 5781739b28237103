/*
 * Reads one axis's break-points from host memory on demand, with nothing cached. Count and Value
 * are the base that everything else is built on. VisibleRange finds which indices fall inside the
 * viewing limits in one of two ways: by scanning the table's cells, or by arithmetic on evenly
 * spaced break-points.
 */
#include "graph_axis.h"

#include "model/zrk_data_parameter.h"

#include <cmath>

namespace zrk {

uint32_t GraphAxis::Count() const {
    // displaypoints is signed, so a zero or negative count maps to 0 here; converting it straight
    // to uint32_t would give a huge count instead.
    if (!m_source.displaypoints || *m_source.displaypoints <= 0)
        return 0;
    return uint32_t(*m_source.displaypoints);
}

std::optional<float> GraphAxis::Value(uint32_t i) const {
    if (TableInUse()) {
        float value = 0.0f;
        // Count is checked first, so the table is never asked for a cell beyond the described
        // break-points.
        if (i >= Count() || !m_table->GetCellValue(i, value))
            return std::nullopt;
        return value;
    }
    if (!m_source.displaymin || !m_source.scaleres)
        return std::nullopt;
    return *m_source.displaymin + float(i) * *m_source.scaleres;
}

std::optional<IndexRange> GraphAxis::VisibleRange(UpperEnd upperEnd) const {
    const uint32_t count = Count();
    if (count == 0)
        return std::nullopt;
    if (TableInUse())
        return TableRange(count, upperEnd);
    return SpacedRange(count);
}

std::optional<IndexRange> GraphAxis::TableRange(uint32_t count, UpperEnd upperEnd) const {
    // These defaults hold when no cell qualifies. Example: cells 10, 20, 30, 40 with limits 15..30
    // give first 1, and last 2 with AtOrBelow or 1 with StrictlyBelow.
    IndexRange range{0, count - 1};
    for (uint32_t i = 0; i < count; ++i) {
        const auto value = Value(i);
        if (value && *value >= m_minimum) {
            range.first = i;
            break;
        }
    }
    // `i-- > 0` visits count - 1 down to 0 without the unsigned index wrapping.
    for (uint32_t i = count; i-- > 0;) {
        const auto value = Value(i);
        if (!value)
            continue;
        const bool below =
            upperEnd == UpperEnd::AtOrBelow ? *value <= m_maximum : *value < m_maximum;
        if (below) {
            range.last = i;
            break;
        }
    }
    return range;
}

namespace {

// trunc((limit - displaymin) / scaleres) as the index it names. A negative index wraps, as an
// unsigned 32-bit value, far above the last break-point and so becomes the last one, like any
// index beyond it. Nothing when the quotient is not a finite number.
std::optional<uint32_t> SpacedIndex(float limit, float displaymin, float scaleres, uint32_t count) {
    const float quotient = (limit - displaymin) / scaleres;
    if (!std::isfinite(quotient))
        return std::nullopt;
    const double index = std::trunc(double(quotient));
    // count - 1 cannot wrap, because VisibleRange returns before this when count is 0. Example:
    // displaymin 0, scaleres 10, count 5; limit 27 gives 2, limit 55 gives 5 and becomes 4, and
    // limit -3 truncates to -0, which is not below 0.0, so it gives 0.
    if (index < 0.0 || index > double(count - 1))
        return count - 1;
    return uint32_t(index);
}

} // namespace

std::optional<IndexRange> GraphAxis::SpacedRange(uint32_t count) const {
    if (!m_source.displaymin || !m_source.scaleres || *m_source.scaleres == 0.0f)
        return std::nullopt;
    const auto first = SpacedIndex(m_minimum, *m_source.displaymin, *m_source.scaleres, count);
    const auto last = SpacedIndex(m_maximum, *m_source.displaymin, *m_source.scaleres, count);
    if (!first || !last)
        return std::nullopt;
    return IndexRange{*first, *last};
}

std::optional<uint16_t> GraphAxis::LabelPrecision() const {
    const uint16_t* precision = TableInUse() ? m_table->precision : m_source.precision;
    if (!precision)
        return std::nullopt;
    return *precision;
}

} // namespace zrk
