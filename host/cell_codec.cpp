/*
 * Converts between the engineering values the host reports and the raw bytes of a cell. ReadValue
 * and WriteValue join two steps: the byte layer (ReadRaw and WriteRaw, most significant byte
 * first) and the scaling layer (RawToValue and ValueToRaw). The scaling layer maps a raw value to
 * a 0..1 fraction of its range and then onto scaleMin..scaleMax. Signed cells pass through
 * ToggleSign on the way in both directions, so scaling only ever sees an ordered unsigned range.
 */
#include "cell_codec.h"

#include <algorithm>
#include <cmath>

namespace zrkhost {

namespace {

// Signed cells are handled in offset binary, where the raw order is the value order: the top
// bit inverted turns two's complement (-2^(n-1) .. 2^(n-1)-1) into 0 .. 2^n-1 and back.
uint64_t ToggleSign(const CellEncoding& encoding, uint64_t raw) {
    if (!encoding.isSigned)
        return raw;
    // For a 16-bit cell the mask is 0x8000, so a stored 0xFFFF (-1) becomes 0x7FFF, just below the
    // middle of 0..0xFFFF.
    return raw ^ (uint64_t(1) << (8 * encoding.bytes - 1));
}

} // namespace

// Builds the value one byte at a time, so bytes {0x12, 0x34} give 0x1234; more than 8 bytes would
// shift the first ones out.
uint64_t ReadRaw(const uint8_t* cell, uint16_t bytes) {
    uint64_t raw = 0;
    for (uint16_t i = 0; i < bytes; ++i)
        raw = raw << 8 | cell[i];
    return raw;
}

void WriteRaw(uint8_t* cell, uint16_t bytes, uint64_t raw) {
    // Fills the cell from its last byte backwards, taking the low 8 bits each time; bits above the
    // cell's width are dropped.
    for (int i = bytes - 1; i >= 0; --i, raw >>= 8)
        cell[i] = uint8_t(raw);
}

// Example: an unsigned 8-bit cell scaled 0..100 reads raw 128 as 128/255*100, about 50.2. A signed
// 8-bit cell reads raw 0x80 (-128) as scaleMin.
double RawToValue(const CellEncoding& encoding, uint64_t stored) {
    double fraction = double(ToggleSign(encoding, stored)) / double(encoding.RawMax());
    if (encoding.prescaled) { // always unsigned (see calibration_json.cpp)
        const double low = encoding.prescaleMin;
        const double high = encoding.prescaleMax;
        // A pre-scaled cell replaces the fraction with the stored value's place inside
        // prescaleMin..prescaleMax, with no sign toggle.
        fraction = (double(stored) - low) / (high - low);
        if (fraction < 0 || fraction > 1)
            return NAN;
    }
    return encoding.scaleMin + fraction * (double(encoding.scaleMax) - encoding.scaleMin);
}

uint64_t ValueToRaw(const CellEncoding& encoding, double value) {
    // Ordering the ends lets a scale that runs downwards (scaleMin above scaleMax) still clamp
    // correctly.
    const double low = std::min(encoding.scaleMin, encoding.scaleMax);
    const double high = std::max(encoding.scaleMin, encoding.scaleMax);
    // NaN would survive the clamp, so it is pinned to the lower end first.
    if (std::isnan(value))
        value = low;
    value = std::clamp(value, low, high);
    const double fraction =
        (value - encoding.scaleMin) / (double(encoding.scaleMax) - encoding.scaleMin);
    if (encoding.prescaled) {
        const double raw =
            encoding.prescaleMin + fraction * (double(encoding.prescaleMax) - encoding.prescaleMin);
        return uint64_t(std::floor(raw + 0.5));
    }
    // Example: a value of 50 on an 8-bit 0..100 scale gives fraction 0.5, and floor(127.5 + 0.5) =
    // 128.
    return ToggleSign(encoding, uint64_t(std::floor(fraction * double(encoding.RawMax()) + 0.5)));
}

double ReadValue(const uint8_t* cell, const CellEncoding& encoding) {
    return RawToValue(encoding, ReadRaw(cell, encoding.bytes));
}

void WriteValue(uint8_t* cell, const CellEncoding& encoding, double value) {
    WriteRaw(cell, encoding.bytes, ValueToRaw(encoding, value));
}

} // namespace zrkhost
