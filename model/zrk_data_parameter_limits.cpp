// Raw limits (clipped raw writes, raw nudges, maximum and minimum) and the raw steps that
// the nudge keys use. Clipped writes take the stored form; nudges add in the linear form.
#include "model/raw_arithmetic.h"
#include "model/zrk_data_parameter.h"

#include <algorithm>
#include <cmath>

namespace zrk {

namespace {

// Raw counts between the pre-scale limits, as a signed 64-bit difference.
int64_t PreScaleSpan(uint32_t bottom, uint32_t top) {
    return int64_t(top) - int64_t(bottom);
}

// A raw value for a signed cell of `width` bytes (below 8) is either its stored bits, 0..M, or
// a negative number down to -2^(n-1) (a sign-extended entry such as decimal text gives); both
// keep their low n bits. Anything else is held at the cell's own limits: the stored form of
// -2^(n-1) below, of 2^(n-1) - 1 above. Returns whether the value was clipped.
bool ClipSignedRaw(int width, RawValue& raw) {
    const RawValue signBit = RawValue(1) << (8 * width - 1);
    const int64_t number = int64_t(raw);
    if (number < -int64_t(signBit)) {
        raw = signBit;
        return true;
    }
    if (number >= 0 && raw > (signBit << 1) - 1) {
        raw = signBit - 1;
        return true;
    }
    raw &= (signBit << 1) - 1;
    return false;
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
    } else if (IsSignedCell() && width < 8) {
        changed = ClipSignedRaw(width, clipped);
    } else if (clipped > FullRangeMax(width)) {
        clipped = FullRangeMax(width);
        changed = true;
    }
    if (write)
        WriteRawCell(index, clipped);
    return !changed;
}

// The step is added in the form in which the scale is linear, as the value conversions read
// it: the count between the pre-scale limits for a pre-scaled cell, the full-range (offset
// binary) form otherwise. Adding to a signed cell's stored two's-complement bits would carry
// +127 + 1 over to -128 without a clip. The result is held at the limits of that form, in
// either order of the pre-scale limits, and stored back in the cell's own form.
bool CZRKData_Parameter::AddToCellRaw(CellIndex index, int64_t delta, bool write) {
    const int width = CellWidth();
    if (!datamap || !prescale || width == 0)
        return true;
    RawValue stored = 0;
    if (!ReadWord(datamap, index, stored))
        return true;
    RawValue bottom = 0;
    RawValue top = FullRangeMax(width);
    // Flipping the sign bit of an n-bit value is ToggleSignBit: stored <-> full-range form.
    // A cell without sign information counts as unsigned.
    RawValue signFlip = IsSignedCell() ? RawValue(1) << (8 * width - 1) : 0;
    if (HasUsablePreScaleRange()) {
        bottom = std::min(*prescalemin, *prescalemax);
        top = std::max(*prescalemin, *prescalemax);
        signFlip = 0;
    }
    // Unsigned 64-bit arithmetic; a sum beyond it lies beyond the limit in its direction. A
    // pre-scaled count may start outside its limits: a step that ends there still clips.
    const RawValue linear = stored ^ signFlip;
    RawValue result = 0;
    bool clipped = false;
    if (delta >= 0) {
        if (__builtin_add_overflow(linear, RawValue(delta), &result) || result > top) {
            result = top;
            clipped = true;
        } else if (result < bottom) {
            result = bottom;
            clipped = true;
        }
    } else {
        const RawValue down = RawValue(0) - RawValue(delta); // |delta|, also for INT64_MIN
        if (__builtin_sub_overflow(linear, down, &result) || result < bottom) {
            result = bottom;
            clipped = true;
        } else if (result > top) {
            result = top;
            clipped = true;
        }
    }
    result ^= signFlip;
    if (write)
        WriteWord(datamap, index, result);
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
