// The cell the cursor follows while mapping: the live point's position on one axis rounded to
// the nearest cell.
#pragma once

#include <cstdint>

namespace zrk {

// The position truncated towards zero, plus one when the fraction left is at least a half
// (halves round up, 5.5 gives 6), held to the cells 0..count-1. A position that is not a
// number gives cell 0, as does an empty axis; positions beyond either end give the end cell.
uint32_t NearestSiteCell(float position, uint32_t count);

} // namespace zrk
