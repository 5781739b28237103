// Raw limits (clipped raw writes, raw nudges, maximum and minimum) and the raw steps that
// the nudge keys use. Raw operations act on the stored form, without a sign toggle.
#include "model/raw_arithmetic.h"
#include "model/zrk_data_parameter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zrk {

namespace {

// Raw counts between the pre-scale limits, as a signed 64-bit difference.
int64_t PreScaleSpan(uint32_t bottom, uint32_t top) {
    return int64_t(top) - int64_t(bottom);
}

} // namespace

bool CZRKData_Parameter::SetCellRawClipped(CellIndex index, RawValue raw, bool write) {
    const int width = CellWidth();
    if (!prescale || width == 0)
        return false;
    RawValue clipped = raw;
    // Any clip counts, even one that the next undoes: with inverted limits a raw value equal
    // to the bottom limit is first clipped to the top and then back to the bottom.
    bool changed = false;
    if (HasUsablePreScaleRange()) {
        // Top first, then bottom: with inverted limits the bottom wins.
        if (clipped > *prescalemax) {
            clipped = *prescalemax;
            changed = true;
        }
        if (clipped < *prescalemin) {
            clipped = *prescalemin;
            changed = true;
        }
    } else if (clipped > FullRangeMax(width)) {
        clipped = FullRangeMax(width);
        changed = true;
    }
    if (write)
        WriteRawCell(index, clipped);
    return !changed;
}

bool CZRKData_Parameter::AddToCellRaw(CellIndex index, int64_t delta, bool write) {
    const int width = CellWidth();
    if (!datamap || !prescale || width == 0)
        return true;
    RawValue current = 0;
    if (!ReadRawCell(index, current))
        return true;
    // The sum is signed 64-bit; one beyond that range is held at its limit and counts as
    // clipped.
    int64_t sum = 0;
    bool clipped = __builtin_add_overflow(int64_t(current), delta, &sum);
    if (clipped)
        sum = delta < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    if (sum < 0) {
        sum = 0;
        clipped = true;
    }
    if (HasUsablePreScaleRange()) {
        if (sum < int64_t(*prescalemin)) {
            sum = *prescalemin;
            clipped = true;
        }
        if (sum > int64_t(*prescalemax)) {
            sum = *prescalemax;
            clipped = true;
        }
    } else if (RawValue(sum) > FullRangeMax(width)) {
        sum = int64_t(FullRangeMax(width)); // width below 8 here: M fits
        clipped = true;
    }
    if (write)
        WriteRawCell(index, RawValue(sum));
    return !clipped;
}

bool CZRKData_Parameter::SetCellToMaximum(CellIndex index, bool write) {
    const int width = CellWidth();
    if (!prescale || !datamap || width == 0)
        return true;
    RawValue raw = FullRangeMax(width);
    if (*prescale != 0 && prescalemax)
        raw = *prescalemax;
    else
        ToggleSignBit(raw);
    if (write)
        WriteRawCell(index, raw);
    return true;
}

bool CZRKData_Parameter::SetCellToMinimum(CellIndex index, bool write) {
    const int width = CellWidth();
    if (!prescale || !datamap || width == 0)
        return true;
    RawValue raw = 0;
    if (*prescale != 0 && prescalemin)
        raw = *prescalemin;
    else
        ToggleSignBit(raw);
    if (write)
        WriteRawCell(index, raw);
    return true;
}

bool CZRKData_Parameter::PercentToRawStep(float percent, int64_t& delta) const {
    delta = 0;
    const int width = CellWidth();
    if (!prescale || !prescalemin || !prescalemax || !scalemin || !scalemax || width == 0)
        return false;
    // A percentage that is not a number gives no step.
    if (!std::isfinite(percent))
        return false;
    const double span = *prescale != 0 ? double(PreScaleSpan(*prescalemin, *prescalemax))
                                       : double(FullRangeMax(width));
    delta = raw::SaturatingTruncate(span * (double(percent) / 100.0));
    return true;
}

bool CZRKData_Parameter::DecimalStepToRaw(int32_t digit, int64_t& delta) const {
    delta = 0;
    const int width = CellWidth();
    if (!precision || !scalemin || !scalemax || !prescale || width == 0)
        return false;
    // 10^(digit - precision), rounded after every step. The loops stop once the value has
    // reached 0 or infinity, where further steps cannot change it.
    float step = 1.0f;
    for (uint32_t i = 0; i < *precision && step != 0.0f; ++i)
        step = float(double(step) / 10.0);
    for (int32_t i = 0; i < digit && step != 0.0f && std::isfinite(step); ++i)
        step = float(double(step) * 10.0);
    if (step == 0.0f)
        return false;
    float steps = float((double(*scalemax) - double(*scalemin)) / double(step));
    if (steps < 0.0f)
        steps = -steps;
    // Zero steps give no raw step, nor does a scale whose width is not a number (two infinite
    // limits). An infinite count of steps is a step of 0 raw counts.
    if (steps == 0.0f || std::isnan(steps))
        return false;
    const double span = HasUsablePreScaleRange() ? double(PreScaleSpan(*prescalemin, *prescalemax))
                                                 : double(FullRangeMax(width));
    delta = raw::SaturatingTruncate(span / double(steps));
    return true;
}

} // namespace zrk
