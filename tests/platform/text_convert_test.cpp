/*
 * Tests the UTF-16 number readers, the float narrowing and the byte widening against C-library
 * behaviour. wtoi, wtol and wtoi64 skip only the six C blanks, take an optional sign and ASCII
 * digits, stop at the first other character or a NUL, and clamp at the 32-bit or 64-bit limits.
 * wtof reads decimal forms only, saturates at DBL_MAX instead of giving infinity, and keeps the
 * sign of zero. A fixture repeats the checks under a locale whose decimal point is ',', and the
 * last tests check that Widen and Narrow map bytes one to one.
 */
#include "platform/text_convert.h"
#include "platform/text_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using platform::Narrow;
using platform::NarrowToFloat;
using platform::Widen;
using platform::wtof;
using platform::wtoi;
using platform::wtoi64;
using platform::wtol;

constexpr int32_t kI32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kI32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kI64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kI64Min = std::numeric_limits<int64_t>::min();

// One text carries both expectations, because wtoi and wtol share the 32-bit clamp while wtoi64
// reads on to the 64-bit one.
struct IntegerCase {
    std::u16string text;
    int32_t narrow; // wtoi and wtol
    int64_t wide;   // wtoi64
};

// u16string rather than a literal pointer so that cases can hold a NUL inside the text.
std::u16string WithNul(std::u16string before, std::u16string after) {
    return before + u'\0' + after;
}

TEST(IntegerConversion, ReadsLikeTheCLibrary) {
    const IntegerCase cases[] = {
        {u"", 0, 0},
        {u"42", 42, 42},
        {u"007", 7, 7},
        {u"+8", 8, 8},
        {u"-17", -17, -17},
        {u" \t\r\n\v\f-17xyz", -17, -17},
        {u"12ab34", 12, 12},
        {u"1 2", 1, 1},
        {u"1.9", 1, 1},
        {u"-1.9e3", -1, -1},
        {u"0x10", 0, 0},
        // Nothing readable.
        {u"abc", 0, 0},
        {u"-", 0, 0},
        {u"+-5", 0, 0},
        {u"- 5", 0, 0},
        {u"x5", 0, 0},
        // Only the six C blanks are skipped: not NBSP, not the other Unicode spaces.
        {u"\u00A05", 0, 0},
        {u"\u30005", 0, 0},
        // Other scripts' digits are not digits.
        {u"\uFF15", 0, 0},
        {u"1\u0662", 1, 1},
        // A NUL ends the text.
        {WithNul(u"12", u"34"), 12, 12},
        {WithNul(u"", u"5"), 0, 0},
        {WithNul(u" -", u"5"), 0, 0},
        // 32-bit limits; wtoi64 reads on.
        {u"2147483640", 2147483640, 2147483640LL},
        {u"2147483646", 2147483646, 2147483646LL},
        {u"-2147483647", -2147483647, -2147483647LL},
        {u"2147483647", kI32Max, 2147483647LL},
        {u"2147483648", kI32Max, 2147483648LL},
        {u"-2147483648", kI32Min, -2147483648LL},
        {u"-2147483649", kI32Min, -2147483649LL},
        {u"4294967296", kI32Max, 4294967296LL},
        {u"-4294967296", kI32Min, -4294967296LL},
        // 64-bit limits.
        {u"9223372036854775806", kI32Max, kI64Max - 1},
        {u"-9223372036854775807", kI32Min, kI64Min + 1},
        {u"9223372036854775807", kI32Max, kI64Max},
        {u"9223372036854775808", kI32Max, kI64Max},
        {u"-9223372036854775808", kI32Min, kI64Min},
        {u"-9223372036854775809", kI32Min, kI64Min},
        {u"18446744073709551616", kI32Max, kI64Max},
        {u"1234567890123456789012345678901234567890", kI32Max, kI64Max},
        {u"-1234567890123456789012345678901234567890x", kI32Min, kI64Min},
        // Leading zeros are no overflow, however many.
        {u"-000000000000000000000000000000000000000001", -1, -1},
        {u"0000000000000000000000000000000000000002147483647", kI32Max, 2147483647LL},
    };
    // Narrow makes the text printable in the trace when a case fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        EXPECT_EQ(wtoi(c.text), c.narrow);
        EXPECT_EQ(wtol(c.text), c.narrow);
        EXPECT_EQ(wtoi64(c.text), c.wide);
    }
}

