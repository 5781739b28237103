/*
 * Turns the text typed into the cell edit box into one CellEntry and carries it out on cells.
 * Parse chooses the operation by the text's prefix and stores its argument in value, raw, bit or
 * text. AppliesTo decides once per map whether a string entry can match at all. Apply then works
 * on one cell, through NewValue for engineering operations and NewRaw for raw ones; when either
 * gives none the cell is left as it is and Apply reports it as not clipped.
 */
#include "cell_entry.h"

#include "model/zrk_data_parameter.h"

namespace zrk {

namespace {

bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

char16_t UpperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

float DecimalOf(std::u16string_view text) {
    float value = 0.0f;
    CZRKData_Parameter::ParseValueText(text, value);
    return value;
}

CellEntry ValueEntry(CellEntry::Op op, float value) {
    CellEntry entry;
    entry.op = op;
    entry.value = value;
    return entry;
}

// "#D", "#H", "#B" and their arguments.
std::optional<CellEntry> RawEntry(char16_t letter, std::u16string_view digits) {
    CellEntry entry;
    entry.op = CellEntry::Op::SetRaw;
    switch (letter) {
    case u'D':
        CZRKData_Parameter::ParseDecimalText(digits, entry.raw);
        return entry;
    case u'H':
        if (!CZRKData_Parameter::ParseHexText(digits, entry.raw))
            return std::nullopt;
        return entry;
    case u'B':
        if (!CZRKData_Parameter::ParseBinaryText(digits, entry.raw))
            return std::nullopt;
        return entry;
    default:
        return std::nullopt;
    }
}

// "^S", "^R" and the bit number.
std::optional<CellEntry> BitEntry(char16_t letter, std::u16string_view number) {
    if (letter != u'S' && letter != u'R')
        return std::nullopt;
    CellEntry entry;
    entry.op = letter == u'S' ? CellEntry::Op::SetBit : CellEntry::Op::ClearBit;
    RawValue bit = 0;
    CZRKData_Parameter::ParseDecimalText(number, bit);
    entry.bit = int64_t(bit);
    return entry;
}

} // namespace

std::optional<CellEntry> CellEntry::Parse(std::u16string_view text) {
    using enum Op;
    // Prefixes, longest first where one begins another.
    struct Form {
        std::u16string_view prefix;
        Op op;
        float sign;
    };
    // The forms are tried in this order and the first match wins, so "-%10" is AddPercent with
    // value -10 rather than AddValue reading "%10", and "=-3" sets -3.
    static constexpr Form kForms[] = {
        {u"=-", SetValue, -1.0f}, {u"=", SetValue, 1.0f},    {u"-%", AddPercent, -1.0f},
        {u"-", AddValue, -1.0f},  {u"+%", AddPercent, 1.0f}, {u"+", AddValue, 1.0f},
        {u"*%", PercentOf, 1.0f}, {u"*", Multiply, 1.0f},    {u"/%", DividePercent, 1.0f},
        {u"/", Divide, 1.0f},     {u"%", PercentOf, 1.0f},
    };
    if (text.empty())
        return std::nullopt;
    for (const Form& form : kForms) {
        if (!StartsWith(text, form.prefix))
            continue;
        const std::u16string_view argument = text.substr(form.prefix.size());
        // A prefix with nothing after it, such as "+" or "*%", asks for nothing rather than
        // applying 0.
        if (argument.empty())
            return std::nullopt;
        return ValueEntry(form.op, form.sign * DecimalOf(argument));
    }
    if (text[0] == u'#' || text[0] == u'^') {
        // A # or ^ needs a letter and at least one digit after it, so "#H" alone gives none.
        if (text.size() < 3)
            return std::nullopt;
        const char16_t letter = UpperAscii(text[1]);
        return text[0] == u'#' ? RawEntry(letter, text.substr(2))
                               : BitEntry(letter, text.substr(2));
    }
    if (text[0] == u';') {
        if (text.size() < 2)
            return std::nullopt;
        CellEntry entry;
        entry.op = SetString;
        entry.text = text.substr(1);
        return entry;
    }
    // Text with no known prefix sets the value it reads as; "-5" was already taken as subtracting
    // 5 by the table, so only "=-5" sets a negative value.
    return ValueEntry(SetValue, DecimalOf(text));
}

bool CellEntry::AppliesTo(CZRKData_Parameter& map) const {
    if (op != Op::SetString)
        return true;
    if (!map.nstrings || !map.stringlist || !map.masklist || !map.comparelist)
        return false;
    return map.SetCellFromStringText(0, text, false);
}

std::optional<float> CellEntry::NewValue(float current) const {
    switch (op) {
    case Op::AddValue:
        return current + value;
    case Op::AddPercent:
        // For example, current 80 with "-%25" (value -25) gives 80 + 80 x -0.25 = 60.
        return current + current * (value / 100.0f);
    case Op::PercentOf:
        return current * (value / 100.0f);
    case Op::DividePercent: {
        const float percent = value / 100.0f;
        // "/%0" would divide by zero, so it leaves the cell as it is, as "/0" does below.
        if (percent == 0.0f)
            return std::nullopt;
        return current / percent;
    }
    case Op::Multiply:
        return current * value;
    case Op::Divide:
        if (value == 0.0f)
            return std::nullopt;
        return current / value;
    default:
        return value;
    }
}

std::optional<RawValue> CellEntry::NewRaw(const CZRKData_Parameter& map, RawValue current) const {
    if (op == Op::SetRaw)
        return raw;
    // A bit beyond the cell's bytes (counted from the least significant bit) changes nothing.
    const int64_t width = map.bytespercell ? *map.bytespercell : 0;
    // With a two-byte cell, bit 15 gives 15 / 8 + 1 = 2 and is accepted, while bit 16 gives 3 and
    // is refused. A map without bytespercell has width 0 and refuses every bit, and bit 64 or more
    // is refused before the shift could overflow.
    if (bit < 0 || bit / 8 + 1 > width || bit >= 64)
        return std::nullopt;
    const RawValue mask = RawValue(1) << bit;
    return op == Op::SetBit ? current | mask : current & ~mask;
}

bool CellEntry::Apply(CZRKData_Parameter& map, CellIndex index, bool write) const {
    switch (op) {
    case Op::SetValue:
        return map.SetCellValue(index, value, write);
    case Op::SetString:
        map.SetCellFromStringText(index, text, write);
        return true;
    case Op::SetRaw:
    case Op::SetBit:
    case Op::ClearBit: {
        RawValue current = 0;
        // Bit operations need the current raw value, and a cell that cannot be read is skipped and
        // reported as not clipped; SetRaw replaces the value whole and reads nothing.
        if (op != Op::SetRaw && !map.ReadRawCell(index, current))
            return true;
        const std::optional<RawValue> next = NewRaw(map, current);
        return !next || map.SetCellRawClipped(index, *next, write);
    }
    default: {
        float current = 0.0f;
        if (!map.GetCellValue(index, current))
            return true;
        const std::optional<float> next = NewValue(current);
        // As with raw operations, a refused result such as a division by zero leaves the cell and
        // reports no clipping.
        return !next || map.SetCellValue(index, *next, write);
    }
    }
}

} // namespace zrk
