// CZRKData_Parameter: the control's description of one host parameter (the map, an axis
// break-point table or a scalar) and the only way the system reads or writes its cells.
//
// Every host field is the host's own pointer, null until the host sets it; a field's value is
// read at the moment of use, so a change the host makes shows at the next read. The record
// owns only the nineteen per-axis pointer arrays. Cells are addressed bytewise, most
// significant byte first, whatever the declared pointee type of `datamap`.
//
// Conventions shared by all operations (see model/zrk_cell_types.h for the value types):
//  - an operation that lacks a host pointer does nothing and returns the result its group
//    states below (false for reads, true for most writes);
//  - a `bytespercell` outside 1..8 counts as not set;
//  - when `ncells` is set, a cell index at or beyond it counts as a missing cell: single-cell
//    operations fail as if `datamap`/`shadowmap` were missing, blocks and fills skip the cell;
//  - write operations return a not-clipped flag; the write switch turns them into dry runs.
#pragma once

#include "model/zrk_cell_types.h"
#include "platform/colour.h"
#include "platform/geometry.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ControlSite;
class DeviceContext;
} // namespace platform

namespace zrk {

class CTextStream;

class CZRKData_Parameter {
public:
    // --- Host fields, in the order of the host description -------------------------------
    uint16_t* datamap = nullptr;   // cells, bytespercell bytes each
    uint16_t* shadowmap = nullptr; // one flag word per cell, laid out like datamap
    const char16_t* device = nullptr;
    const int32_t* lastupdate = nullptr;
    const int32_t* lastwrite = nullptr;
    const char16_t* pclass = nullptr;
    const char16_t* title = nullptr;
    const char16_t* legend = nullptr;
    const char16_t* description = nullptr;
    const int16_t* pagecode = nullptr;
    const int16_t* sectorcode = nullptr;
    const int32_t* address = nullptr;
    const int32_t* ncells = nullptr;
    const uint16_t* bytespercell = nullptr;
    const int16_t* naddrbytes = nullptr;
    const int32_t* psigned = nullptr; // non-zero: two's-complement cells
    const int32_t* isshadowed = nullptr;
    const int32_t* prescale = nullptr; // non-zero: usable raw range prescalemin..prescalemax
    const uint32_t* prescalemin = nullptr;
    const uint32_t* prescalemax = nullptr;
    const uint16_t* deformat = nullptr; // ValueFormat code
    const int16_t* depriority = nullptr;
    const uint16_t* deprecision = nullptr; // decimals on the clipboard and in the edit box
    const int16_t* detransfer = nullptr;
    const int32_t* usealtcolour = nullptr;
    const int32_t* altcolour = nullptr;
    const int32_t* dummyvariable = nullptr;
    const float* trimmin = nullptr;
    const float* trimmax = nullptr;
    const char16_t* trimclass = nullptr;
    const char16_t* trimtitle = nullptr;
    const char16_t* trimlegend = nullptr;
    const char16_t* trimunits = nullptr;
    const uint16_t* ndimensions = nullptr; // 0 scalar, 2 one axis, 3 two axes
    const char16_t* units = nullptr;
    const uint16_t* precision = nullptr; // decimals of the scale
    const float* scalemin = nullptr;     // engineering value of the lowest usable raw value
    const float* scalemax = nullptr;     // ... of the highest; may be below scalemin
    const float* scaleres = nullptr;
    const int32_t* scalepoints = nullptr;
    const float* displaymin = nullptr;
    const float* displaymax = nullptr;
    const float* displayres = nullptr;
    const int32_t* displaypoints = nullptr;
    const uint16_t* nstrings = nullptr;
    const char16_t* const* stringlist = nullptr;
    const uint32_t* masklist = nullptr;    // two words per entry, low word first
    const uint32_t* comparelist = nullptr; // two words per entry, low word first
    const uint32_t* colourcodes = nullptr; // 0x00BBGGRR, one per string
    const int32_t* usecolours = nullptr;

