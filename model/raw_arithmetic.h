// Conversions between doubles and raw counts with a defined result for every input, so that
// no value a host or a user supplies can reach an undefined float-to-integer conversion.
#pragma once

#include "model/zrk_cell_types.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zrk::raw {

constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

// A value outside 0..M in every view (negative as a signed number): what a pre-scaled value
// with no defined full-range equivalent becomes, so that the value conversion rejects it.
constexpr RawValue kOutsideFullRange = RawValue(1) << 63;

// Truncates towards zero to a 64-bit two's-complement value. Results from 2^63 up to 2^64
// keep their unsigned bits (they read as negative when viewed signed); NaN and magnitudes
// beyond the 64-bit range give kOutsideFullRange.
inline RawValue TruncateToRaw(double value) {
    if (!(value > -kTwoTo63) || !(value < kTwoTo64))
        return kOutsideFullRange;
    if (value >= kTwoTo63)
        return RawValue(value);
    return RawValue(int64_t(value));
}

// Truncates towards zero, holding NaN at 0 and out-of-range magnitudes at the int64 limits.
inline int64_t SaturatingTruncate(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= kTwoTo63)
        return std::numeric_limits<int64_t>::max();
    if (value <= -kTwoTo63)
        return std::numeric_limits<int64_t>::min();
    return int64_t(value);
}

// A non-negative single-precision count rounded to an integer, halves up, and held at `limit`.
// The hold matters where the float rounding has carried the count past the top of its range:
// float(2^32 - 1) is 2^32, which a four-byte cell would store as 0.
inline RawValue RoundHalfUp(float count, RawValue limit) {
    const double value = count;
    if (!(value > 0))
        return 0;
    if (value >= kTwoTo64)
        return limit;
    RawValue whole = RawValue(value);
    if (value - double(whole) >= 0.5)
        ++whole;
    return std::min(whole, limit);
}

} // namespace zrk::raw