struct RealCase {
    std::u16string text;
    double expected;
};

TEST(RealConversion, ReadsLikeTheCLibrary) {
    // With 400 zeros, "1" followed by them is 1e400, which is above DBL_MAX and so saturates. With
    // e-400 added it is exactly 1. "0." with the zeros and then "1" is 1e-401, which is below the
    // smallest denormal, so it reads as zero; adding e401 brings it back to 1.
    const std::u16string manyZeros(400, u'0');
    const RealCase cases[] = {
        {u"", 0.0},
        {u"1.5", 1.5},
        {u" \t\r\n\v\f1.5", 1.5},
        {u"+2.25", 2.25},
        {u"-3", -3.0},
        {u"007.5", 7.5},
        // Decimal point forms.
        {u".5", 0.5},
        {u"5.", 5.0},
        {u"-.5e1", -5.0},
        {u"+.25", 0.25},
        // Exponents, complete or not.
        {u"1e3", 1000.0},
        {u"1E3", 1000.0},
        {u"2E-2", 0.02},
        {u"1.5e+2x", 150.0},
        {u"1e", 1.0},
        {u"1e+", 1.0},
        {u"1e-", 1.0},
        {u"1ex", 1.0},
        {u"1e 3", 1.0},
        {u"1e3.5", 1000.0},
        {u"1e003", 1000.0},
        // Stops at the first character that does not fit.
        {u"12,5", 12.0},
        {u"1.2.3", 1.2},
        {u"3.25abc", 3.25},
        {u"1 000", 1.0},
        // Nothing readable.
        {u"abc", 0.0},
        {u".", 0.0},
        {u"-", 0.0},
        {u"+.e5", 0.0},
        {u"e5", 0.0},
        {u"- 1", 0.0},
        {u"\u00A01", 0.0},
        {u"\uFF11", 0.0},
        // No infinities, NaNs or hexadecimal.
        {u"inf", 0.0},
        {u"-infinity", 0.0},
        {u"INF", 0.0},
        {u"nan", 0.0},
        {u"NaN(123)", 0.0},
        {u"0x10", 0.0},
        {u"0x1p3", 0.0},
        {u"-0x1A", 0.0},
        // A NUL ends the text.
        {WithNul(u"1.5", u"e3"), 1.5},
        {WithNul(u"1e", u"3"), 1.0},
        {WithNul(u"", u"7"), 0.0},
        // Range: saturation instead of infinity, zero below the smallest denormal.
        {u"1.7976931348623157e308", DBL_MAX},
        {u"1.8e308", DBL_MAX},
        {u"1e999", DBL_MAX},
        {u"-1e999", -DBL_MAX},
        {u"1e99999999999999999999", DBL_MAX},
        {u"-1e99999999999999999999", -DBL_MAX},
        {u"1e-999", 0.0},
        {u"1e-99999999999999999999", 0.0},
        {u"0e99999", 0.0},
        {u"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {u"2.2250738585072014e-308", DBL_MIN},
        // Very long digit strings are read in full.
        {u"1" + manyZeros, DBL_MAX},
        {u"1" + manyZeros + u"e-400", 1.0},
        {u"0." + manyZeros + u"1", 0.0},
        {u"0." + manyZeros + u"1e401", 1.0},
        {u"123456789012345678901234567890", 123456789012345678901234567890.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.text).substr(0, 60));
        double value = wtof(c.text);
        EXPECT_EQ(value, c.expected);
        // No input, however large or odd, may yield infinity or NaN.
        EXPECT_FALSE(std::isinf(value) || std::isnan(value));
    }
}

