// Linear fills: a rectangle between its corner values, and the runs between flagged cells.
// Fill values come from repeated addition: v starts at the first end value and after each
// written cell becomes v + step, rounded to single precision. The step itself is a double.
#include "model/zrk_data_parameter.h"

namespace zrk {

// Writes `count` cells from `first`, `indexStep` apart, with values running from the value
// of `first` towards the value of `last` (which is not written). Both end values are read
// before anything is written; when either cannot be read the line is left alone, so an
// unreadable cell never becomes the start of a ramp. With `markInterpolated` every written
// cell also gets the interpolated flag.
bool CZRKData_Parameter::FillLine(int64_t first, int64_t last, int64_t indexStep, int64_t count,
                                  bool markInterpolated) {
    float from = 0.0f;
    float to = 0.0f;
    if (!IsAddressable(first) || !IsAddressable(last))
        return false;
    if (!GetCellValue(CellIndex(first), from) || !GetCellValue(CellIndex(last), to))
        return false;
    const double step = (double(to) - double(from)) / double(count);
    float value = from;
    int64_t index = first;
    // Every cell between two addressable ends is addressable too.
    for (int64_t i = 0; i < count; ++i, index += indexStep) {
        SetCellValue(CellIndex(index), value, true);
        RawValue flags = 0;
        if (markInterpolated && ReadShadowCell(CellIndex(index), flags))
            WriteShadowCell(CellIndex(index), flags | CellFlag::Interpolated);
        value = float(double(value) + step);
    }
    return true;
}

// A corner outside the map (beyond nx, ny or ncells) has no value, so no line ends at it: such a
// line is left alone, as is one whose end cannot be read. The column pass walks only the columns
// the map holds, however far the rectangle reaches.
bool CZRKData_Parameter::FillRectangleLinear(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    int64_t nx = 0;
    int64_t ny = 0;
    if (!GetMapCounts(nx, ny))
        return true;
    const bool rowsInside = x0 < x1 && x1 < nx;
    if (!IsTwoDimensional()) {
        // One axis: x only, y ignored.
        if (rowsInside)
            FillLine(x0, x1, 1, int64_t(x1) - x0, false);
        return true;
    }
    // x < nx and y < ny below, both under 2^31: indexes stay below 2^62.
    auto cell = [ny](uint64_t x, uint64_t y) { return int64_t(x) * ny + int64_t(y); };
    // The two edge lines along x, then every column between its two edge cells: the four
    // corners decide the whole rectangle.
    if (rowsInside && y0 < ny)
        FillLine(cell(x0, y0), cell(x1, y0), ny, int64_t(x1) - x0, false);
    if (rowsInside && y1 < ny)
        FillLine(cell(x0, y1), cell(x1, y1), ny, int64_t(x1) - x0, false);
    uint32_t lastX = x1;
    uint32_t lastY = y1;
    if (y0 >= y1 || !ClampToMap(x0, y0, lastX, lastY) || lastY != y1)
        return true;
    for (uint64_t x = x0; x <= lastX; ++x)
        FillLine(cell(x, y0), cell(x, y1), 1, int64_t(y1) - y0, false);
    return true;
}

// Scans `count` cells from `start`, `indexStep` apart, and fills every run between two
// consecutive anchors (cells with a non-zero flag word), the second anchor excluded.
void CZRKData_Parameter::InterpolateLine(int64_t start, int64_t indexStep, int64_t count) {
    bool haveAnchor = false;
    int64_t anchor = 0;
    int64_t anchorIndex = 0;
    int64_t index = start;
    for (int64_t position = 0; position < count; ++position, index += indexStep) {
        // Walking forwards, no cell past the end of the host's buffers is followed by one
        // inside them: huge axis counts over a short buffer end the scan here.
        if (indexStep >= 0 && index >= 0 && !IsAddressable(index))
            break;
        RawValue flags = 0;
        if (!IsAddressable(index) || !ReadShadowCell(CellIndex(index), flags) || flags == 0)
            continue;
        if (haveAnchor)
            FillLine(anchorIndex, index, indexStep, position - anchor, true);
        haveAnchor = true;
        anchor = position;
        anchorIndex = index;
    }
}

bool CZRKData_Parameter::InterpolateBetweenFlagged() {
    int64_t nx = 0;
    int64_t ny = 0;
    if (!GetMapCounts(nx, ny))
        return true;
    // Rows first (along x, stage 1); then, in a two-dimensional map, columns (along y), where
    // the cells filled in stage 1 are anchors too. Row starts (y) and column starts (x * ny)
    // only grow, so each stage stops at the first one beyond the host's buffers.
    if (nx == 0 || ny == 0)
        return true;
    const int64_t rowStep = IsTwoDimensional() ? ny : 1;
    for (int64_t y = 0; y < ny && IsAddressable(y); ++y)
        InterpolateLine(y, rowStep, nx);
    if (!IsTwoDimensional())
        return true;
    for (int64_t x = 0, columnStart = 0; x < nx && IsAddressable(columnStart);
         ++x, columnStart += ny)
        InterpolateLine(columnStart, 1, ny);
    return true;
}

} // namespace zrk
