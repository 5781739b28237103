// Rectangles of raw values and flag words, clearing the flag words, and blending two blocks of
// raw values. Rectangles are walked column by column with a running index.
#include "model/zrk_data_parameter.h"

#include <algorithm>

namespace zrk {

// Calls visit(cellIndex, blockEntry) for every cell of the rectangle that lies in the map,
// x-major, y fastest. When the rectangle reaches beyond the map (nx, ny or ncells), clear(entries)
// is called first for the rectangle's whole share of the block, since some entries will not be
// visited. Fails without visiting when the map's counts are unknown or the block is too small.
template <typename Visit, typename Clear>
bool CZRKData_Parameter::VisitRectangle(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                        size_t blockSize, Visit visit, Clear clear) const {
    int64_t nx = 0;
    int64_t ny = 0;
    if (!GetMapCounts(nx, ny))
        return false;
    // An inverted rectangle touches no cell (not even a column of none).
    if (x0 > x1 || y0 > y1)
        return true;
    const uint64_t columns = uint64_t(x1) - x0 + 1;
    const uint64_t rows = uint64_t(y1) - y0 + 1;
    if (columns > blockSize / rows)
        return false;
    uint32_t lastX = x1;
    uint32_t lastY = y1;
    const bool anyCell = ClampToMap(x0, y0, lastX, lastY);
    if (!anyCell || lastX != x1 || lastY != y1)
        clear(size_t(columns * rows));
    if (!anyCell)
        return true;
    // Indexes stay below 2^62: x < nx and y < ny, both below 2^31.
    int64_t columnStart = int64_t(x0) * ny + int64_t(y0);
    size_t columnEntry = 0;
    for (uint64_t x = x0; x <= lastX; ++x, columnStart += ny, columnEntry += size_t(rows)) {
        int64_t index = columnStart;
        size_t entry = columnEntry;
        for (uint64_t y = y0; y <= lastY; ++y, ++index, ++entry)
            visit(index, entry);
    }
    return true;
}

// Cells outside the map, or beyond the host's buffers (see IsAddressable), read as 0 and are
// not written.
bool CZRKData_Parameter::ReadBlock(const uint16_t* base, uint32_t x0, uint32_t y0, uint32_t x1,
                                   uint32_t y1, std::span<RawValue> block) const {
    return VisitRectangle(
        x0, y0, x1, y1, block.size(),
        [&](int64_t index, size_t entry) {
            RawValue raw = 0;
            ReadWord(base, index, raw);
            block[entry] = raw;
        },
        [&](size_t entries) { std::fill_n(block.begin(), entries, RawValue(0)); });
}

bool CZRKData_Parameter::WriteBlock(uint16_t* base, uint32_t x0, uint32_t y0, uint32_t x1,
                                    uint32_t y1, std::span<const RawValue> block) {
    return VisitRectangle(
        x0, y0, x1, y1, block.size(),
        [&](int64_t index, size_t entry) { WriteWord(base, index, block[entry]); }, [](size_t) {});
}

bool CZRKData_Parameter::ReadRawBlock(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                      std::span<RawValue> block) const {
    return ReadBlock(datamap, x0, y0, x1, y1, block);
}

bool CZRKData_Parameter::WriteRawBlock(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                       std::span<const RawValue> block) {
    return WriteBlock(datamap, x0, y0, x1, y1, block);
}

bool CZRKData_Parameter::WriteRawBlockFlagged(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                              std::span<const RawValue> block) {
    return VisitRectangle(
        x0, y0, x1, y1, block.size(),
        [&](int64_t index, size_t entry) {
            WriteWord(datamap, index, block[entry]);
            RawValue flags = 0;
            if (ReadWord(shadowmap, index, flags))
                WriteWord(shadowmap, index, flags | CellFlag::BreakPointChanged);
        },
        [](size_t) {});
}

bool CZRKData_Parameter::ReadShadowBlock(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         std::span<RawValue> block) const {
    return ReadBlock(shadowmap, x0, y0, x1, y1, block);
}

bool CZRKData_Parameter::WriteShadowBlock(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                          std::span<const RawValue> block) {
    return WriteBlock(shadowmap, x0, y0, x1, y1, block);
}

bool CZRKData_Parameter::ClearShadowMap() {
    int64_t nx = 0;
    int64_t ny = 0;
    if (!GetMapCounts(nx, ny) || !shadowmap || CellWidth() == 0)
        return true;
    // Cells are numbered 0 .. nx * ny - 1; the walk ends at the first one the host's buffer
    // does not hold.
    const int64_t count = nx * ny;
    for (int64_t index = 0; index < count && IsAddressable(index); ++index)
        WriteWord(shadowmap, index, 0);
    return true;
}

void CZRKData_Parameter::BlendRawBlocks(size_t count, std::span<const RawValue> a,
                                        std::span<const RawValue> b, float t,
                                        std::span<RawValue> out) const {
    const size_t n = std::min({count, a.size(), b.size(), out.size()});
    for (size_t i = 0; i < n; ++i) {
        float from = 0.0f;
        float to = 0.0f;
        RawValue blended = 0;
        bool notClipped = true;
        const bool converted =
            StoredToValue(a[i], from) == ValueStep::Ok && StoredToValue(b[i], to) == ValueStep::Ok;
        const float value = float((double(to) - double(from)) * double(t) + double(from));
        // Where no value can be computed the entry keeps the first block's raw value.
        out[i] = converted && EncodeValue(value, blended, notClipped) ? blended : a[i];
    }
}

} // namespace zrk
