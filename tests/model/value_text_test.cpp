// A cell's text in the five formats, the failure texts, measuring, and parsing text back.
#include "host_map_fixture.h"

#include "platform/headless/recording_device_context.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace zrk {
namespace {

using test::HostMap;

// Gathers what one FormatCellText call gives back: its result, the text, and the colour with the
// flag that says whether that colour applies.
struct Text {
    bool ok = false;
    std::u16string text;
    platform::Colour colour;
    bool hasColour = false;
};

// Calls FormatCellText with outputs seeded to values it must replace, so a test sees each one
// written. The raw-format test expects colour 0 and no flag after this seed, and every failure
// case expects its own text in place of "stale". Decimals default to 2.
Text Format(const CZRKData_Parameter& map, CellIndex index, uint16_t format,
            uint16_t decimals = 2) {
    Text t;
    t.colour = platform::Colour(0xABCDEF);
    t.hasColour = true;
    t.text = u"stale";
    t.ok = map.FormatCellText(index, format, decimals, t.text, t.colour, t.hasColour);
    return t;
}

TEST(FormatCellText, RawFormatsOfATwoByteCell) {
    // The third HostMap argument is the cell width in bytes, as the next test shows by passing
    // each case's width there.
    HostMap host(1, 0, 2);
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    // 0x00AB is 10 × 16 + 11 = 171. On two bytes hex pads to four digits and binary to sixteen,
    // while decimal is not padded.
    host.SetCell(0, 0x00AB);
    const struct {
        uint16_t format;
        std::u16string text;
    } cases[] = {{ValueFormat::RawHex, u"00AB"},
                 {ValueFormat::RawBinary, u"0000000010101011"},
                 {ValueFormat::RawDecimal, u"171"}};
    for (const auto& c : cases) {
        const Text t = Format(map, 0, c.format);
        EXPECT_TRUE(t.ok);
        EXPECT_EQ(t.text, c.text) << c.format;
        // Raw formats give no colour, so the seeded colour is cleared to 0 and the flag to false.
        EXPECT_FALSE(t.hasColour);
        EXPECT_EQ(t.colour, platform::Colour(0));
    }
}

// Hex and decimal read only the low 32 bits. 0x123456789 on eight bytes loses its leading 1 yet is
// still padded to sixteen digits, and 0xFFFFFFFF shows -1 even with psigned clear. Binary keeps
// all 64 bits, as the bit-63 case shows, and pads to eight digits a byte.
TEST(FormatCellText, RawFormatsUseTheLowThirtyTwoBitsAndTheCellWidth) {
    const struct {
        uint16_t width;
        int32_t psigned;
        RawValue raw;
        uint16_t format;
        std::u16string text;
    } cases[] = {
        {1, 1, 0xFF, ValueFormat::RawDecimal, u"255"}, // not -1: the low 32 bits as signed
        {4, 0, 0xFFFFFFFF, ValueFormat::RawDecimal, u"-1"},
        {1, 0, 0x0F, ValueFormat::RawHex, u"0F"},
        {4, 0, 0xDEADBEEF, ValueFormat::RawHex, u"DEADBEEF"},
        {8, 0, 0x123456789, ValueFormat::RawHex, u"0000000023456789"},
        {8, 0, 0x8000000000000001, ValueFormat::RawBinary,
         u"1000000000000000000000000000000000000000000000000000000000000001"},
        {1, 0, 0x05, ValueFormat::RawBinary, u"00000101"},
    };
    for (const auto& c : cases) {
        HostMap host(1, 0, c.width);
        // psigned is set before Describe and the raw value after it. Describe gives the map
        // pointers into the host's fields, which the failure test nulls one by one, so host values
        // changed later are still read.
        host.psigned = c.psigned;
        ParameterTable table;
        CZRKData_Parameter& map = host.Describe(table);
        host.SetCell(0, c.raw);
        const Text t = Format(map, 0, c.format);
        EXPECT_TRUE(t.ok);
        EXPECT_EQ(t.text, c.text) << std::hex << c.raw;
    }
}

TEST(FormatCellText, ScaledValueInFixedNotation) {
    HostMap host(1, 0, 1);
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    // Decimals choose the digits after the point, rounded: 50.196083 gives "50.20" with two and
    // "50" with none.
    host.SetCell(0, 0x80); // 50.196083
    EXPECT_EQ(Format(map, 0, ValueFormat::Scaled, 2).text, u"50.20");
    EXPECT_EQ(Format(map, 0, ValueFormat::Scaled, 0).text, u"50");
    EXPECT_EQ(Format(map, 0, ValueFormat::Scaled, 6).text, u"50.196083");
    // Codes that are not listed format as the scaled value.
    EXPECT_EQ(Format(map, 0, 9, 1).text, u"50.2");
    // Changed after Describe and still seen through the map's pointers, so raw 0 now sits at the
    // bottom of a -100 to 0 scale.
    host.scalemin = -100.0f;
    host.scalemax = 0.0f;
    host.SetCell(0, 0);
    const Text t = Format(map, 0, ValueFormat::Scaled, 1);
    EXPECT_TRUE(t.ok);
    EXPECT_EQ(t.text, u"-100.0");
    EXPECT_FALSE(t.hasColour);
}

class StringListText : public testing::Test {
protected:
    // The body runs after host, table and map below are initialised, in that order, so the strings
    // are set and described after Describe.
    StringListText() {
        // Each entry is text, mask, compare value and colour. An entry matches when the cell ANDed
        // with its mask equals its compare value; "Never" compares bit 32.
        host.SetStrings({{u"Off", 0x01, 0x00, 0x0000FF},
                         {u"On", 0x01, 0x01, 0x00FF00},
                         {u"Never", 0x100000000, 0x100000000, 0xFF0000}});
        host.DescribeStrings(table);
    }
    HostMap host{2, 0, 1};
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
};

TEST_F(StringListText, ShowsTheFirstMatchingEntry) {
    // 0x03 & 0x01 is 1, not Off's 0, so the first entry fails and "On" matches. With usecolours
    // not set here, no colour comes back.
    host.SetCell(0, 0x03);
    Text t = Format(map, 0, ValueFormat::StringList);
    EXPECT_TRUE(t.ok);
    EXPECT_EQ(t.text, u"On");
    EXPECT_FALSE(t.hasColour);
    // 0x02 & 0x01 is 0, so Off, checked first, matches.
    host.SetCell(0, 0x02);
    EXPECT_EQ(Format(map, 0, ValueFormat::StringList).text, u"Off");
}

TEST_F(StringListText, GivesTheEntryColourWhenColoursAreOn) {
    // Set after Describe; with the flag on, the matching entry's colour comes back and hasColour
    // is true.
    host.usecolours = 1;
    host.SetCell(0, 0x01);
    const Text t = Format(map, 0, ValueFormat::StringList);
    EXPECT_TRUE(t.ok);
    EXPECT_TRUE(t.hasColour);
    EXPECT_EQ(t.colour, platform::Colour(0x00FF00));
}

// Each failure text with the condition that produces it. "2nd" does not exist; "8th" (the
// sign step) cannot occur, since a missing psigned already gives "1st".
TEST(FormatCellText, FailureTexts) {
    const struct {
        std::u16string text;
        uint16_t format;
        // Each case damages host values or map pointers after Describe. Lambdas without captures
        // convert to this plain function pointer.
        void (*spoil)(HostMap&, CZRKData_Parameter&);
    } cases[] = {
        {u"1st", 0, [](HostMap&, CZRKData_Parameter& m) { m.datamap = nullptr; }},
        {u"1st", 2, [](HostMap&, CZRKData_Parameter& m) { m.bytespercell = nullptr; }},
        {u"1st", 3, [](HostMap&, CZRKData_Parameter& m) { m.psigned = nullptr; }},
        {u"1st", 4, [](HostMap& h, CZRKData_Parameter&) { h.bytespercell = 0; }},
        {u"3rd", 2, [](HostMap& h, CZRKData_Parameter&) { h.ncells = 0; }},
        {u"4th", 1, [](HostMap&, CZRKData_Parameter& m) { m.nstrings = nullptr; }},
        {u"4th", 1, [](HostMap&, CZRKData_Parameter& m) { m.stringlist = nullptr; }},
        {u"4th", 1, [](HostMap&, CZRKData_Parameter& m) { m.masklist = nullptr; }},
        {u"4th", 1, [](HostMap&, CZRKData_Parameter& m) { m.comparelist = nullptr; }},
        {u"4th", 1, [](HostMap&, CZRKData_Parameter& m) { m.usecolours = nullptr; }},
        {u"5th", 1,
         [](HostMap& h, CZRKData_Parameter& m) {
             h.usecolours = 1;
             m.colourcodes = nullptr;
         }},
        {u"6th", 1, [](HostMap& h, CZRKData_Parameter&) { h.SetCell(0, 0x80); }},
        {u"7th", 0, [](HostMap&, CZRKData_Parameter& m) { m.prescale = nullptr; }},
        {u"7th", 0, [](HostMap&, CZRKData_Parameter& m) { m.prescalemax = nullptr; }},
        {u"9th", 0,
         [](HostMap& h, CZRKData_Parameter&) {
             // With prescale on, raw 0 lies below a range of 10 to 20, and the next case gives a
             // range of 5 to 5; both give "9th", as does a null scalemin.
             h.prescale = 1;
             h.prescalemin = 10;
             h.prescalemax = 20;
         }},
        {u"9th", 0,
         [](HostMap& h, CZRKData_Parameter&) {
             h.prescale = 1;
             h.prescalemin = 5;
             h.prescalemax = 5;
         }},
        {u"9th", 0, [](HostMap&, CZRKData_Parameter& m) { m.scalemin = nullptr; }},
        {u"10th", 0, [](HostMap&, CZRKData_Parameter& m) { m.scalepoints = nullptr; }},
        {u"10th", 7, [](HostMap&, CZRKData_Parameter& m) { m.scalepoints = nullptr; }},
    };
    for (const auto& c : cases) {
        // A one-byte cell holding 0 with a single entry that matches it. The "6th" case writes
        // 0x80, which mask 0xFF leaves as 0x80, not 0, so no entry matches.
        HostMap host(1, 0, 1);
        host.SetStrings({{u"Zero", 0xFF, 0x00, 0}});
        ParameterTable table;
        CZRKData_Parameter& map = host.Describe(table);
        host.SetCell(0, 0x00);
        c.spoil(host, map);
        // Even failures overwrite "stale" with their code text and clear the seeded colour flag.
        const Text t = Format(map, 0, c.format);
        // The case's text is narrowed char by char for the message, which holds for these ASCII
        // texts.
        EXPECT_FALSE(t.ok) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(t.text, c.text);
        EXPECT_FALSE(t.hasColour);
    }
}

TEST(FormatCellText, NullStringEntryShowsAsEmptyText) {
    HostMap host(1, 0, 1);
    // Mask 0 and compare 0 match any cell, so the lookup reaches the first entry, whose text is
    // then replaced by a null pointer.
    host.SetStrings({{u"x", 0, 0, 0}});
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    const char16_t* const entries[] = {nullptr};
    map.stringlist = entries;
    // A null entry text is not a failure: ok stays true and the text is empty.
    const Text t = Format(map, 0, ValueFormat::StringList);
    EXPECT_TRUE(t.ok);
    EXPECT_EQ(t.text, u"");
}

// Recording metrics: "Arial" 9 pt is 6 px a character and 14 px a line.
TEST(MeasureValueTextExtent, MeasuresTheWidestSampleOfEachFormat) {
    // Four-byte cell, so hex samples eight digits and binary 32. Of the two scale bounds, the
    // negative one gives the longer text.
    HostMap host(1, 0, 4);
    host.scalemin = -100.5f;
    host.scalemax = 99.25f;
    host.SetStrings({{u"Off", 1, 0, 0}, {u"Standby", 1, 1, 0}, {u"Running", 3, 3, 0}});
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    platform::RecordingDeviceContext dc;
    const struct {
        uint16_t format;
        uint16_t decimals;
        platform::Size extent;
    } cases[] = {
        {ValueFormat::Scaled, 2, {7 * 6, 14}}, // "-100.50"
        {ValueFormat::Scaled, 0, {4 * 6, 14}}, // "-100" against "99"
        {ValueFormat::StringList, 0, {7 * 6, 14}},
        {ValueFormat::RawDecimal, 0, {12 * 6, 14}}, // twelve nines
        {ValueFormat::RawHex, 0, {8 * 6, 14}},
        {ValueFormat::RawBinary, 0, {32 * 6, 14}},
        {5, 0, {0, 14}}, // any other code: the empty text
    };
    for (const auto& c : cases) {
        // Seeded with -1 so the expectations prove both width and height are written, even the
        // zero width of the empty text.
        platform::Size extent{-1, -1};
        // Each width is characters times 6 px. "-100.50" is 7 characters, 42 px. At no decimals
        // "-100" (4) beats "99" (2), and "Standby" and "Running" tie at 7.
        map.MeasureValueTextExtent(&dc, c.format, c.decimals, extent);
        EXPECT_EQ(extent, c.extent) << c.format << " " << c.decimals;
    }
}

TEST(MeasureValueTextExtent, ZeroWithoutWhatItNeeds) {
    HostMap host(1, 0, 2);
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    platform::RecordingDeviceContext dc;
    platform::Size extent{5, 5};
    // A null device context zeroes the extent, overwriting the seed.
    map.MeasureValueTextExtent(nullptr, ValueFormat::RawHex, 0, extent);
    EXPECT_EQ(extent, platform::Size{});
    // A null scalemax zeroes the Scaled extent, and further down a null bytespercell zeroes the
    // RawHex one.
    map.scalemax = nullptr;
    extent = {5, 5};
    map.MeasureValueTextExtent(&dc, ValueFormat::Scaled, 0, extent);
    EXPECT_EQ(extent, platform::Size{});
    map.bytespercell = nullptr;
    extent = {5, 5};
    map.MeasureValueTextExtent(&dc, ValueFormat::RawHex, 0, extent);
    EXPECT_EQ(extent, platform::Size{});
    // Without a string list the sample is the empty text.
    map.bytespercell = &host.bytespercell;
    map.MeasureValueTextExtent(&dc, ValueFormat::StringList, 0, extent);
    EXPECT_EQ(extent, (platform::Size{0, 14}));
}

// One parse input with the result the call should return and the value the output should hold
// afterwards, also after a failure.
struct ParseCase {
    std::u16string text;
    RawValue raw;
    bool ok;
};

// Digits of either case are accepted. Any other character, a space or a "0x" prefix fails, and a
// failure still leaves 0 in the output. Empty text succeeds with 0.
TEST(ParseText, Hexadecimal) {
    const ParseCase cases[] = {
        {u"1f", 0x1F, true},
        {u"1G", 0, false},
        {u"", 0, true},
        {u"00AB", 0xAB, true},
        {u"ffffffffffffffff", ~RawValue(0), true},
        // The seventeenth digit from the right would shift by 64 bits and adds nothing.
        {u"1ffffffffffffffff", ~RawValue(0), true},
        {u" 1", 0, false},
        {u"0x1", 0, false},
    };
    for (const auto& c : cases) {
        // Seeded with 99 to show that every call writes the output, even when it fails.
        RawValue raw = 99;
        EXPECT_EQ(CZRKData_Parameter::ParseHexText(c.text, raw), c.ok);
        EXPECT_EQ(raw, c.raw) << std::string(c.text.begin(), c.text.end());
    }
}

// Each digit shifts the value left by one: "101" runs 1, 10, 101, giving 5. A 1 followed by 63
// zeros lands on bit 63; with 64 zeros it is shifted out, leaving 0.
TEST(ParseText, Binary) {
    const ParseCase cases[] = {
        {u"101", 5, true},
        {u"", 0, true},
        {u"102", 0, false},
        {u"1" + std::u16string(63, u'0'), RawValue(1) << 63, true},
        {u"1" + std::u16string(64, u'0'), 0, true}, // shifted by 64: dropped
    };
    for (const auto& c : cases) {
        RawValue raw = 99;
        EXPECT_EQ(CZRKData_Parameter::ParseBinaryText(c.text, raw), c.ok);
        EXPECT_EQ(raw, c.raw) << std::string(c.text.begin(), c.text.end());
    }
}

// Decimal reading skips leading spaces, takes a sign and stops at the first non-digit. Text with
// no digits gives 0 without failing, and -12 is stored as its 64-bit two's-complement pattern.
TEST(ParseText, DecimalAndValueAlwaysSucceed) {
    RawValue raw = 99;
    EXPECT_TRUE(CZRKData_Parameter::ParseDecimalText(u"  -12abc", raw));
    EXPECT_EQ(raw, RawValue(-12));
    EXPECT_TRUE(CZRKData_Parameter::ParseDecimalText(u"abc", raw));
    EXPECT_EQ(raw, 0u);
    const struct {
        std::u16string text;
        float value;
    } cases[] = {{u"12.5", 12.5f},    {u" -0.25x", -0.25f}, {u"(null)", 0.0f},
                 {u"1e999", FLT_MAX}, {u"-1e40", -FLT_MAX}, {u"nan", 0.0f}};
    // Values past the float range clamp to ±FLT_MAX, and "nan" and non-numbers give 0, each still
    // returning success.
    for (const auto& c : cases) {
        float value = 99.0f;
        EXPECT_TRUE(CZRKData_Parameter::ParseValueText(c.text, value));
        EXPECT_EQ(value, c.value) << std::string(c.text.begin(), c.text.end());
    }
}

class StringEntryWrite : public testing::Test {
protected:
    // The cell starts at 0x42, so each write's result shows whether the old bits outside the mask
    // survive.
    StringEntryWrite() {
        // The last two entries use non-ASCII capitals, and the test writes them in lower case to
        // show that matching ignores case beyond ASCII.
        host.SetStrings({{u"Off", 0x01, 0x00, 0},
                         {u"On", 0x01, 0x01, 0},
                         {u"\u00C4US", 0xF0, 0x30, 0},
                         {u"\u0391\u0392\u0393", 0xF0, 0x40, 0}});
        host.DescribeStrings(table);
        host.SetCell(0, 0x42);
    }
    HostMap host{1, 0, 1};
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
};

TEST_F(StringEntryWrite, MatchesCaseInsensitivelyAndSetsBitsOutsideTheMask) {
    const struct {
        std::u16string text;
        RawValue stored;
    } cases[] = {{u"off", 0xFE}, {u"ON", 0xFF}, {u"\u00E4us", 0x3F}, {u"\u03B1\u03B2\u03B3", 0x4F}};
    // The stored value is the entry's compare value with every bit outside its mask set within the
    // one-byte cell. "off" gives 0x00 | 0xFE = 0xFE and "ON" 0x01 | 0xFE = 0xFF. The 0xF0 entries
    // give 0x30 | 0x0F = 0x3F and 0x40 | 0x0F = 0x4F, none keeping the 0x42 the cell held.
    for (const auto& c : cases) {
        EXPECT_TRUE(map.SetCellFromStringText(0, c.text, true));
        EXPECT_EQ(host.Cell(0), c.stored);
    }
}

TEST_F(StringEntryWrite, UnmatchedTextAndDryRunWriteNothing) {
    // The whole text must match an entry: "Of", a prefix of "Off", is refused like unknown text.
    EXPECT_FALSE(map.SetCellFromStringText(0, u"Maybe", true));
    EXPECT_FALSE(map.SetCellFromStringText(0, u"Of", true));
    // With the write flag false, a match still returns true, but the cell keeps 0x42.
    EXPECT_TRUE(map.SetCellFromStringText(0, u"On", false));
    EXPECT_EQ(host.Cell(0), 0x42u);
    // Without a mask list the call still returns true, yet nothing is written.
    map.masklist = nullptr;
    EXPECT_TRUE(map.SetCellFromStringText(0, u"On", true));
    EXPECT_EQ(host.Cell(0), 0x42u);
}

} // namespace
} // namespace zrk
