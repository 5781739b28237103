// CZRKUndoBlock: a saved rectangle of cells, their raw values and flag words, x-major with the
// row varying fastest (the order of the block reads and writes). The sheet keeps at most one.
#pragma once

#include <cstdint>
#include <vector>

namespace zrk {

class CZRKUndoBlock {
public:
    virtual ~CZRKUndoBlock() = default;

    // Frees any arrays held and allocates width × height zeroed entries for the rectangle
    // (both ends included). An inverted rectangle is refused: the block is left cleared and
    // the result is false.
    bool SetRectangle(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2);
    // Frees the arrays and zeroes every number.
    void Clear();

    uint32_t x1 = 0;
    uint32_t y1 = 0;
    uint32_t x2 = 0;
    uint32_t y2 = 0;
    std::vector<uint64_t> values; // raw cell values (stored form)
    std::vector<uint64_t> flags;  // flag words
    uint32_t width = 0;
    uint32_t height = 0;
};

} // namespace zrk
