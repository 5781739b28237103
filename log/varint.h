// LEB128 varints for the log folder's compact stores: seven bits a byte, least significant
// first, the high bit set on every byte but the last. A 64-bit value takes at most ten bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zrk::varint {

constexpr size_t kMaxBytes = 10;

inline char* Put(char* out, uint64_t value) {
    while (value >= 0x80) {
        *out++ = char(uint8_t(value) | 0x80);
        value >>= 7;
    }
    *out++ = char(value);
    return out;
}

inline const char* Get(const char* in, uint64_t& value) {
    value = 0;
    for (unsigned shift = 0;; shift += 7) {
        uint8_t byte = uint8_t(*in++);
        value |= uint64_t(byte & 0x7F) << shift;
        if (byte < 0x80)
            return in;
    }
}

} // namespace zrk::varint