    // --- Per-axis arrays, owned; one host pointer per axis, indexed by anumber -------------
    // Empty until AllocateAxisArrays. The header, scale and display arrays have one spare
    // entry (number of axes + 1 entries); the string arrays have one entry per axis.
    std::vector<const char16_t*> axispclass;
    std::vector<const char16_t*> axistitle;
    std::vector<const char16_t*> axislegend;
    std::vector<const char16_t*> axisunits;
    std::vector<const uint16_t*> axisprecision;
    std::vector<const float*> axisscalemin;
    std::vector<const float*> axisscalemax;
    std::vector<const float*> axisscaleres;
    std::vector<const int32_t*> axisscalepoints; // entry 0: ny (rows), entry 1: nx (columns)
    std::vector<const float*> axisdisplaymin;
    std::vector<const float*> axisdisplaymax;
    std::vector<const float*> axisdisplayres;
    std::vector<const int32_t*> axisdisplaypoints;
    std::vector<const uint16_t*> axisnstrings;
    std::vector<const char16_t* const*> axisstringlist;
    std::vector<const uint32_t*> axismasklist;
    std::vector<const uint32_t*> axiscomparelist;
    std::vector<const uint32_t*> axiscolourcodes;
    std::vector<const int32_t*> axisusecolours;

    // --- Description (zrk_data_parameter.cpp) ---------------------------------------------
    // Replaces the per-axis arrays with new ones for `axes` axes, every entry null. A negative
    // count makes no arrays.
    void AllocateAxisArrays(int32_t axes);
    bool HasAxisArrays() const { return !axispclass.empty(); }
    // Axis numbers the axis setters accept: 0 .. AxisCount() - 1.
    int32_t AxisCount() const { return int32_t(axisnstrings.size()); }

    // --- Raw access, sign and pre-scaling (zrk_data_parameter_codec.cpp) -----------------
    // Read/write: false when `bytespercell` or the map pointer is missing.
    bool ReadRawCell(CellIndex index, RawValue& raw) const;
    bool WriteRawCell(CellIndex index, RawValue raw);
    bool ReadShadowCell(CellIndex index, RawValue& flags) const;
    bool WriteShadowCell(CellIndex index, RawValue flags);
    // Stored form <-> full-range form of a signed cell; unchanged for unsigned cells.
    bool ToggleSignBit(RawValue& raw) const;
    // Maps prescalemin..prescalemax onto 0..M; a raw value outside gives a result outside 0..M.
    bool ApplyPreScale(RawValue& raw) const;

    // --- Engineering values (zrk_data_parameter_codec.cpp) --------------------------------
    bool RawToValue(RawValue fullRange, float& value) const;
    bool GetCellValue(CellIndex index, float& value) const;
    // Returns false when the value was clipped to the scale; true (nothing written) when the
    // scale is not usable. A NaN value writes nothing and returns false.
    bool SetCellValue(CellIndex index, float value, bool write);
    bool ValueToRaw(float value, RawValue& raw) const;

    // --- Raw limits and steps (zrk_data_parameter_limits.cpp) ----------------------------
    // `raw` is in stored form; a signed cell also takes a negative (sign-extended) number.
    bool SetCellRawClipped(CellIndex index, RawValue raw, bool write);
    // Adds `delta` in the form in which the scale is linear (the pre-scale count, else the
    // full-range form) and clips at that form's limits.
    bool AddToCellRaw(CellIndex index, int64_t delta, bool write);
    bool SetCellToMaximum(CellIndex index, bool write);
    bool SetCellToMinimum(CellIndex index, bool write);
    bool PercentToRawStep(float percent, int64_t& delta) const;
    bool DecimalStepToRaw(int32_t digit, int64_t& delta) const;

