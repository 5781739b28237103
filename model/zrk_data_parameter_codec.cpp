// Raw cell access, sign and pre-scaling, and the conversions between a raw value and an
// engineering value. Single-precision rounding points are marked by a store into a float;
// everything between them is evaluated in double.
#include "model/raw_arithmetic.h"
#include "model/zrk_data_parameter.h"

#include <algorithm>
#include <cmath>

namespace zrk {

namespace {

// A value that RawToValue can turn into an engineering value: 0..M, and non-negative when
// read as a signed 64-bit number (the view the conversion divides).
bool IsFullRange(RawValue value, RawValue fullRangeMax) {
    return int64_t(value) >= 0 && value <= fullRangeMax;
}

} // namespace

bool CZRKData_Parameter::ReadRawCell(CellIndex index, RawValue& raw) const {
    return ReadWord(datamap, index, raw);
}

bool CZRKData_Parameter::WriteRawCell(CellIndex index, RawValue raw) {
    return WriteWord(datamap, index, raw);
}

bool CZRKData_Parameter::ReadShadowCell(CellIndex index, RawValue& flags) const {
    return ReadWord(shadowmap, index, flags);
}

bool CZRKData_Parameter::WriteShadowCell(CellIndex index, RawValue flags) {
    return WriteWord(shadowmap, index, flags);
}

bool CZRKData_Parameter::ToggleSignBit(RawValue& raw) const {
    const int width = CellWidth();
    if (!psigned || width == 0)
        return false;
    if (*psigned == 0)
        return true;
    const RawValue signBit = RawValue(1) << (8 * width - 1);
    raw = (raw & signBit) ? (raw & (signBit - 1)) : (raw | signBit);
    return true;
}

bool CZRKData_Parameter::ApplyPreScale(RawValue& raw) const {
    const int width = CellWidth();
    if (!prescale || !prescalemin || !prescalemax || width == 0)
        return false;
    if (*prescale == 0)
        return true;
    // The limits are 32-bit, so cells of up to four bytes use the low 32 bits of the value.
    // Wider cells keep their whole value: bits above 32 then put it outside the range
    // instead of being dropped.
    const RawValue counts = width <= 4 ? (raw & 0xFFFFFFFFu) : raw;
    const float bottom = float(*prescalemin);
    const double range = double(*prescalemax) - double(bottom);
    // A range of zero width has no full-range equivalent; the value conversion rejects it.
    if (range == 0) {
        raw = raw::kOutsideFullRange;
        return true;
    }
    const float fraction = float((double(counts) - double(bottom)) / range);
    raw = raw::TruncateToRaw(double(fraction) * double(FullRangeMax(width)));
    return true;
}

bool CZRKData_Parameter::RawToValue(RawValue fullRange, float& value) const {
    const int width = CellWidth();
    if (!scalemin || !scalemax || width == 0)
        return false;
    const float fraction = float(double(int64_t(fullRange)) / double(FullRangeMax(width)));
    if (fraction < 0.0f || fraction > 1.0f)
        return false;
    const double span = double(*scalemax) - double(*scalemin);
    value = float(span * double(fraction) + double(*scalemin));
    return true;
}

// Read order: pre-scale, then sign. A pre-scaled result outside 0..M (a raw value outside
// the pre-scaled range) is refused before the sign step, which would otherwise fold it back
// into range for a signed cell.
CZRKData_Parameter::ValueStep CZRKData_Parameter::StoredToValue(RawValue stored,
                                                                float& value) const {
    RawValue fullRange = stored;
    if (!ApplyPreScale(fullRange))
        return ValueStep::PreScaleFailed;
    if (*prescale != 0 && !IsFullRange(fullRange, FullRangeMax(CellWidth())))
        return ValueStep::OutOfScale;
    if (!ToggleSignBit(fullRange))
        return ValueStep::SignFailed;
    if (!RawToValue(fullRange, value))
        return ValueStep::OutOfScale;
    return ValueStep::Ok;
}

bool CZRKData_Parameter::GetCellValue(CellIndex index, float& value) const {
    if (!datamap || !psigned || CellWidth() == 0)
        return false;
    RawValue stored = 0;
    if (!ReadRawCell(index, stored))
        return false;
    return StoredToValue(stored, value) == ValueStep::Ok;
}

bool CZRKData_Parameter::EncodeValue(float value, RawValue& raw, bool& notClipped) const {
    notClipped = true;
    const int width = CellWidth();
    if (!scalemin || !scalemax || !scalepoints || !prescale || !psigned || width == 0)
        return false;
    const float bottom = *scalemin;
    const float top = *scalemax;
    // A scale of zero width, or one whose limits are not finite, maps no value to a count.
    if (bottom == top || !std::isfinite(bottom) || !std::isfinite(top))
        return false;
    // NaN lies in no range: nothing is written and the value is reported as out of range.
    if (std::isnan(value)) {
        notClipped = false;
        return false;
    }
    const float low = std::min(bottom, top);
    const float high = std::max(bottom, top);
    if (value < low) {
        value = low;
        notClipped = false;
    } else if (value > high) {
        value = high;
        notClipped = false;
    }
    const RawValue fullRangeMax = FullRangeMax(width);
    const float fraction = float((double(value) - double(bottom)) / (double(top) - double(bottom)));
    double counts = double(fullRangeMax) * double(fraction);
    RawValue limit = fullRangeMax;
    if (HasUsablePreScaleRange()) {
        const float rangeBottom = float(*prescalemin);
        counts = (double(*prescalemax) - double(rangeBottom)) * double(fraction) + rangeBottom;
        limit = std::max<RawValue>(*prescalemin, *prescalemax);
    }
    const float rounded = float(counts);
    RawValue result = raw::RoundHalfUp(rounded, limit);
    ToggleSignBit(result);
    raw = result;
    return true;
}

bool CZRKData_Parameter::SetCellValue(CellIndex index, float value, bool write) {
    RawValue raw = 0;
    bool notClipped = true;
    if (!EncodeValue(value, raw, notClipped))
        return notClipped;
    if (write)
        WriteRawCell(index, raw);
    return notClipped;
}

bool CZRKData_Parameter::ValueToRaw(float value, RawValue& raw) const {
    bool notClipped = true;
    EncodeValue(value, raw, notClipped);
    return notClipped;
}

} // namespace zrk
