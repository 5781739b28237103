#include "model/zrk_data_parameter.h"

#include <algorithm>

namespace zrk {

void CZRKData_Parameter::AllocateAxisArrays(int32_t axes) {
    const size_t withSpare = axes < 0 ? 0 : size_t(axes) + 1;
    const size_t perAxis = axes < 0 ? 0 : size_t(axes);
    // assign() replaces the old arrays with fresh null entries.
    axispclass.assign(withSpare, nullptr);
    axistitle.assign(withSpare, nullptr);
    axislegend.assign(withSpare, nullptr);
    axisunits.assign(withSpare, nullptr);
    axisprecision.assign(withSpare, nullptr);
    axisscalemin.assign(withSpare, nullptr);
    axisscalemax.assign(withSpare, nullptr);
    axisscaleres.assign(withSpare, nullptr);
    axisscalepoints.assign(withSpare, nullptr);
    axisdisplaymin.assign(withSpare, nullptr);
    axisdisplaymax.assign(withSpare, nullptr);
    axisdisplayres.assign(withSpare, nullptr);
    axisdisplaypoints.assign(withSpare, nullptr);
    axisnstrings.assign(perAxis, nullptr);
    axisstringlist.assign(perAxis, nullptr);
    axismasklist.assign(perAxis, nullptr);
    axiscomparelist.assign(perAxis, nullptr);
    axiscolourcodes.assign(perAxis, nullptr);
    axisusecolours.assign(perAxis, nullptr);
}

bool CZRKData_Parameter::GetMapCounts(int64_t& nx, int64_t& ny) const {
    if (!ndimensions)
        return false;
    if (!IsTwoDimensional()) {
        const int32_t* count = AxisPoints(0);
        if (!count)
            return false;
        nx = std::max<int64_t>(0, *count);
        ny = 1;
        return true;
    }
    const int32_t* rows = AxisPoints(0);
    const int32_t* columns = AxisPoints(1);
    if (!rows || !columns)
        return false;
    nx = std::max<int64_t>(0, *columns);
    ny = std::max<int64_t>(0, *rows);
    return true;
}

bool CZRKData_Parameter::ClampToMap(uint32_t x0, uint32_t y0, uint32_t& x1, uint32_t& y1) const {
    int64_t nx = 0;
    int64_t ny = 0;
    if (!GetMapCounts(nx, ny) || x0 > x1 || y0 > y1 || x0 >= nx || y0 >= ny)
        return false;
    // Cell x * ny + y exists below `end`: ncells when set, and never beyond the 32-bit index.
    int64_t end = int64_t(UINT32_MAX) + 1;
    if (ncells)
        end = std::min<int64_t>(end, *ncells);
    const int64_t first = int64_t(x0) * ny + y0;
    if (first >= end)
        return false;
    // Indexes grow with x and with y: a column whose first cell lies at or beyond the end has
    // no cell in the buffer, nor has any later column; a row beyond the end in column x0 is
    // beyond it in every later column too.
    const int64_t lastX = std::min({int64_t(x1), nx - 1, int64_t(x0) + (end - 1 - first) / ny});
    const int64_t lastY = std::min({int64_t(y1), ny - 1, int64_t(y0) + (end - 1 - first)});
    x1 = uint32_t(lastX);
    y1 = uint32_t(lastY);
    return true;
}

} // namespace zrk
