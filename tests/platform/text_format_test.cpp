/*
 * Tests platform::Format and platform::FormatFixed, which turn printf-style formats into UTF-16
 * text. Most cases use the C library's snprintf as the reference. An OracleCase holds a narrow
 * format and at most one argument. Expected runs it through snprintf, while Actual widens the
 * format (and any string argument) and calls Format. ExpectSameAsCLibrary narrows the result and
 * compares the two. The remaining tests check behaviour that has no printf counterpart against
 * literal expectations: missing arguments, unknown conversions, arguments converted between kinds,
 * skipped length modifiers, and widths counted in UTF-16 code units.
 */
#include "platform/text_format.h"

#include "platform/text_convert.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace {

using platform::Format;
using platform::FormatArg;
using platform::FormatFixed;
using platform::Narrow;
using platform::Widen;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The C library's own output, the reference for every ASCII case. The tests run in the "C"
// locale (nothing in this binary changes it outside its own scoped fixture).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
template <typename... Args> std::string CFormat(const char* format, Args... args) {
    // With a null buffer and size 0, snprintf writes nothing and returns the length the output
    // needs, not counting the terminator.
    int length = std::snprintf(nullptr, 0, format, args...);
    // One extra element holds the terminator that the second snprintf call always writes.
    std::vector<char> buffer(size_t(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), format, args...);
    // The string is built from the reported length, so the terminator is left out.
    return std::string(buffer.data(), size_t(length));
}
#pragma GCC diagnostic pop

using OracleArg = std::variant<std::monostate, int, unsigned, double, const char*>;

// A format plus at most one argument; std::monostate means the format is formatted with no
// argument at all, as in the "%%" and plain-text cases.
struct OracleCase {
    const char* format;
    OracleArg arg;
};

// std::visit picks the held alternative at compile time, and the monostate branch passes only the
// format to snprintf.
std::string Expected(const OracleCase& c) {
    return std::visit(
        [&](auto value) -> std::string {
            if constexpr (std::is_same_v<decltype(value), std::monostate>)
                return CFormat(c.format);
            else
                return CFormat(c.format, value);
        },
        c.arg);
}

// Format takes a UTF-16 format and braced FormatArg lists, so a narrow string argument is widened
// first; int, unsigned and double go in as they are.
std::u16string Actual(const OracleCase& c) {
    std::u16string format = Widen(c.format);
    return std::visit(
        [&](auto value) -> std::u16string {
            using T = decltype(value);
            if constexpr (std::is_same_v<T, std::monostate>)
                return Format(format);
            else if constexpr (std::is_same_v<T, const char*>)
                return Format(format, {Widen(value)});
            else
                return Format(format, {value});
        },
        c.arg);
}

// SCOPED_TRACE tags any failure with the format and the C library's text, so the failing case can
// be told apart inside one test.
void ExpectSameAsCLibrary(const std::vector<OracleCase>& cases) {
    for (const auto& c : cases) {
        std::string expected = Expected(c);
        SCOPED_TRACE(std::string(c.format) + " -> " + expected);
        // Narrow turns Format's UTF-16 result back into narrow text; every oracle case is ASCII,
        // so the two strings compare byte for byte.
        EXPECT_EQ(Narrow(Actual(c)), expected);
    }
}

TEST(FormatMatchesCLibrary, Integers) {
    // Among these, "%.0d" with 0 prints no digits and "%#.0o" with 0 prints a single '0', as the C
    // standard requires; Format must match both.
    ExpectSameAsCLibrary({
        {"%d", 42},
        {"%d", -42},
        {"%d", INT_MIN},
        {"%d", INT_MAX},
        {"%i", 7},
        {"%u", 4000000000u},
        {"%x", 255},
        {"%X", 0xBEEF},
        {"%o", 8},
        {"%-8d|", 42},
        {"%8d|", -42},
        {"%08d", -42},
        {"%-08d|", -42},
        {"%+d", 5},
        {"%+d", -5},
        {"%+d", 0},
        {"% d", 5},
        {"% d", -5},
        {"%+ d", 5},
        {"%.5d", 42},
        {"%8.3d|", -7},
        {"%08.3d|", 42},
        {"%.0d|", 0},
        {"%#x", 255},
        {"%#X", 255},
        {"%#x", 0},
        {"%#o", 8},
        {"%#o", 0},
        {"%#.0o|", 0},
        {"%#.3o", 8},
        {"%#5o|", 8},
        {"%#.0x|", 0},
        {"%#10x|", 255},
        {"%#010x", 255},
        {"%+u", 5u},
        // Negative values to the unsigned conversions: 32-bit two's complement.
        {"%x", -1},
        {"%X", -255},
        {"%X", INT_MIN},
        {"%u", -1},
        {"%o", -1},
        {"%08X", -2},
    });
}

