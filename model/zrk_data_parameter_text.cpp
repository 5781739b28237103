// A cell's text in the five formats, its failure texts, and the widest text of a parameter.
#include "model/zrk_data_parameter.h"

#include "platform/device_context.h"
#include "platform/text_format.h"

#include <charconv>

namespace zrk {

namespace {

// Failure texts. The list has no second ordinal.
constexpr std::u16string_view kNoCellData = u"1st"; // datamap, bytespercell or psigned
constexpr std::u16string_view kUnreadable = u"3rd"; // the cell cannot be read
constexpr std::u16string_view kNoStrings = u"4th";  // a string-list pointer is missing
constexpr std::u16string_view kNoColours = u"5th";  // colours wanted, colourcodes missing
constexpr std::u16string_view kNoMatch = u"6th";    // no string matches the raw value
constexpr std::u16string_view kNoPreScale = u"7th"; // the pre-scaling step failed
constexpr std::u16string_view kNoSign = u"8th";     // the sign step failed
constexpr std::u16string_view kOutOfScale = u"9th"; // the value lies outside the scale
constexpr std::u16string_view kNoScalePoints = u"10th";

} // namespace

// Writes at least two hex digits per cell byte, padding with leading zeros, so a 2-byte cell
// holding 0x1A reads "001A"; a zero-width cell leaves the text empty.
void CZRKData_Parameter::FormatRawHex(RawValue raw, std::u16string& text) const {
    // "%0<w>X" of the low 32 bits, w = two digits per byte.
    text.clear();
    const int width = CellWidth();
    if (width == 0)
        return;
    char digits[8];
    // std::to_chars writes lowercase digits with no padding, at most 8 of them for 32 bits, and
    // returns the end of what it wrote.
    auto end = std::to_chars(digits, digits + sizeof digits, uint32_t(raw), 16).ptr;
    const size_t count = size_t(end - digits);
    if (count < size_t(2 * width))
        text.assign(size_t(2 * width) - count, u'0');
    // Copies the digits, turning 'a' to 'f' into uppercase.
    for (const char* c = digits; c != end; ++c)
        text += char16_t(*c >= 'a' ? *c - 'a' + 'A' : *c);
}

// Writes one character per cell bit, most significant first, so a 1-byte cell holding 5 reads
// "00000101". A zero-width cell gives empty text.
void CZRKData_Parameter::FormatRawBinary(RawValue raw, std::u16string& text) const {
    const int bits = 8 * CellWidth();
    text.assign(size_t(bits), u'0');
    for (int bit = bits - 1, position = 0; bit >= 0; --bit, ++position)
        if ((raw >> bit) & 1)
            text[size_t(position)] = u'1';
}

// Takes the first entry whose mask, ANDed with the raw value, equals its compare value; for
// example, mask 0x0F and compare 0x03 match raw 0x13. The caller checks that nstrings, masklist
// and comparelist are set.
bool CZRKData_Parameter::FindStringEntry(RawValue raw, size_t& entry) const {
    for (size_t i = 0; i < *nstrings; ++i) {
        if ((raw & ListEntry(masklist, i)) == ListEntry(comparelist, i)) {
            entry = i;
            return true;
        }
    }
    return false;
}

bool CZRKData_Parameter::FormatScaledValue(RawValue raw, uint16_t decimals,
                                           std::u16string& text) const {
    // Checked before any conversion, so a parameter without scale points never reaches
    // StoredToValue.
    if (!scalepoints) {
        text = kNoScalePoints;
        return false;
    }
    float value = 0.0f;
    // Each failed step of the conversion has its own failure text, and only ValueStep::Ok formats
    // a number.
    switch (StoredToValue(raw, value)) {
    case ValueStep::PreScaleFailed:
        text = kNoPreScale;
        return false;
    case ValueStep::SignFailed:
        text = kNoSign;
        return false;
    case ValueStep::OutOfScale:
        text = kOutOfScale;
        return false;
    case ValueStep::Ok:
        break;
    }
    // "%.<decimals>f" of the value widened to double.
    text = platform::FormatFixed(double(value), decimals);
    return true;
}

bool CZRKData_Parameter::FormatCellText(CellIndex index, uint16_t format, uint16_t decimals,
                                        std::u16string& text, platform::Colour& colour,
                                        bool& hasColour) const {
    // All outputs are reset first, so no failure path leaves a colour or text from an earlier
    // call.
    text.clear();
    colour = platform::Colour(0);
    hasColour = false;
    if (!datamap || !psigned || CellWidth() == 0) {
        text = kNoCellData;
        return false;
    }
    RawValue raw = 0;
    if (!ReadRawCell(index, raw)) {
        text = kUnreadable;
        return false;
    }
    // The three raw formats never fail once the cell is read. StringList falls through to the list
    // lookup below. Any other format value, Scaled included, goes to the scaled path.
    switch (format) {
    case ValueFormat::RawDecimal:
        // The low 32 bits as a signed number, whatever psigned says.
        text = platform::Format(u"%d", {int32_t(uint32_t(raw))});
        return true;
    case ValueFormat::RawHex:
        FormatRawHex(raw, text);
        return true;
    case ValueFormat::RawBinary:
        FormatRawBinary(raw, text);
        return true;
    case ValueFormat::StringList:
        break;
    default:
        return FormatScaledValue(raw, decimals, text);
    }
    // All five list pointers are required, usecolours too, even when no colour is wanted.
    if (!nstrings || !stringlist || !masklist || !comparelist || !usecolours) {
        text = kNoStrings;
        return false;
    }
    if (*usecolours != 0 && !colourcodes) {
        text = kNoColours;
        return false;
    }
    size_t entry = 0;
    // When no entry matches, the text is kNoMatch and the colour stays unset.
    if (!FindStringEntry(raw, entry)) {
        text = kNoMatch;
        return false;
    }
    // A null entry in the host's list shows as empty text.
    if (stringlist[entry])
        text = stringlist[entry];
    // The colour comes from the same index as the matched string.
    if (*usecolours != 0) {
        colour = platform::Colour(colourcodes[entry]);
        hasColour = true;
    }
    return true;
}

// Gives the widest text the format can produce, so a column can be sized before any cell is read.
// The extent is zero when the cell has no width or there is no device context.
void CZRKData_Parameter::MeasureValueTextExtent(const platform::DeviceContext* dc, uint16_t format,
                                                uint16_t decimals, platform::Size& extent) const {
    extent = platform::Size{};
    const int width = CellWidth();
    if (width == 0 || !dc)
        return;
    std::u16string sample;
    switch (format) {
    // Only the two scale ends are measured, each with the wanted decimals. On equal widths the low
    // end is kept.
    case ValueFormat::Scaled: {
        if (!scalemin || !scalemax)
            return;
        const platform::Size low = dc->GetTextExtent(platform::FormatFixed(*scalemin, decimals));
        const platform::Size high = dc->GetTextExtent(platform::FormatFixed(*scalemax, decimals));
        extent = high.width > low.width ? high : low;
        return;
    }
    case ValueFormat::StringList:
        // Starts from the extent of empty text. Null entries are skipped, and on equal widths the
        // earlier entry is kept.
        extent = dc->GetTextExtent(sample);
        if (!nstrings || !stringlist)
            return;
        for (size_t i = 0; i < *nstrings; ++i) {
            if (!stringlist[i])
                continue;
            const platform::Size entry = dc->GetTextExtent(stringlist[i]);
            if (entry.width > extent.width)
                extent = entry;
        }
        return;
    case ValueFormat::RawDecimal:
        // Three nines per byte, so a 4-byte cell is measured as twelve of them.
        sample.assign(size_t(3 * width), u'9');
        break;
    case ValueFormat::RawHex:
        sample.assign(size_t(2 * width), u'A');
        break;
    case ValueFormat::RawBinary:
        // As many characters as FormatRawBinary writes: eight per byte.
        sample.assign(size_t(8 * width), u'0');
        break;
    default:
        break;
    }
    // The raw formats, and any format not listed, measure the sample built above; an unlisted
    // format measures empty text.
    extent = dc->GetTextExtent(sample);
}

} // namespace zrk
