// The value types the whole system uses to address and carry cells of a host map.
#pragma once

#include <cstdint>

namespace zrk {

// Linear index of a cell: x * ny + y in a two-dimensional map (x along axis 1, y along axis 0,
// ny the point count of axis 0), x in a one-dimensional one.
using CellIndex = uint32_t;

// A cell's bits. Only the low 8 * bytespercell bits are stored. "Stored form" is the bits as
// they lie in host memory (two's complement for signed cells); "full-range form" runs from 0
// to 2^n - 1 and grows with the engineering value (offset binary for signed cells).
using RawValue = uint64_t;

// Bits of a cell's flag word (shadowmap). A cell whose flag word is non-zero is an anchor for
// interpolation.
namespace CellFlag {
constexpr RawValue Tagged = 0x01;
constexpr RawValue Interpolated = 0x02;
constexpr RawValue LogHit = 0x04;
constexpr RawValue Mapped = 0x08;
constexpr RawValue BreakPointChanged = 0x10;
constexpr RawValue MappingHit = 0x20;
constexpr RawValue HostMark40 = 0x40; // set only by the host
constexpr RawValue HostMark80 = 0x80; // set only by the host
} // namespace CellFlag

// Format codes of a value's text (`deformat` and the format argument of the text operations).
// Every code not listed formats as Scaled.
namespace ValueFormat {
constexpr uint16_t Scaled = 0;
constexpr uint16_t StringList = 1;
constexpr uint16_t RawDecimal = 2;
constexpr uint16_t RawHex = 3;
constexpr uint16_t RawBinary = 4;
} // namespace ValueFormat

} // namespace zrk
