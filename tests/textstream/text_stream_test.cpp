/*
 * Tests CTextStream's tab-separated codec: writing typed items as TAB-separated rows ended by CR
 * LF, reading text back into listITEM and listENDITEM items, and the kind limit and insertion
 * order of AddItem. Read loads text into a fresh stream, checks that each item's extra is zero,
 * and passes the stream to RowsOf. RowsOf regroups the items into rows, so each case compares
 * plain nested vectors. The reader cases cover line ends, empty and trailing fields, trimming,
 * dropped control characters and whole UTF-16 units. The last test checks that written text reads
 * back as the same rows.
 */
#include "textstream/text_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zrk {
namespace {

using Rows = std::vector<std::vector<std::u16string>>;

// The stream's items grouped into rows: a listENDITEM closes a row.
Rows RowsOf(const CTextStream& stream) {
    // Starts with one open row so the first item has a row to join; each listENDITEM opens the
    // next, so a well-formed stream leaves an empty open row at the end.
    Rows rows(1);
    for (const auto& item : stream) {
        rows.back().push_back(item.text);
        if (item.kind == CTextStreamItem::listENDITEM)
            rows.emplace_back();
    }
    // When the last item is a listITEM its unfinished row fails this check; pop_back still drops
    // that row. An empty stream yields {} here, as EmptyText expects.
    EXPECT_TRUE(rows.back().empty()) << "the last item must end its row";
    rows.pop_back();
    return rows;
}

Rows Read(std::u16string_view text) {
    CTextStream stream;
    // LoadFromString appends to what a stream holds, so each call reads into a new stream.
    EXPECT_TRUE(stream.LoadFromString(text));
    for (const auto& item : stream)
        EXPECT_EQ(item.extra, 0u);
    return RowsOf(stream);
}

TEST(TextStreamWriter, WritesRowsAsTabSeparatedLinesWithCrLf) {
    CTextStream stream;
    stream.AddItem(CTextStreamItem::listITEM, u"1", 0);
    stream.AddItem(CTextStreamItem::listENDITEM, u"2", 0);
    stream.AddItem(CTextStreamItem::listITEM, u"3", 0);
    stream.AddItem(CTextStreamItem::listENDITEM, u"4", 0);
    // The stale content shows that SaveToString replaces the string rather than appending to it.
    std::u16string text = u"stale";
    EXPECT_TRUE(stream.SaveToString(text));
    EXPECT_EQ(text, u"1\t2\r\n3\t4\r\n");
}

TEST(TextStreamWriter, TrimsFieldsAndSkipsOtherKinds) {
    CTextStream stream;
    stream.AddItem(CTextStreamItem::listITEM, u"  a b \t", 0);
    // Kinds 3 and 13 are below kKindLimit, so they are stored and counted in the four items, but
    // only listITEM and listENDITEM are written.
    stream.AddItem(3, u"skipped", 0);
    stream.AddItem(13, u"kept but not written", 0);
    // The expected output shows the leading CR LF and trailing blank trimmed away, and the extra
    // value of 7 not written.
    stream.AddItem(CTextStreamItem::listENDITEM, u"\r\nc ", 7);
    std::u16string text;
    stream.SaveToString(text);
    EXPECT_EQ(text, u"a b\tc\r\n");
    EXPECT_EQ(stream.GetCount(), 4u);
}

TEST(TextStream, IgnoresKindsFromFourteenAndKeepsInsertionOrder) {
    CTextStream stream;
    // Kinds 14 and 255 are at or above kKindLimit, so AddItem drops them and the count stays 0.
    stream.AddItem(14, u"x", 0);
    stream.AddItem(255, u"y", 0);
    EXPECT_EQ(stream.GetCount(), 0u);
    stream.AddItem(13, u"first", 1);
    stream.AddItem(0, u"second", 2);
    ASSERT_EQ(stream.GetCount(), 2u);
    EXPECT_EQ(stream.GetAt(0).text, u"first");
    EXPECT_EQ(stream.GetAt(0).kind, 13);
    EXPECT_EQ(stream.GetAt(0).extra, 1u);
    EXPECT_EQ(stream.GetAt(1).text, u"second");
    stream.RemoveAll();
    EXPECT_EQ(stream.GetCount(), 0u);
}

struct ReadCase {
    const char* name;
    std::u16string text;
    Rows rows;
};

// Gives gtest the case name to print in failure messages.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class TextStreamReader : public testing::TestWithParam<ReadCase> {};

TEST_P(TextStreamReader, SplitsLinesAndFields) {
    EXPECT_EQ(Read(GetParam().text), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextStreamReader,
    testing::Values(
        ReadCase{"CrLf", u"1\t2\r\n3\t4\r\n", {{u"1", u"2"}, {u"3", u"4"}}},
        ReadCase{"BareLf", u"1\t2\n3\t4\n", {{u"1", u"2"}, {u"3", u"4"}}},
        ReadCase{"BareCr", u"1\t2\r3\t4", {{u"1", u"2"}, {u"3", u"4"}}},
        ReadCase{"NoFinalLineEnd", u"1\t2\r\n3", {{u"1", u"2"}, {u"3"}}},
        ReadCase{"EmptyMiddleField", u"a\t\tb", {{u"a", u"", u"b"}}},
        ReadCase{"TrailingTabAddsNoField", u"a\tb\t\r\n", {{u"a", u"b"}}},
        // An empty first field keeps its place: the TAB is a separator, not white space.
        ReadCase{"LeadingTabKeepsAnEmptyField", u"\ta\tb", {{u"", u"a", u"b"}}},
        ReadCase{"LeadingBlanksAndTabs", u"  \t \t c", {{u"", u"", u"c"}}},
        ReadCase{"TrailingTabsAndBlanksAddNoField", u"a\tb\t \t \r\n", {{u"a", u"b"}}},
        // A line of nothing but TABs and blanks is as empty as the one after each CR LF.
        ReadCase{"TabOnlyLineSkipped", u"\t\t\r\nx", {{u"x"}}},
        ReadCase{"FieldsTrimmed", u"  1 \t  2  \r\n", {{u"1", u"2"}}},
        ReadCase{"EmptyAndBlankLinesSkipped", u"\r\n\r\n  \r\nx\r\n\r\n", {{u"x"}}},
        ReadCase{"EmptyText", u"", {}},
        ReadCase{"ControlCharactersDropped",
                 u"1\x01"
                 u"2\x1F\t3\x0B",
                 {{u"12", u"3"}}},
        // Whole UTF-16 units: only CR and LF end a line and only TAB separates fields, whatever
        // the low byte of another unit (U+010A, U+050D, U+0109, U+0131 end in LF, CR, TAB, '1').
        ReadCase{"HighUnitsKept", u"a\u010Ab\u050Dc\u0109d", {{u"a\u010Ab\u050Dc\u0109d"}}},
        ReadCase{"NonLatinFields",
                 u"\u0412\u043A\u043B\t\u0131\r\n\u65E5\U0001F600",
                 {{u"\u0412\u043A\u043B", u"\u0131"}, {u"\u65E5\U0001F600"}}},
        ReadCase{"LatinOneKept", u"\u00E9t\u00E9", {{u"\u00E9t\u00E9"}}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The read items follow the existing one. Without a final line end, "newer" still closes its row
// as a listENDITEM.
TEST(TextStream, ReadAppendsToExistingItems) {
    CTextStream stream;
    stream.AddItem(CTextStreamItem::listENDITEM, u"old", 0);
    stream.LoadFromString(u"new\tnewer");
    ASSERT_EQ(stream.GetCount(), 3u);
    EXPECT_EQ(stream.GetAt(1).kind, CTextStreamItem::listITEM);
    EXPECT_EQ(stream.GetAt(2).kind, CTextStreamItem::listENDITEM);
    EXPECT_EQ(stream.GetAt(2).text, u"newer");
}

TEST(TextStream, WrittenTextReadsBackAsTheSameRows) {
    CTextStream written;
    // Writing " -2 " trims it to "-2". The second row is written as TAB On TAB 7 CR LF, and its
    // leading TAB reads back as an empty first field.
    const Rows rows = {
        {u"1.50", u" -2 ", u"x"}, {u"", u"On", u"7"}, {u"\u0412\u044B\u043A\u043B", u"\u010D"}};
    for (const auto& row : rows)
        for (size_t i = 0; i < row.size(); ++i)
            written.AddItem(i + 1 == row.size() ? CTextStreamItem::listENDITEM
                                                : CTextStreamItem::listITEM,
                            row[i], 0);
    std::u16string text;
    written.SaveToString(text);
    // Surrounding spaces go in both directions; an empty first field keeps its place.
    EXPECT_EQ(Read(text), (Rows{{u"1.50", u"-2", u"x"},
                                {u"", u"On", u"7"},
                                {u"\u0412\u044B\u043A\u043B", u"\u010D"}}));
}

} // namespace
} // namespace zrk
