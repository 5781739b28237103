// The C library's wide-character number conversions (_wtof, _wtoi, _wtol, _wtoi64) over UTF-16
// text, and byte-for-byte widening of 8-bit text.
//
// Shared rules, as the C library: leading white space (TAB, LF, VT, FF, CR, space) is skipped,
// then an optional sign, then digits up to the first other character; a NUL ends the text;
// nothing readable gives 0. Only decimal notation is read (no hexadecimal floats, no "inf",
// no "nan": each of those reads as 0, or as the number before the first foreign character).
//
// Results are always defined, so nothing downstream meets undefined behaviour:
//  - wtoi, wtol: saturate at INT32_MIN / INT32_MAX on overflow (long is 32-bit on the
//    original platform);
//  - wtoi64: saturates at INT64_MIN / INT64_MAX;
//  - wtof: never infinite, never NaN: a magnitude beyond the double range ("1e999") gives
//    +/-DBL_MAX; one below the smallest denormal gives 0 (with its sign).
// NarrowToFloat is the single-precision narrowing every engineering value goes through: it
// saturates at +/-FLT_MAX instead of producing an infinity and maps NaN to 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

double wtof(std::u16string_view text);
int32_t wtoi(std::u16string_view text);
int32_t wtol(std::u16string_view text);
int64_t wtoi64(std::u16string_view text);

float NarrowToFloat(double value);

// 8-bit text widened byte for byte (each byte becomes the code unit of the same value).
std::u16string Widen(std::string_view text);
// UTF-16 text narrowed to 8 bits; code units above 0xFF become '?'. For diagnostics and ASCII.
std::string Narrow(std::u16string_view text);

// The C library's iswspace over the characters the conversions skip.
constexpr bool IsBlank(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

} // namespace platform
