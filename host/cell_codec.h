// The host's own reading and writing of cells, for the values the host itself produces or
// reports (site values, live values, logged map values). Edits of the maps are the control's:
// the host never writes a map cell itself.
//
// Cells are most significant byte first; signed cells are two's complement. Values scale
// linearly from scaleMin at the bottom of the raw range (or prescaleMin) to scaleMax at its top.
#pragma once

#include "calibration.h"

#include <cstdint>

namespace zrkhost {

uint64_t ReadRaw(const uint8_t* cell, uint16_t bytes);
void WriteRaw(uint8_t* cell, uint16_t bytes, uint64_t raw);

// The engineering value of a stored raw value; NaN when it lies outside a pre-scaled range.
double RawToValue(const CellEncoding& encoding, uint64_t stored);

// The stored raw value nearest to `value`, clipped to the scale's range (halves round up).
uint64_t ValueToRaw(const CellEncoding& encoding, double value);

// A cell's value, and writing one (clipped and rounded as ValueToRaw).
double ReadValue(const uint8_t* cell, const CellEncoding& encoding);
void WriteValue(uint8_t* cell, const CellEncoding& encoding, double value);

} // namespace zrkhost
