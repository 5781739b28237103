// The live operating point: the site values read through the codec, placed on the grid.
#include "zrk_spread_sheet.h"

#include "live_point.h"
#include "model/zrk_data_parameter.h"

#include <optional>

namespace zrk {

namespace {

// The value of a scalar site parameter (its single cell), or none when it cannot be read.
std::optional<float> SiteValue(const CZRKData_Parameter* site) {
    float value = 0.0f;
    if (!site || !site->GetCellValue(0, value))
        return std::nullopt;
    return value;
}

// An unreadable site, or an axis without its display range, puts the live point on line 0.
float PositionAlong(const CZRKData_Parameter* site, const SheetAxis& axis, uint32_t count) {
    std::optional<float> value = SiteValue(site);
    if (!value || !axis.displayMin || !axis.displayMax)
        return 0.0f;
    return LivePositionFromSite(*value, *axis.displayMin, *axis.displayMax, count);
}

} // namespace

float CZRKSpreadSheet::LiveColumnPosition() const {
    return PositionAlong(m_roles.horizontalSite, m_columnAxis, ColumnCount());
}

float CZRKSpreadSheet::LiveRowPosition() const {
    if (!m_map2D)
        return 0.0f;
    return PositionAlong(m_roles.verticalSite, m_rowAxis, RowCount());
}

} // namespace zrk
