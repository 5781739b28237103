// printf-style formatting into UTF-16 with fuzzed formats and arguments.
//  1. Any format text with any mix of arguments must format without a fault.
//  2. One conversion built from fuzzed flags, width, precision, conversion and a matching
//     argument must give what the C library's snprintf gives in the "C" locale, with the
//     argument conversions the formatter documents.
#include "platform/text_convert.h"
#include "platform/text_format.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

using platform::FormatArg;

// Picks a unit count up to `maxUnits`, then makes one choice for the whole text: full 16-bit
// units, or single bytes that stay below 0x100. The loop stops when the provider has no bytes
// left, so the text can be shorter than the count. For example, with a count of 3, bytes chosen,
// and only 0x41 and 0x25 left, the text is "A%".
std::u16string ConsumeUtf16(FuzzedDataProvider& provider, size_t maxUnits) {
    std::u16string text;
    size_t units = provider.ConsumeIntegralInRange<size_t>(0, maxUnits);
    bool wide = provider.ConsumeBool();
    for (size_t i = 0; i < units && provider.remaining_bytes() > 0; ++i)
        text += wide ? provider.ConsumeIntegral<char16_t>()
                     : char16_t(provider.ConsumeIntegral<uint8_t>());
    return text;
}

// Format takes a braced list, so each argument count needs its own call; FormatAnything never
// makes more than five arguments.
std::u16string FormatWith(std::u16string_view format, const std::vector<FormatArg>& a) {
    switch (a.size()) {
    case 0:
        return platform::Format(format);
    case 1:
        return platform::Format(format, {a[0]});
    case 2:
        return platform::Format(format, {a[0], a[1]});
    case 3:
        return platform::Format(format, {a[0], a[1], a[2]});
    case 4:
        return platform::Format(format, {a[0], a[1], a[2], a[3]});
    default:
        return platform::Format(format, {a[0], a[1], a[2], a[3], a[4]});
    }
}

// The argument kinds are chosen without regard to the conversions in the format, so mismatched
// types, missing arguments and surplus arguments all reach the formatter.
void FormatAnything(FuzzedDataProvider& provider) {
    std::u16string format = ConsumeUtf16(provider, 64);
    std::vector<std::u16string> texts; // kept alive for the string arguments' views
    // Five is the most strings one input can add, so push_back never reallocates; a reallocation
    // would move short strings and leave the earlier views dangling.
    texts.reserve(5);
    std::vector<FormatArg> args;
    size_t count = provider.ConsumeIntegralInRange<size_t>(0, 5);
    for (size_t i = 0; i < count; ++i) {
        switch (provider.ConsumeIntegralInRange(0, 3)) {
        case 0:
            args.emplace_back(provider.ConsumeIntegral<int64_t>());
            break;
        case 1:
            args.emplace_back(provider.ConsumeIntegral<uint64_t>());
            break;
        case 2:
            args.emplace_back(provider.ConsumeFloatingPoint<double>());
            break;
        default:
            texts.push_back(ConsumeUtf16(provider, 16));
            args.emplace_back(std::u16string_view(texts.back()));
            break;
        }
    }
    // The bound allows 200000 output units for each format unit plus 1000 spare; a 64-unit format
    // may give up to 12,801,000 units.
    std::u16string out = FormatWith(format, args);
    // Widths and precisions are capped at 100000 characters per conversion.
    if (out.size() > format.size() * 200000 + 1000)
        std::abort();
}

// Prints the directive, the formatter's result narrowed, and the C library's text, then aborts so
// the fuzzer keeps the input.
[[noreturn]] void Mismatch(const std::string& format, const std::string& expected,
                           const std::u16string& got) {
    std::fprintf(stderr, "text format fuzz: \"%s\" gives \"%s\", the C library \"%s\"\n",
                 format.c_str(), platform::Narrow(got).c_str(), expected.c_str());
    std::abort();
}