TEST(FormatMatchesCLibrary, CharactersStringsAndPercent) {
    // %c takes its character as an int, matching how a char reaches snprintf through the variadic
    // call.
    ExpectSameAsCLibrary({
        {"%c", int('A')},
        {"%5c|", int('A')},
        {"%-3c|", int('B')},
        {"%s", "text"},
        {"%s", ""},
        {"%5s|", "ab"},
        {"%-5s|", "ab"},
        {"%.2s", "abcdef"},
        {"%5.1s|", "xyz"},
        {"%.0s|", "abc"},
        {"%-3s|", "toolong"},
        {"[%10s]", "Map"},
        {"%%", std::monostate()},
        {"100%% done", std::monostate()},
        {"no conversion", std::monostate()},
    });
}

TEST(FormatMatchesCLibrary, FixedNotation) {
    // For example, 2.675 is stored slightly below 2.675, so "%.2f" prints 2.67, and DBL_MAX under
    // "%f" prints every one of its integer digits.
    ExpectSameAsCLibrary({
        {"%f", 3.14159},
        {"%f", 0.0},
        {"%f", -0.0},
        {"%f", 1e-7},
        {"%lf", 1.5},
        {"%10.3f|", 3.14159},
        {"%-10.3f|", -3.14159},
        {"%08.2f", -3.14159},
        {"%08.2f", 3.14159},
        {"%+.0f", 0.4},
        {"%+f", -1.0},
        {"% f", 1.0},
        {"%#.0f", 3.0},
        {"%.2f", -0.001},
        // Halves round on the exact binary value: ties to even, and 1.005 lies below its half.
        {"%.0f", 0.5},
        {"%.0f", 1.5},
        {"%.0f", 2.5},
        {"%.0f", -2.5},
        {"%.0f", 3.5},
        {"%.f", 2.5},
        {"%.2f", 0.125},
        {"%.2f", 0.375},
        {"%.2f", 1.005},
        {"%.2f", 2.675},
        {"%.1f", 0.25},
        {"%.1f", 0.35},
        {"%.3f", 9.9995},
        // Long expansions: every digit of the binary value.
        {"%.40f", 0.1},
        {"%.40f", 1e-30},
        {"%.60f", 1.0 / 3.0},
        {"%f", 1e300},
        {"%.0f", 1e22},
        {"%.0f", 1e23},
        {"%f", DBL_MAX},
        {"%.3f", double(FLT_MAX)},
    });
}

TEST(FormatMatchesCLibrary, ExponentAndGeneralNotation) {
    // For %g the exponent X picks the style: with precision P (6 by default), %e is used when X <
    // -4 or X >= P. So 0.0001 (X = -4) prints 0.0001 but 0.00001 prints 1e-05, and 123456 stays
    // while 1234567 becomes 1.23457e+06.
    ExpectSameAsCLibrary({
        {"%e", 12345.678},    {"%E", 0.00012},   {"%.0e", 12345.0}, {"%#.0e", 5.0},
        {"%.3e", -0.0},       {"%e", 1e300},     {"%e", 5e-324},    {"%12.4e|", 3.14159},
        {"%-12.2E|", -1e-10}, {"%+e", 0.5},      {"%g", 0.0001},    {"%g", 0.00001},
        {"%g", 123456.0},     {"%g", 1234567.0}, {"%g", 100000.0},  {"%g", 1e6},
        {"%g", 0.0},          {"%g", -1.5},      {"%G", 1e-10},     {"%.3g", 3.14159},
        {"%.0g", 2.5},        {"%.1g", 0.05},    {"%.10g", 0.1},    {"%.17g", 0.1},
        {"%10.4g|", 3.14159}, {"%+g", 2.0},      {"%08g", -1.5},    {"%#g", 1.5},
        {"%#g", 100000.0},    {"%#g", 1e-5},     {"%#g", 0.0},      {"%#.3g", 1.0},
        {"%#.0g", 2.0},       {"%#G", 1e20},
    });
}