// An underflow or a written zero keeps its sign, so only the '-' inputs give negative zero.
TEST(RealConversion, KeepsTheSignOfZero) {
    EXPECT_FALSE(std::signbit(wtof(u"1e-999")));
    EXPECT_TRUE(std::signbit(wtof(u"-1e-999")));
    EXPECT_TRUE(std::signbit(wtof(u"-0")));
    EXPECT_TRUE(std::signbit(wtof(u"-0.0e5")));
}

// Applications (Qt among them) set the user's locale; a ',' decimal point must change neither
// reading nor printing.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // The current locale name is copied because the pointer setlocale returns may be
        // overwritten by later calls.
        m_saved = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8",
                                 "fr_FR", "nl_NL.UTF-8", "ru_RU.UTF-8", "it_IT.UTF-8"}) {
            // The first locale that installs with a ',' decimal point stays in force for the test;
            // TearDown puts the saved one back.
            if (std::setlocale(LC_ALL, name) && *std::localeconv()->decimal_point == ',')
                return;
        }
        std::setlocale(LC_ALL, m_saved.c_str());
        GTEST_SKIP() << "no locale with a ',' decimal point is installed";
    }
    void TearDown() override { std::setlocale(LC_ALL, m_saved.c_str()); }

private:
    std::string m_saved;
};

TEST_F(CommaLocale, ConversionsKeepTheDecimalPoint) {
    EXPECT_EQ(wtof(u"2.5"), 2.5);
    // The comma stops reading even in this locale, so "2,5" reads as 2.
    EXPECT_EQ(wtof(u"2,5"), 2.0);
    EXPECT_EQ(wtof(u"-1.25e1"), -12.5);
    EXPECT_EQ(platform::Format(u"%.2f|%g|%e", {2.5, 0.5, 1.5}), u"2.50|0.5|1.500000e+00");
    EXPECT_EQ(platform::FormatFixed(-0.125, 3), u"-0.125");
}

TEST(NarrowToFloat, SaturatesAndDropsNaN) {
    // The next double above FLT_MAX is a value no finite float can hold exactly.
    const double justAboveFltMax = std::nextafter(double(FLT_MAX), HUGE_VAL);
    // Half an ulp above FLT_MAX: a plain conversion rounds this to infinity.
    const double roundsToInfinity = 3.4028235677973366e38;
    const struct {
        double value;
        float expected;
    } cases[] = {
        {0.0, 0.0f},
        {0.1, 0.1f},
        {-2.5, -2.5f},
        {double(FLT_MAX), FLT_MAX},
        {-double(FLT_MAX), -FLT_MAX},
        {justAboveFltMax, FLT_MAX},
        {roundsToInfinity, FLT_MAX},
        {-roundsToInfinity, -FLT_MAX},
        {1e300, FLT_MAX},
        {-1e300, -FLT_MAX},
        {DBL_MAX, FLT_MAX},
        {HUGE_VAL, FLT_MAX},
        {-HUGE_VAL, -FLT_MAX},
        {1e-50, 0.0f},
        {std::numeric_limits<double>::quiet_NaN(), 0.0f},
        {-std::numeric_limits<double>::quiet_NaN(), 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        float narrowed = NarrowToFloat(c.value);
        EXPECT_EQ(narrowed, c.expected);
        // Like wtof, NarrowToFloat never gives infinity or NaN: large values clamp to ±FLT_MAX and
        // NaN of either sign becomes zero.
        EXPECT_TRUE(std::isfinite(narrowed));
    }
}

// Every byte value 0 to 255 becomes the code unit of the same number, and Narrow turns them back
// into the same bytes.
TEST(ByteWidening, MapsEachByteToTheSameCodeUnit) {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    std::u16string wide = Widen(bytes);
    ASSERT_EQ(wide.size(), 256u);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(int(wide[size_t(b)]), b);
    EXPECT_EQ(Narrow(wide), bytes);
}

TEST(ByteWidening, NarrowReplacesWhatDoesNotFitInAByte) {
    EXPECT_EQ(Narrow(u"A\u00E9\u0100\u20AC\U0001F600z"), "A\xE9????z");
    EXPECT_EQ(Narrow(WithNul(u"a", u"b")), std::string("a\0b", 3));
}

} // namespace
