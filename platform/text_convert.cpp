/*
 * Reads decimal numbers out of UTF-16 text and converts text between 8-bit and 16-bit code units.
 * Every parser first cuts the text at its first NUL with UpToNul and skips leading blanks with
 * SkipBlanks. Integers are accumulated directly in the target type with saturation. Reals are
 * copied as ASCII into a narrow buffer, handed to strtod_l in a cached "C" locale, and then have
 * infinities and NaN replaced. Widen and Narrow map code units one to one.
 */
#include "text_convert.h"

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace platform {

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The text up to its first NUL.
std::u16string_view UpToNul(std::u16string_view text) {
    auto nul = text.find(u'\0');
    return nul == std::u16string_view::npos ? text : text.substr(0, nul);
}

size_t SkipBlanks(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

// strtod in the "C" locale, whatever locale the application has set (Qt sets the user's).
locale_t CLocale() {
    // Created on the first call and kept for the life of the process.
    static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

template <typename Int> Int ParseInteger(std::u16string_view text) {
    text = UpToNul(text);
    size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    // Accumulate as a negative number so that the minimum is reachable without overflow.
    constexpr Int lowest = std::numeric_limits<Int>::min();
    Int value = 0;
    bool saturated = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        Int digit = Int(text[i] - u'0');
        if (saturated)
            continue;
        // Checks before multiplying, so value * 10 - digit cannot pass the minimum. For int32 with
        // value -214748364: digit 8 gives a bound of -2147483640 / 10 = -214748364, which passes
        // and reaches -2147483648; digit 9 gives a bound of -214748363 and saturates.
        if (value < (lowest + digit) / 10) {
            saturated = true;
            continue;
        }
        value = value * 10 - digit;
    }
    if (saturated)
        return negative ? lowest : std::numeric_limits<Int>::max();
    if (negative)
        return value;
    // "2147483648" accumulates to the minimum, which has no positive counterpart, so it reads as
    // the maximum.
    return value == lowest ? std::numeric_limits<Int>::max() : Int(-value);
}

} // namespace

int32_t wtoi(std::u16string_view text) {
    return ParseInteger<int32_t>(text);
}
// Same as wtoi, since the result is 32-bit.
int32_t wtol(std::u16string_view text) {
    return ParseInteger<int32_t>(text);
}
int64_t wtoi64(std::u16string_view text) {
    return ParseInteger<int64_t>(text);
}

double wtof(std::u16string_view text) {
    text = UpToNul(text);
    size_t i = SkipBlanks(text);
    // Copy the longest readable decimal prefix: sign, digits, '.', digits, exponent.
    std::string number;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        number += char(text[i++]);
    size_t mantissaDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits)
        number += char(text[i]);
    if (i < text.size() && text[i] == u'.') {
        number += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits)
            number += char(text[i]);
    }
    // A bare sign or "." has no digits, so it reads as 0 without reaching strtod_l.
    if (mantissaDigits == 0)
        return 0.0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            exponent += char(text[j++]);
        size_t exponentDigits = 0;
        for (; j < text.size() && IsDigit(text[j]); ++j, ++exponentDigits)
            exponent += char(text[j]);
        // An 'e' with no digits after it ("1e", "2E+") is dropped, so the number reads as its
        // mantissa alone.
        if (exponentDigits > 0)
            number += exponent;
    }
    double value = strtod_l(number.c_str(), nullptr, CLocale());
    // Overflow to infinity keeps its sign but becomes the largest finite double.
    if (std::isinf(value))
        return value < 0 ? -DBL_MAX : DBL_MAX;
    if (std::isnan(value))
        return 0.0;
    return value;
}

float NarrowToFloat(double value) {
    if (std::isnan(value))
        return 0.0f;
    // An infinite input also lands in these two branches.
    if (value > double(FLT_MAX))
        return FLT_MAX;
    if (value < -double(FLT_MAX))
        return -FLT_MAX;
    return float(value);
}

std::u16string Widen(std::string_view text) {
    std::u16string wide(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        wide[i] = char16_t(static_cast<unsigned char>(text[i]));
    return wide;
}

std::string Narrow(std::u16string_view text) {
    std::string narrow(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
        narrow[i] = text[i] > 0xFF ? '?' : char(text[i]);
    return narrow;
}

} // namespace platform