    // --- Rectangles (zrk_data_parameter_blocks.cpp, _fills.cpp) ----------------------------
    // Rectangles are x0, y0, x1, y1, both ends included; y is 0 in a one-dimensional map.
    // Only cells of the map (below nx and ny from axisscalepoints, and below ncells when set)
    // are touched, and every walk is bounded by them however far a rectangle reaches.
    // Block buffers are x-major (y fastest) and must hold one entry per cell of the rectangle,
    // otherwise the operation fails without touching anything; an entry of a cell outside the
    // map reads as 0 and is not written.
    bool ReadRawBlock(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                      std::span<RawValue> block) const;
    bool WriteRawBlock(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                       std::span<const RawValue> block);
    bool WriteRawBlockFlagged(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                              std::span<const RawValue> block);
    bool ReadShadowBlock(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                         std::span<RawValue> block) const;
    bool WriteShadowBlock(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                          std::span<const RawValue> block);
    bool ClearShadowMap();
    // out[i] = the raw value of (value(b[i]) - value(a[i])) * t + value(a[i]), for i below
    // count (and below every buffer's size). Where no value can be computed, out[i] = a[i].
    void BlendRawBlocks(size_t count, std::span<const RawValue> a, std::span<const RawValue> b,
                        float t, std::span<RawValue> out) const;
    bool FillRectangleLinear(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1);
    bool InterpolateBetweenFlagged();

    // --- Value text (zrk_data_parameter_text.cpp) -----------------------------------------
    // On failure the text is one of "1st", "3rd" ... "10th".
    bool FormatCellText(CellIndex index, uint16_t format, uint16_t decimals, std::u16string& text,
                        platform::Colour& colour, bool& hasColour) const;
    void MeasureValueTextExtent(const platform::DeviceContext* dc, uint16_t format,
                                uint16_t decimals, platform::Size& extent) const;
    void FormatRawHex(RawValue raw, std::u16string& text) const;
    void FormatRawBinary(RawValue raw, std::u16string& text) const;
    static bool ParseBinaryText(std::u16string_view text, RawValue& raw);
    static bool ParseHexText(std::u16string_view text, RawValue& raw);
    static bool ParseDecimalText(std::u16string_view text, RawValue& raw);
    static bool ParseValueText(std::u16string_view text, float& value);
    bool SetCellFromStringText(CellIndex index, std::u16string_view text, bool write);

    // --- Clipboard (zrk_data_parameter_clipboard.cpp) -------------------------------------
    // `site` is the owner window: its clipboard and its message boxes.
    bool CopyCellsToClipboard(platform::ControlSite& site, uint32_t x0, uint32_t y0, uint32_t x1,
                              uint32_t y1) const;
    // Returns true when no pasted value was clipped; x1, y1 come back as the pasted extent.
    bool PasteCellsFromClipboard(platform::ControlSite& site, uint32_t x0, uint32_t y0,
                                 uint32_t& x1, uint32_t& y1, bool write);
    static bool ClipboardHasText(const platform::ControlSite& site);
    static bool ReadClipboardTable(platform::ControlSite& site, uint32_t& cols, uint32_t& rows,
                                   std::vector<std::u16string>& list);
    static bool WriteClipboardTable(platform::ControlSite& site, uint32_t cols, uint32_t rows,
                                    const std::vector<std::u16string>& list);

private:
    // Why a stored value has no engineering value; the value text shows each differently.
    enum class ValueStep { Ok, PreScaleFailed, SignFailed, OutOfScale };

