// Copying rectangles of cells to the clipboard's text grid and pasting grids back.
#include "host_map_fixture.h"

#include "platform/headless/scripted_control_site.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace zrk {
namespace {

using test::HostMap;
using Texts = std::vector<std::u16string>;

constexpr char16_t kClippedText[] =
    u"One or more of the pasted values were clipped to their min/max values.";

// A 5 x 3 one-byte map (nx 5, ny 3) on the scale 0..255, shown and copied with no decimals;
// cell (x, y) holds 10 * x + y.
class Clipboard : public testing::Test {
protected:
    Clipboard() {
        host.scalemax = 255.0f;
        host.deprecision = 0;
        for (uint32_t x = 0; x < 5; ++x)
            for (uint32_t y = 0; y < 3; ++y)
                Put(x, y, 10 * x + y);
    }
    RawValue At(uint32_t x, uint32_t y) const { return host.Cell(host.Index(x, y)); }
    void Put(uint32_t x, uint32_t y, RawValue raw) { host.SetCell(host.Index(x, y), raw); }

    HostMap host{5, 3, 1};
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    platform::ScriptedControlSite site;
};

TEST_F(Clipboard, CopyWritesOneLinePerRowAndOneFieldPerColumn) {
    ASSERT_TRUE(map.CopyCellsToClipboard(site, 2, 0, 4, 1));
    EXPECT_EQ(site.Clipboard(), u"20\t30\t40\r\n21\t31\t41\r\n");
}

TEST_F(Clipboard, CopyUsesTheEntryFormatAndFailureTexts) {
    host.deformat = ValueFormat::RawHex;
    ASSERT_TRUE(map.CopyCellsToClipboard(site, 1, 2, 2, 2));
    EXPECT_EQ(site.Clipboard(), u"0C\t16\r\n");
    host.deformat = ValueFormat::Scaled;
    map.scalepoints = nullptr;
    ASSERT_TRUE(map.CopyCellsToClipboard(site, 0, 0, 0, 0));
    EXPECT_EQ(site.Clipboard(), u"10th\r\n");
}

// A cell beyond ncells is unreadable ("3rd"), but a missing datamap is reported first, as
// for every other cell.
TEST_F(Clipboard, CopyReportsAMissingDatamapBeforeAnUnreadableCell) {
    host.ncells = 4; // column 0 and cell (1, 0)
    ASSERT_TRUE(map.CopyCellsToClipboard(site, 0, 0, 1, 1));
    EXPECT_EQ(site.Clipboard(), u"0\t10\r\n1\t3rd\r\n");
    map.datamap = nullptr;
    ASSERT_TRUE(map.CopyCellsToClipboard(site, 0, 0, 1, 1));
    EXPECT_EQ(site.Clipboard(), u"1st\t1st\r\n1st\t1st\r\n");
}

// The copied grid is the part of the rectangle that lies in the map: rows beyond ny are not
// the next column's cells, and a rectangle to the last 32-bit column and row copies the map.
TEST_F(Clipboard, CopyKeepsToTheMap) {
    ASSERT_TRUE(map.CopyCellsToClipboard(site, 0, 0, 0, 4));
    EXPECT_EQ(site.Clipboard(), u"0\r\n1\r\n2\r\n");
    const uint32_t far = std::numeric_limits<uint32_t>::max();
    ASSERT_TRUE(map.CopyCellsToClipboard(site, 3, 1, far, far));
    EXPECT_EQ(site.Clipboard(), u"31\t41\r\n32\t42\r\n");
    site.SetClipboard(u"before");
    EXPECT_FALSE(map.CopyCellsToClipboard(site, 5, 0, 6, 1));
    EXPECT_FALSE(map.CopyCellsToClipboard(site, 0, 3, 1, far));
    EXPECT_EQ(site.Clipboard(), u"before");
}

TEST_F(Clipboard, CopyRefusesBadRectanglesAndABusyClipboard) {
    site.SetClipboard(u"before");
    EXPECT_FALSE(map.CopyCellsToClipboard(site, 3, 0, 2, 0));
    EXPECT_FALSE(map.CopyCellsToClipboard(site, 0, 2, 0, 1));
    site.SetClipboardBusy(true);
    EXPECT_FALSE(map.CopyCellsToClipboard(site, 0, 0, 1, 1));
    site.SetClipboardBusy(false);
    map.ndimensions = nullptr;
    EXPECT_FALSE(map.CopyCellsToClipboard(site, 0, 0, 1, 1));
    EXPECT_EQ(site.Clipboard(), u"before");
}

TEST_F(Clipboard, WriteTableChecksItsShape) {
    EXPECT_FALSE(CZRKData_Parameter::WriteClipboardTable(site, 2, 2, Texts{u"a", u"b", u"c"}));
    EXPECT_FALSE(CZRKData_Parameter::WriteClipboardTable(site, 0, 1, Texts{}));
    EXPECT_FALSE(site.Clipboard().has_value());
    ASSERT_TRUE(CZRKData_Parameter::WriteClipboardTable(site, 3, 1, Texts{u" a", u"b ", u"c"}));
    EXPECT_EQ(site.Clipboard(), u"a\tb\tc\r\n");
}

TEST_F(Clipboard, ReadTablePadsShortLinesWithNull) {
    site.SetClipboard(u"1\t2\r\n3\r\n\r\n4\t5\t6\r\n");
    uint32_t cols = 0;
    uint32_t rows = 0;
    Texts list = {u"old"};
    ASSERT_TRUE(CZRKData_Parameter::ReadClipboardTable(site, cols, rows, list));
    EXPECT_EQ(cols, 3u);
    EXPECT_EQ(rows, 3u);
    EXPECT_EQ(list, (Texts{u"1", u"2", u"(null)", u"3", u"(null)", u"(null)", u"4", u"5", u"6"}));
}

TEST_F(Clipboard, ReadTableStopsAtTheTerminatingZeroAndFailsWhenBusyOrEmpty) {
    site.SetClipboard(std::u16string(u"7\t8\0"
                                     u"9",
                                     5));
    uint32_t cols = 0;
    uint32_t rows = 0;
    Texts list;
    ASSERT_TRUE(CZRKData_Parameter::ReadClipboardTable(site, cols, rows, list));
    EXPECT_EQ(list, (Texts{u"7", u"8"}));
    site.SetClipboardBusy(true);
    EXPECT_FALSE(CZRKData_Parameter::ReadClipboardTable(site, cols, rows, list));
    EXPECT_EQ(cols, 0u);
    EXPECT_TRUE(list.empty());
    site.SetClipboardBusy(false);
    site.SetClipboard(std::nullopt);
    EXPECT_FALSE(CZRKData_Parameter::ClipboardHasText(site));
    EXPECT_FALSE(CZRKData_Parameter::ReadClipboardTable(site, cols, rows, list));
}

TEST_F(Clipboard, PasteFillsShortLinesWithZero) {
    site.SetClipboard(u"1\t2\r\n3\r\n");
    uint32_t x1 = 1;
    uint32_t y1 = 0;
    ASSERT_TRUE(map.PasteCellsFromClipboard(site, 1, 0, x1, y1, true));
    EXPECT_EQ(At(1, 0), 1u);
    EXPECT_EQ(At(2, 0), 2u);
    EXPECT_EQ(At(1, 1), 3u);
    EXPECT_EQ(At(2, 1), 0u); // "(null)" reads as 0
    EXPECT_EQ(At(3, 0), 30u);
    EXPECT_EQ(At(1, 2), 12u);
    EXPECT_EQ(x1, 2u);
    EXPECT_EQ(y1, 1u);
    EXPECT_TRUE(site.MessageBoxes().empty());
}

TEST_F(Clipboard, PasteWiderOrTallerThanTheMapDropsTheFieldsOutside) {
    site.SetClipboard(u"1\t2\t3\r\n4\t5\t6\r\n7\t8\t9\r\n");
    uint32_t x1 = 4;
    uint32_t y1 = 1;
    ASSERT_TRUE(map.PasteCellsFromClipboard(site, 4, 1, x1, y1, true));
    EXPECT_EQ(At(4, 1), 1u);
    EXPECT_EQ(At(4, 2), 4u);
    EXPECT_EQ(At(4, 0), 40u);
    EXPECT_EQ(At(3, 1), 31u);
    EXPECT_EQ(x1, 4u);
    EXPECT_EQ(y1, 2u);
}

TEST_F(Clipboard, DryRunReportsClippingButWritesAndShowsNothing) {
    site.SetClipboard(u"300\t-5\r\n");
    uint32_t x1 = 0;
    uint32_t y1 = 0;
    EXPECT_FALSE(map.PasteCellsFromClipboard(site, 0, 0, x1, y1, false));
    EXPECT_EQ(x1, 1u);
    EXPECT_EQ(At(0, 0), 0u);
    EXPECT_EQ(At(1, 0), 10u);
    EXPECT_TRUE(site.MessageBoxes().empty());
}

TEST_F(Clipboard, WriteWithClippingWritesClippedValuesAndWarnsOnce) {
    site.SetClipboard(u"300\t-5\t7\r\n");
    uint32_t x1 = 0;
    uint32_t y1 = 0;
    EXPECT_FALSE(map.PasteCellsFromClipboard(site, 0, 0, x1, y1, true));
    EXPECT_EQ(At(0, 0), 255u);
    EXPECT_EQ(At(1, 0), 0u);
    EXPECT_EQ(At(2, 0), 7u);
    ASSERT_EQ(site.MessageBoxes().size(), 1u);
    EXPECT_EQ(site.MessageBoxes()[0].text, kClippedText);
    EXPECT_EQ(site.MessageBoxes()[0].caption, u"Paste");
    EXPECT_EQ(site.MessageBoxes()[0].style,
              platform::MessageBoxStyle::Ok | platform::MessageBoxStyle::IconInformation);
}

TEST_F(Clipboard, PasteWithoutUnitsMatchesStrings) {
    host.SetStrings({{u"Off", 0xFF, 0x00, 0}, {u"On", 0xFF, 0x01, 0}});
    host.DescribeStrings(table);
    map.units = nullptr;
    site.SetClipboard(u"on\tbogus\tOFF\r\n");
    uint32_t x1 = 0;
    uint32_t y1 = 0;
    EXPECT_TRUE(map.PasteCellsFromClipboard(site, 0, 0, x1, y1, true));
    EXPECT_EQ(At(0, 0), 1u);
    EXPECT_EQ(At(1, 0), 10u); // unmatched: unchanged
    EXPECT_EQ(At(2, 0), 0u);
    EXPECT_EQ(x1, 2u);
}

// String-list texts outside Latin-1 come back from the clipboard as they went in.
TEST_F(Clipboard, StringListTextsOutsideLatinOneRoundTrip) {
    host.SetStrings({{u"\u0412\u044B\u043A\u043B", 0xFF, 0x00, 0}, // "off" in Cyrillic
                     {u"\u0412\u043A\u043B", 0xFF, 0x01, 0},       // "on"
                     {u"\u958B", 0xFF, 0x02, 0}});                 // U+958B, low byte 0x8B
    host.DescribeStrings(table);
    host.deformat = ValueFormat::StringList;
    map.units = nullptr;
    Put(0, 0, 1);
    Put(1, 0, 0);
    Put(2, 0, 2);
    ASSERT_TRUE(map.CopyCellsToClipboard(site, 0, 0, 2, 0));
    Put(0, 0, 0x42);
    Put(1, 0, 0x42);
    Put(2, 0, 0x42);
    uint32_t x1 = 0;
    uint32_t y1 = 0;
    ASSERT_TRUE(map.PasteCellsFromClipboard(site, 0, 0, x1, y1, true));
    EXPECT_EQ(At(0, 0), 1u);
    EXPECT_EQ(At(1, 0), 0u);
    EXPECT_EQ(At(2, 0), 2u);
}

// U+0135 ends in the byte of '5' and U+0109 in that of TAB: neither is a digit or a separator,
// so the field is no number (0) and stays one field.
TEST_F(Clipboard, NumericPasteReadsNoDigitsIntoOtherCharacters) {
    site.SetClipboard(u"\u0135\t7\u01094\r\n");
    uint32_t x1 = 0;
    uint32_t y1 = 0;
    ASSERT_TRUE(map.PasteCellsFromClipboard(site, 0, 0, x1, y1, true));
    EXPECT_EQ(At(0, 0), 0u);
    EXPECT_EQ(At(1, 0), 7u);
    EXPECT_EQ(At(2, 0), 20u);
    EXPECT_EQ(x1, 1u);
}

// A row that starts with an empty field, as a spreadsheet program copies an empty first cell,
// lands in the columns it came from; its empty field reads as 0 like any other non-number.
TEST_F(Clipboard, PastedRowStartingWithAnEmptyFieldKeepsItsColumns) {
    site.SetClipboard(u"1\t2\t3\r\n\t5\t6\r\n");
    uint32_t x1 = 1;
    uint32_t y1 = 0;
    ASSERT_TRUE(map.PasteCellsFromClipboard(site, 1, 0, x1, y1, true));
    EXPECT_EQ(At(1, 1), 0u);
    EXPECT_EQ(At(2, 1), 5u);
    EXPECT_EQ(At(3, 1), 6u);
    EXPECT_EQ(At(1, 0), 1u);
    EXPECT_EQ(At(3, 0), 3u);
    EXPECT_EQ(x1, 3u);
    EXPECT_EQ(y1, 1u);
}

TEST_F(Clipboard, PasteFailsWithoutTextOrShapeAndChangesNothing) {
    const struct {
        const char* name;
        std::optional<std::u16string> clipboard;
        bool busy;
        uint32_t x1;
        uint32_t y1;
    } cases[] = {
        {"empty clipboard", std::nullopt, false, 0, 0},
        {"busy", u"1", true, 0, 0},
        {"blank text", u" \r\n\t\r\n", false, 0, 0},
        {"x1 before x0", u"1", false, 0, 1},
        {"y1 before y0", u"1", false, 1, 0},
    };
    for (const auto& c : cases) {
        site.SetClipboard(c.clipboard);
        site.SetClipboardBusy(c.busy);
        uint32_t x1 = c.x1;
        uint32_t y1 = c.y1;
        EXPECT_FALSE(map.PasteCellsFromClipboard(site, 1, 1, x1, y1, true)) << c.name;
        EXPECT_EQ(x1, c.x1) << c.name;
        EXPECT_EQ(At(1, 1), 11u) << c.name;
    }
    site.SetClipboardBusy(false);
    site.SetClipboard(u"1");
    uint32_t x1 = 0;
    uint32_t y1 = 0;
    map.axisscalepoints[1] = nullptr; // no column count
    EXPECT_FALSE(map.PasteCellsFromClipboard(site, 0, 0, x1, y1, true));
    map.ndimensions = nullptr;
    EXPECT_FALSE(map.PasteCellsFromClipboard(site, 0, 0, x1, y1, true));
    EXPECT_EQ(At(0, 0), 0u);
}

TEST(ClipboardOneDimensional, OnlyTheFirstLineLands) {
    HostMap host(4, 0, 1);
    host.scalemax = 255.0f;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    platform::ScriptedControlSite site;
    site.SetClipboard(u"5\t6\r\n7\t8\r\n");
    uint32_t x1 = 1;
    uint32_t y1 = 0;
    ASSERT_TRUE(map.PasteCellsFromClipboard(site, 1, 0, x1, y1, true));
    EXPECT_EQ(host.Cell(1), 5u);
    EXPECT_EQ(host.Cell(2), 6u);
    EXPECT_EQ(host.Cell(3), 0u);
    EXPECT_EQ(x1, 2u);
    EXPECT_EQ(y1, 0u);
}

// A paste anchored far outside a map with a huge row count lands nowhere; the walk's cell
// indexes must not overflow on the way.
TEST(ClipboardGeometry, PasteFarOutsideAHugeMapWritesNothing) {
    HostMap host(2, 2, 1);
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    host.axisPoints[0] = std::numeric_limits<int32_t>::max(); // ny, the column stride
    host.axisPoints[1] = std::numeric_limits<int32_t>::max(); // nx
    platform::ScriptedControlSite site;
    site.SetClipboard(u"1\t2\t3\r\n4\t5\t6\r\n");
    const uint32_t far = std::numeric_limits<uint32_t>::max() - 1;
    uint32_t x1 = far;
    uint32_t y1 = far;
    EXPECT_TRUE(map.PasteCellsFromClipboard(site, far, far, x1, y1, true));
    EXPECT_EQ(x1, far);
    EXPECT_EQ(y1, far);
    for (CellIndex i = 0; i < 4; ++i)
        EXPECT_EQ(host.Cell(i), 0u) << i;
}

// Axis counts far beyond a short buffer: copy and paste keep to the cells ncells holds
// instead of walking (or padding) some 2^62 cells that are not there.
TEST(ClipboardGeometry, HugeAxisCountsOverAShortBufferAreBoundedByNcells) {
    HostMap host(2, 2, 1);
    host.deformat = ValueFormat::RawHex;
    host.scalemax = 255.0f;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    host.ncells = 3;
    host.axisPoints[0] = std::numeric_limits<int32_t>::max(); // ny
    host.axisPoints[1] = std::numeric_limits<int32_t>::max(); // nx
    for (CellIndex i = 0; i < 3; ++i)
        host.SetCell(i, i + 1);
    platform::ScriptedControlSite site;
    const uint32_t far = std::numeric_limits<uint32_t>::max();
    ASSERT_TRUE(map.CopyCellsToClipboard(site, 0, 0, far, far));
    EXPECT_EQ(site.Clipboard(), u"01\r\n02\r\n03\r\n");
    // One long row and many short ones: the table would pad 10^8 fields.
    std::u16string text = u"7\t8" + std::u16string(10000, u'\t') + u"9\r\n";
    for (int row = 0; row < 10000; ++row)
        text += u"5\r\n";
    site.SetClipboard(text);
    uint32_t x1 = 0;
    uint32_t y1 = 0;
    ASSERT_TRUE(map.PasteCellsFromClipboard(site, 0, 0, x1, y1, true));
    EXPECT_EQ(host.Cell(0), 7u);
    EXPECT_EQ(host.Cell(1), 5u);
    EXPECT_EQ(host.Cell(2), 5u);
    EXPECT_EQ(x1, 0u);
    EXPECT_EQ(y1, 2u);
}

// A one-dimensional map has row 0 only: a copy over more rows copies row 0.
TEST(ClipboardOneDimensional, CopyHasOneRow) {
    HostMap host(4, 0, 1);
    host.deformat = ValueFormat::RawHex;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    for (CellIndex i = 0; i < 4; ++i)
        host.SetCell(i, 0xA0 + i);
    platform::ScriptedControlSite site;
    ASSERT_TRUE(map.CopyCellsToClipboard(site, 1, 0, 2, 3));
    EXPECT_EQ(site.Clipboard(), u"A1\tA2\r\n");
}

// Cells the geometry claims but the host's buffer (ncells) does not hold are neither written
// nor counted in the extent.
TEST(ClipboardGeometry, PasteStopsAtNcells) {
    HostMap host(4, 0, 1);
    host.scalemax = 255.0f;
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    host.ncells = 3;
    platform::ScriptedControlSite site;
    site.SetClipboard(u"5\t6\t7\r\n");
    uint32_t x1 = 1;
    uint32_t y1 = 0;
    ASSERT_TRUE(map.PasteCellsFromClipboard(site, 1, 0, x1, y1, true));
    host.ncells = 4;
    EXPECT_EQ(host.Cell(2), 6u);
    EXPECT_EQ(host.Cell(3), 0u);
    EXPECT_EQ(x1, 2u);
}

TEST_F(Clipboard, CopyThenPasteRestoresTheCells) {
    ASSERT_TRUE(map.CopyCellsToClipboard(site, 1, 0, 3, 2));
    for (uint32_t x = 1; x <= 3; ++x)
        for (uint32_t y = 0; y <= 2; ++y)
            Put(x, y, 0);
    uint32_t x1 = 1;
    uint32_t y1 = 0;
    ASSERT_TRUE(map.PasteCellsFromClipboard(site, 1, 0, x1, y1, true));
    EXPECT_EQ(x1, 3u);
    EXPECT_EQ(y1, 2u);
    for (uint32_t x = 0; x < 5; ++x)
        for (uint32_t y = 0; y < 3; ++y)
            EXPECT_EQ(At(x, y), 10 * x + y) << x << "," << y;
}

} // namespace
} // namespace zrk
