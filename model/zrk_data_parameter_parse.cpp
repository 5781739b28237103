// Typed and pasted text back to values: binary, hexadecimal and decimal raw text, engineering
// values, and string-list entries.
#include "model/zrk_data_parameter.h"

#include "platform/text_convert.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace zrk {

namespace {

char16_t ToUpperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

// Digit value of an upper-cased character in base 2 or 16, or -1.
int DigitValue(char16_t c, int base) {
    int value = -1;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    return value < base ? value : -1;
}

// Digits of `bitsPerDigit` bits each, most significant first. Digits that would be shifted by
// 64 bits or more add nothing. A foreign character gives 0 and false.
bool ParseDigits(std::u16string_view text, int bitsPerDigit, RawValue& raw) {
    raw = 0;
    RawValue value = 0;
    const size_t length = text.size();
    for (size_t i = 0; i < length; ++i) {
        const int digit = DigitValue(ToUpperAscii(text[i]), 1 << bitsPerDigit);
        if (digit < 0)
            return false;
        const size_t shift = (length - 1 - i) * size_t(bitsPerDigit);
        if (shift < 64)
            value += RawValue(digit) << shift;
    }
    raw = value;
    return true;
}

// The simple (one-to-one) Unicode lower-case mapping, taken from the C.UTF-8 locale so that
// a string match does not change with the locale the application runs in. Without that
// locale only ASCII letters are lowered.
locale_t UnicodeLocale() {
    static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    return locale;
}

char32_t LowerCodePoint(char32_t c) {
    if (locale_t locale = UnicodeLocale())
        return char32_t(towlower_l(wint_t(c), locale));
    return c >= U'A' && c <= U'Z' ? c + 32 : c;
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Lower-cased code points of UTF-16 text; an unpaired surrogate stands for itself.
std::u32string LowerCased(std::u16string_view text) {
    std::u32string lowered;
    lowered.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            c = 0x10000 + ((char32_t(text[i]) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            ++i;
        }
        lowered += LowerCodePoint(c);
    }
    return lowered;
}

} // namespace

bool CZRKData_Parameter::ParseBinaryText(std::u16string_view text, RawValue& raw) {
    return ParseDigits(text, 1, raw);
}

bool CZRKData_Parameter::ParseHexText(std::u16string_view text, RawValue& raw) {
    return ParseDigits(text, 4, raw);
}

bool CZRKData_Parameter::ParseDecimalText(std::u16string_view text, RawValue& raw) {
    raw = RawValue(platform::wtoi64(text));
    return true;
}

bool CZRKData_Parameter::ParseValueText(std::u16string_view text, float& value) {
    // wtof is never infinite or NaN; the narrowing holds magnitudes at FLT_MAX.
    value = platform::NarrowToFloat(platform::wtof(text));
    return true;
}

bool CZRKData_Parameter::SetCellFromStringText(CellIndex index, std::u16string_view text,
                                               bool write) {
    if (!nstrings || !stringlist || !masklist || !comparelist)
        return true;
    const std::u32string wanted = LowerCased(text);
    for (size_t i = 0; i < *nstrings; ++i) {
        if (!stringlist[i] || LowerCased(stringlist[i]) != wanted)
            continue;
        // Bits outside the mask become one; bits inside take the compare value.
        const RawValue raw = ~ListEntry(masklist, i) | ListEntry(comparelist, i);
        if (write)
            WriteRawCell(index, raw);
        return true;
    }
    return false;
}

} // namespace zrk