// The attribute makes the compiler check the arguments as it does for printf.
std::string CFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string CFormat(const char* format, ...) {
    va_list args, copy;
    va_start(args, format);
    va_copy(copy, args);
    // A null buffer of size 0 makes vsnprintf return only the length needed; it reads a copy
    // because the first pass uses up that va_list.
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // One unit more for the NUL that vsnprintf writes, which pop_back removes; "%d" of 42 gives a
    // length of 2, a buffer of 3, and then "42".
    std::string out(size_t(length) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    va_end(args);
    out.pop_back();
    return out;
}

// Numbers near the edges the C library treats specially are far likelier than a uniform pick
// of 64 bits would make them.
int64_t ConsumeInteger(FuzzedDataProvider& provider) {
    switch (provider.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return 0;
    case 1:
        return provider.ConsumeIntegralInRange<int64_t>(-1000, 1000);
    case 2:
        // INT32_MIN - 1 and UINT32_MAX lie just outside 32 bits, on either side of the 32-bit
        // two's complement rule used for unsigned conversions.
        return provider.PickValueInArray<int64_t>({INT32_MIN, INT32_MAX, int64_t(INT32_MIN) - 1,
                                                   int64_t(UINT32_MAX), INT64_MIN, INT64_MAX});
    default:
        return provider.ConsumeIntegral<int64_t>();
    }
}

// The sources are: a list of rounding ties, infinities, NaN and extremes; multiples of 1/64 within
// ±1562.5, which are exact; small integers scaled by 2^-60 to 2^60; and any double.
double ConsumeReal(FuzzedDataProvider& provider) {
    switch (provider.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return provider.PickValueInArray<double>(
            {0.0, -0.0, 0.5, 1.5, 2.5, -0.5, 9.5, 99.5, 1e15, 1e16, 1e-5, 1e-4,
             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max(),
             std::numeric_limits<double>::denorm_min()});
    case 1:
        return double(provider.ConsumeIntegralInRange(-100000, 100000)) / 64.0;
    case 2:
        return std::ldexp(double(provider.ConsumeIntegralInRange(-1000, 1000)),
                          provider.ConsumeIntegralInRange(-60, 60));
    default:
        return provider.ConsumeFloatingPoint<double>();
    }
}

// The directive holds only flags, width and precision, so its one dot starts the precision:
// "%#8.3" gives 3, and "%-5" gives -1.
int PrecisionOf(const std::string& directive) {
    size_t dot = directive.find('.');
    return dot == std::string::npos ? -1 : std::atoi(directive.c_str() + dot + 1);
}

// Callers pass only finite values, so an 'e' is present; "1.0e+02" gives 2.
int DecimalExponent(const std::string& scientific) {
    return std::atoi(scientific.c_str() + scientific.find('e') + 1);
}

// glibc prints "%#.2g" of 99.5 as "1.e+02", a digit short, when rounding to the precision
// carries into the next power of ten; the C standard (and the formatter) give "1.0e+02". Such
// values are left out of the comparison.
bool RoundsIntoNextDecade(double value, int precision) {
    // Infinity, NaN and zero have no decade to carry into.
    if (!std::isfinite(value) || value == 0)
        return false;
    // %g takes a missing precision as 6 and a precision of 0 as 1.
    int significant = precision < 0 ? 6 : std::max(precision, 1);
    // For 99.5 at precision 2, "%.1e" gives exponent 2 but "%.60e" gives exponent 1, so the value
    // is skipped.
    return DecimalExponent(CFormat("%.*e", significant - 1, value)) !=
           DecimalExponent(CFormat("%.60e", value));
}

// Builds "%", then any of the flags in the fixed order "-+ #0", an optional width and precision,
// and one conversion. The formatter and snprintf then get the same value.
void CompareOneConversion(FuzzedDataProvider& provider) {
    const std::string conversions = "diuxXofFeEgGs";
    char conversion =
        conversions[provider.ConsumeIntegralInRange<size_t>(0, conversions.size() - 1)];
    bool integer = std::string("diuxXo").find(conversion) != std::string::npos;
    bool isString = conversion == 's';
    std::string directive = "%";
    for (char flag : std::string("-+ #0")) {
        if (!provider.ConsumeBool())
            continue;
        // Flags the C standard leaves undefined for the conversion are not compared.
        if (isString && flag != '-')
            continue;
        if (flag == '#' && (conversion == 'd' || conversion == 'i' || conversion == 'u'))
            continue;
        directive += flag;
    }
    // The width starts at 1, so it never begins with a 0 that would be read as the '0' flag.
    if (provider.ConsumeBool())
        directive += std::to_string(provider.ConsumeIntegralInRange(1, 40));
    if (provider.ConsumeBool())
        directive += "." + std::to_string(provider.ConsumeIntegralInRange(0, 40));

    std::string format = directive + conversion;
    std::string expected;
    std::u16string got;
    if (integer) {
        int64_t value = ConsumeInteger(provider);
        got = platform::Format(platform::Widen(format), {value});
        // With "ll", the C library reads the 64-bit value as long long.
        std::string c = directive + "ll" + conversion;
        if (conversion == 'd' || conversion == 'i') {
            expected = CFormat(c.c_str(), (long long)value);
        } else {
            // Negative numbers that fit 32 bits print as their 32-bit two's complement.
            unsigned long long u =
                value < 0 && value >= INT32_MIN ? uint32_t(int32_t(value)) : uint64_t(value);
            expected = CFormat(c.c_str(), u);
        }
    } else if (isString) {
        std::string text = provider.ConsumeRandomLengthString(32);
        // Mapping each byte to 32..126 keeps the text printable ASCII, so Widen changes nothing
        // and no NUL cuts the C copy short.
        for (char& ch : text)
            ch = char(' ' + (static_cast<unsigned char>(ch) % 95));
        std::u16string wide = platform::Widen(text);
        got = platform::Format(platform::Widen(format), {std::u16string_view(wide)});
        expected = CFormat(format.c_str(), text.c_str());
    } else {
        double value = ConsumeReal(provider);
        // Only '#' with g or G runs into the one-digit-short glibc output, so only that case is
        // filtered.
        bool alternateGeneral =
            (conversion == 'g' || conversion == 'G') && directive.find('#') != std::string::npos;
        if (alternateGeneral && RoundsIntoNextDecade(value, PrecisionOf(directive)))
            return;
        got = platform::Format(platform::Widen(format), {value});
        expected = CFormat(format.c_str(), value);
    }
    if (got != platform::Widen(expected))
        Mismatch(format, expected, got);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The "C" locale makes snprintf use '.' as the decimal point and group no digits.
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first choice sends each input to one of the two tests; the rest of the bytes feed that
    // test alone.
    FuzzedDataProvider provider(data, size);
    if (provider.ConsumeBool())
        FormatAnything(provider);
    else
        CompareOneConversion(provider);
    return 0;
}