TEST(FormatMatchesCLibrary, InfinityAndNaN) {
    // Signs, widths, the 0 flag and the case of the letters on infinity and NaN must all come out
    // exactly as the C library writes them.
    ExpectSameAsCLibrary({
        {"%f", kInf},
        {"%f", -kInf},
        {"%F", kInf},
        {"%5.1f|", kInf},
        {"%-6f|", -kInf},
        {"%010f", kInf},
        {"%+f", kInf},
        {"%e", kInf},
        {"%G", -kInf},
        {"%f", kNaN},
        {"%E", kNaN},
        {"%f", -kNaN},
    });
}

TEST(Format, TemplateIdiomBuildsThePrecision) {
    // The doubled "%%" gives a literal '%', so one Format call builds the format that a second
    // call then uses.
    std::u16string format = Format(u"%%.%df", {3});
    EXPECT_EQ(format, u"%.3f");
    EXPECT_EQ(Format(format, {2.0 / 3.0}), u"0.667");
    // The float 2.5f rounds half to even under "%.0f", giving "2".
    EXPECT_EQ(Format(Format(u"%%.%df", {0}), {2.5f}), u"2");
    // The inner call gives "%8.2f|"; -1.005 is stored just above -1.005 in magnitude terms below
    // the half, so it rounds to "-1.00", and three spaces pad it to width 8.
    EXPECT_EQ(Format(Format(u"%%%d.%df|", {8, 2}), {-1.005}), u"   -1.00|");
}

TEST(Format, MissingArgumentsPrintNothing) {
    // All six conversions find no argument, so only the literal letters are left.
    EXPECT_EQ(Format(u"a%db%sc%fd%xe%cf"), u"abcdef");
    // The third %d has no argument left and prints nothing, while the dash before it stays.
    EXPECT_EQ(Format(u"%d-%d-%d", {1, 2}), u"1-2-");
    EXPECT_EQ(Format(u"%s = %s\n", {u"key"}), u"key = \n");
}

TEST(Format, UnknownConversionIsCopiedAndTakesNoArgument) {
    // An unknown conversion letter is copied with its '%' and takes no argument, so the 7 goes to
    // the %d that follows.
    EXPECT_EQ(Format(u"%k%d", {7}), u"%k7");
    EXPECT_EQ(Format(u"%-5q|%d", {7}), u"%-5q|7");
    EXPECT_EQ(Format(u"%\u00E9%d", {7}), u"%\u00E97");
    // A '%' at the end of the format, or a spec cut short after its width and precision, is copied
    // unchanged.
    EXPECT_EQ(Format(u"50%"), u"50%");
    EXPECT_EQ(Format(u"%5.2"), u"%5.2");
}