    // Cell width in bytes, 0 when bytespercell is missing or outside 1..8.
    int CellWidth() const {
        if (!bytespercell)
            return 0;
        const uint16_t width = *bytespercell;
        return width >= 1 && width <= 8 ? width : 0;
    }
    static RawValue FullRangeMax(int width) {
        return width >= 8 ? ~RawValue(0) : (RawValue(1) << (8 * width)) - 1;
    }
    // The index names a cell the host's buffers hold: 0..2^32-1 and, when ncells is set,
    // below it.
    bool IsAddressable(int64_t index) const {
        if (index < 0 || index > int64_t(UINT32_MAX))
            return false;
        return !ncells || index < *ncells;
    }
    // Cell access on datamap or shadowmap, most significant byte first whatever the host's
    // declared element type. Defined here so that every conversion and walk inlines it.
    bool ReadWord(const uint16_t* base, int64_t index, RawValue& raw) const {
        const int width = CellWidth();
        if (width == 0 || !base || !IsAddressable(index))
            return false;
        const auto* bytes = reinterpret_cast<const uint8_t*>(base) + size_t(index) * size_t(width);
        RawValue value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | bytes[i];
        raw = value;
        return true;
    }
    bool WriteWord(uint16_t* base, int64_t index, RawValue raw) const {
        const int width = CellWidth();
        if (width == 0 || !base || !IsAddressable(index))
            return false;
        auto* bytes = reinterpret_cast<uint8_t*>(base) + size_t(index) * size_t(width);
        for (int i = width - 1; i >= 0; --i) {
            bytes[i] = uint8_t(raw & 0xFF);
            raw >>= 8;
        }
        return true;
    }
    const int32_t* AxisPoints(size_t axis) const {
        return axis < axisscalepoints.size() ? axisscalepoints[axis] : nullptr;
    }
    // Entry i of a host list of 64-bit values held as two 32-bit words, low word first.
    static RawValue ListEntry(const uint32_t* list, size_t i) {
        return RawValue(list[2 * i]) | (RawValue(list[2 * i + 1]) << 32);
    }
    bool IsTwoDimensional() const { return ndimensions && *ndimensions == 3; }
    // nx and ny (1 in a one-dimensional map) from axisscalepoints; negative counts give 0.
    // Cell (x, y) has index x * ny + y in either kind of map.
    bool GetMapCounts(int64_t& nx, int64_t& ny) const;
    // Cuts x1 and y1 back to the last column and row of the rectangle that hold a cell of the map
    // (below nx and ny, and below ncells when set); false, with x1 and y1 unchanged, when no cell
    // of the rectangle exists. Every rectangle walk is bounded by it before it starts.
    bool ClampToMap(uint32_t x0, uint32_t y0, uint32_t& x1, uint32_t& y1) const;

    ValueStep StoredToValue(RawValue stored, float& value) const;
    // False when there is no usable scale or value (nothing to write); notClipped tells
    // whether the value had to be clipped.
    bool EncodeValue(float value, RawValue& raw, bool& notClipped) const;
    bool IsSignedCell() const { return psigned && *psigned != 0; }
    bool HasUsablePreScaleRange() const {
        return prescale && *prescale != 0 && prescalemin && prescalemax;
    }

    template <typename Visit, typename Clear>
    bool VisitRectangle(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, size_t blockSize,
                        Visit visit, Clear clear) const;
    // The block operations on `base`, datamap or shadowmap.
    bool ReadBlock(const uint16_t* base, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                   std::span<RawValue> block) const;
    bool WriteBlock(uint16_t* base, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                    std::span<const RawValue> block);
    // Fills `count` cells from `first`, `indexStep` apart, between the values of `first` and
    // `last` (not written); false when an end value cannot be read (nothing written).
    bool FillLine(int64_t first, int64_t last, int64_t indexStep, int64_t count,
                  bool markInterpolated);
    void InterpolateLine(int64_t start, int64_t indexStep, int64_t count);

    bool FindStringEntry(RawValue raw, size_t& entry) const;
    bool FormatScaledValue(RawValue raw, uint16_t decimals, std::u16string& text) const;
    // The clipboard's text read into `stream`, with the largest number of fields on a line
    // (cols) and the number of lines that have fields (rows).
    static bool ReadClipboardStream(platform::ControlSite& site, CTextStream& stream,
                                    uint32_t& cols, uint32_t& rows);
};

} // namespace zrk
