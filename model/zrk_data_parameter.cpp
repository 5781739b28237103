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

bool CZRKData_Parameter::GetBlockStride(int64_t& stride) const {
    if (!ndimensions)
        return false;
    if (!IsTwoDimensional()) {
        stride = 1;
        return true;
    }
    const int32_t* rows = AxisPoints(0);
    if (!rows)
        return false;
    stride = *rows;
    return true;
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

} // namespace zrk
