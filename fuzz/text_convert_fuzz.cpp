// The C-library number conversions over fuzzed UTF-16 text: the input read both as 8-bit text
// widened byte for byte and as UTF-16 code units. Checks what the conversions promise: results
// always defined (no infinity, no NaN), the 32-bit readers agreeing with the 64-bit one, and
// agreement with the C library's strtoll / strtod on the same text.
#include "platform/text_convert.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, const std::u16string& text) {
    std::fprintf(stderr, "text convert fuzz: %s for \"%s\"\n", what,
                 platform::Narrow(text).c_str());
    std::abort();
}

locale_t CLocale() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

// The C library reads the text up to its first NUL; a code unit above 0xFF is no digit, blank
// or sign for either, so narrowing it to '?' changes nothing.
std::string CText(const std::u16string& text) {
    return platform::Narrow(text).c_str();
}

void CheckIntegers(const std::u16string& text) {
    int64_t wide = platform::wtoi64(text);
    int32_t narrow = platform::wtoi(text);
    if (platform::wtol(text) != narrow)
        Fail("wtol differs from wtoi", text);
    int64_t clamped = wide < INT32_MIN ? INT32_MIN : wide > INT32_MAX ? INT32_MAX : wide;
    if (narrow != clamped)
        Fail("wtoi is not wtoi64 saturated to 32 bits", text);
    std::string c = CText(text);
    if (wide != std::strtoll(c.c_str(), nullptr, 10))
        Fail("wtoi64 differs from strtoll", text);
}

// strtod reads hexadecimal, "inf" and "nan", which the conversions do not; compare only texts
// made of the characters a decimal number is written with.
bool IsDecimalAlphabet(const std::u16string& text) {
    for (char16_t c : text)
        if (c == 0 || c > 0x7F || !std::strchr("0123456789.eE+- \t\n\v\f\r", int(c)))
            return false;
    return true;
}

void CheckReal(const std::u16string& text) {
    double value = platform::wtof(text);
    if (!std::isfinite(value))
        Fail("wtof is not finite", text);
    if (!std::isfinite(platform::NarrowToFloat(value)))
        Fail("NarrowToFloat is not finite", text);
    if (!IsDecimalAlphabet(text))
        return;
    double c = strtod_l(CText(text).c_str(), nullptr, CLocale());
    if (std::isinf(c))
        c = std::copysign(DBL_MAX, c);
    if (std::memcmp(&c, &value, sizeof c) != 0)
        Fail("wtof differs from strtod", text);
}

void Check(const std::u16string& text) {
    CheckIntegers(text);
    CheckReal(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::u16string widened = platform::Widen(bytes);
    if (platform::Narrow(widened) != bytes)
        std::abort();
    Check(widened);

    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    Check(units);

    if (size >= sizeof(double)) {
        double any;
        std::memcpy(&any, data, sizeof any);
        if (!std::isfinite(platform::NarrowToFloat(any)))
            std::abort();
    }
    return 0;
}
