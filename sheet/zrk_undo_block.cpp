/*
 * Sizes the one saved rectangle of the undo block, ends included, and zero-fills its value and
 * flag arrays; Clear empties it again.
 */
#include "zrk_undo_block.h"

#include <cstddef>

namespace zrk {

bool CZRKUndoBlock::SetRectangle(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) {
    Clear();
    if (left > right || top > bottom)
        return false;
    x1 = left;
    y1 = top;
    x2 = right;
    y2 = bottom;
    // Both ends count: left 2 and right 4 give width 3.
    width = right - left + 1;
    height = bottom - top + 1;
    std::size_t entries = std::size_t(width) * height;
    values.assign(entries, 0);
    flags.assign(entries, 0);
    return true;
}

void CZRKUndoBlock::Clear() {
    x1 = y1 = x2 = y2 = 0;
    width = height = 0;
    values = {};
    flags = {};
}

} // namespace zrk