TEST(Format, ArgumentsConvertByValue) {
    // Each case pairs one argument of any FormatArg kind with a conversion that may expect a
    // different kind.
    const struct {
        std::u16string_view format;
        FormatArg arg;
        std::u16string_view expected;
    } cases[] = {
        {u"%f", 3, u"3.000000"},
        {u"%.1f", -7LL, u"-7.0"},
        {u"%e", 1000u, u"1.000000e+03"},
        {u"%d", 2.9, u"2"},
        {u"%d", -2.9, u"-2"},
        {u"%d", 2.9f, u"2"},
        {u"%d", 1e30, u"9223372036854775807"},
        {u"%d", -1e30, u"-9223372036854775808"},
        {u"%d", 4000000000u, u"4000000000"},
        {u"%d", std::numeric_limits<unsigned long long>::max(), u"18446744073709551615"},
        {u"%i", std::numeric_limits<uint64_t>::max() - 1, u"18446744073709551614"},
        {u"%+d", std::numeric_limits<unsigned long long>::max(), u"+18446744073709551615"},
        {u"%u", short(-1), u"4294967295"},
        {u"%X", static_cast<signed char>(-1), u"FFFFFFFF"},
        {u"%x", -4294967296LL, u"ffffffff00000000"},
        {u"%X", std::numeric_limits<long long>::min(), u"8000000000000000"},
        {u"%u", 3.7, u"3"},
        {u"%d", static_cast<unsigned short>(65535), u"65535"},
        {u"%c", u'\u00E9', u"\u00E9"},
        {u"%c", 0x20AC, u"\u20AC"},
    };
    // The expected values show the conversion rules. Doubles go to %d and %u truncated toward zero
    // (2.9 → 2, -2.9 → -2) and saturate at the int64 limits. Unsigned 64-bit values print as
    // unsigned even under %d. Types narrower than 32 bits print in 32 bits under %x and %u (short
    // -1 → 4294967295), while 64-bit values print all 64 bits.
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.format) + " -> " + Narrow(c.expected));
        EXPECT_EQ(Format(c.format, {c.arg}), c.expected);
    }
}

TEST(Format, LengthModifiersAreAcceptedAndIgnored) {
    // The value needs more than 32 bits, so printing it whole shows that no modifier narrows it.
    const int64_t big = -9000000000LL;
    EXPECT_EQ(Format(u"%I64d", {big}), u"-9000000000");
    // The value is printed from its own type: "%hd" with 70000 and "%hhd" with 300 are not cut
    // down to short or char.
    EXPECT_EQ(Format(u"%lld|%ld|%hd|%hhd|%zu", {big, big, 70000, 300, 5u}),
              u"-9000000000|-9000000000|70000|300|5");
    EXPECT_EQ(Format(u"%I64X", {int64_t(0x123456789A)}), u"123456789A");
    EXPECT_EQ(Format(u"%Lf", {0.5}), u"0.500000");
}

TEST(Format, KeepsUtf16TextAndCountsCodeUnits) {
    // Text around the conversion, outside ASCII, is copied code unit for code unit.
    EXPECT_EQ(Format(u"\u00B0%s\u2030", {u"\u03A9\u00E9"}), u"\u00B0\u03A9\u00E9\u2030");
    // Width and precision count UTF-16 code units: the one-unit é gets three spaces of padding
    // under %4s, and %.1s keeps one unit of the two.
    EXPECT_EQ(Format(u"%4s|%.1s|", {u"\u00E9", u"\u00E9\u00E9"}), u"   \u00E9|\u00E9|");
    // A null char16_t pointer formats as empty text.
    EXPECT_EQ(Format(u"%s", {static_cast<const char16_t*>(nullptr)}), u"");
    // A 200-unit width is honoured in full, with 199 spaces before the 1.
    EXPECT_EQ(Format(u"%200d", {1}).size(), 200u);
}

TEST(FormatFixed, MatchesPrecisionStar) {
    // The 19 values here, each tried with all 7 decimal counts, give 133 comparisons against
    // "%.*f".
    const double values[] = {0.0,   -0.0,   0.5,      1.5,  2.5,  0.125,   0.375,
                             1.005, 2.675,  -9.995,   1e-7, 1e21, DBL_MAX, double(0.1f),
                             -1.5,  1234.5, 999.9999, kInf, -kInf};
    const int decimals[] = {0, 1, 2, 3, 6, 17, 40};
    for (double value : values) {
        for (int d : decimals) {
            std::string expected = CFormat("%.*f", d, value);
            SCOPED_TRACE(expected);
            // FormatFixed(value, d) must equal snprintf's "%.*f" with d as the precision, rounding
            // included.
            EXPECT_EQ(Narrow(FormatFixed(value, d)), expected);
        }
    }
}

TEST(FormatFixed, NegativeDecimalsMeanNone) {
    // A negative decimal count acts as 0: 2.5 rounds half to even to "2", and -3.75 rounds to
    // "-4".
    EXPECT_EQ(FormatFixed(2.5, -3), u"2");
    EXPECT_EQ(FormatFixed(-3.75, -1), u"-4");
}

} // namespace
