// CellEntry: what a text typed into the cell edit box asks to be done to each selected cell.
//
//   "=a" set to a, "=-a" set to -a; "+a", "-a" add or subtract a; "*a" multiply, "/a" divide
//   (a = 0 leaves the cell as it is); "+%a", "-%a" add or subtract a per cent of the cell's
//   value; "%a" set to a per cent of it; "#Dn", "#Hn", "#Bn" set the raw value from decimal,
//   hexadecimal or binary digits; "^Sb", "^Rb" set or clear bit b of the raw value; ";text" set
//   the string-list entry named text; anything else sets the value the whole text reads as.
//   The letters after # and ^ may be either case; the longest prefix wins.
//
// The two per-cent forms of multiply and divide multiply or divide by a per cent: "*%a" gives
// value x a/100 (the same as "%a") and "/%a" gives value / (a/100), which leaves the cell as it
// is for a = 0 like "/0". (Read literally, the first computation would square the value and
// the second give a constant 100/a, neither of which a user typing them could mean.)
//
// Engineering operations read the cell's value, compute in single precision and write it
// back through the scale; a cell whose value cannot be read is left as it is. Raw operations
// write the stored bits, clipped to the cell's raw range.
#pragma once

#include "model/zrk_cell_types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zrk {

class CZRKData_Parameter;

class CellEntry {
public:
    enum class Op {
        SetValue,   // value
        AddValue,   // value (negative to subtract)
        AddPercent, // value: the per cent to add (negative to subtract)
        PercentOf,  // value: the per cent of the cell's value to keep ("%a" and "*%a")
        DividePercent,
        Multiply,
        Divide,
        SetRaw,   // raw
        SetBit,   // bit
        ClearBit, // bit
        SetString // text
    };

    // None when the text asks for nothing: empty, a prefix with nothing after it, # or ^
    // followed by another letter, and hexadecimal or binary digits with a foreign character
    // in them (which would otherwise read as 0 and overwrite the cells).
    static std::optional<CellEntry> Parse(std::u16string_view text);

    // Whether the entry can change anything in this map: a string-list entry needs a list
    // with an entry of that name (matching does not depend on the cell).
    bool AppliesTo(CZRKData_Parameter& map) const;
    // Applies the entry to one cell, or with write off only tells whether it would clip;
    // false when the result was clipped.
    bool Apply(CZRKData_Parameter& map, CellIndex index, bool write) const;

    Op op = Op::SetValue;
    float value = 0.0f;
    RawValue raw = 0;
    int64_t bit = 0;
    std::u16string text;

private:
    // The new value of a cell holding `current`; none to leave it as it is.
    std::optional<float> NewValue(float current) const;
    // The new raw value of a cell holding `current`; none to leave it as it is.
    std::optional<RawValue> NewRaw(const CZRKData_Parameter& map, RawValue current) const;
};

} // namespace zrk
