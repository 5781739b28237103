#include "tests/log/log_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;
using namespace std::string_view_literals;

namespace zrk {
namespace {

using T = CZRKFileToken;

// The name becomes the test name, so it must be unique and made only of letters, digits and
// underscores.
struct LineCase {
    const char* name;
    std::string line;
    bool keyValueMode;
    std::vector<CZRKFileToken> expected; // all on line 0
};

// The pair a single key/value line yields: the key token, then the value token.
std::vector<CZRKFileToken> Key(std::u16string key, std::u16string value) {
    return {{T::TokenKey, std::move(key), 0}, {T::TokenValue, std::move(value), 0}};
}

// List({u"a", u"b"}) gives four tokens: start, "a", "b", end. Start and end carry empty text.
std::vector<CZRKFileToken> List(std::vector<std::u16string> items) {
    std::vector<CZRKFileToken> tokens{{T::TokenListStart, u"", 0}};
    for (auto& item : items)
        tokens.push_back({T::TokenListItem, std::move(item), 0});
    tokens.push_back({T::TokenListEnd, u"", 0});
    return tokens;
}

std::vector<CZRKFileToken> Only(int32_t kind, std::u16string text) {
    return {{kind, text, 0}};
}

// Lines that hold a NUL use the s suffix; without it the string would stop at the NUL, and "\0[x]"
// would become empty.
const std::vector<LineCase> kLineCases = {
    // Lines that yield nothing: no character but blanks, "#", "!" and below, high-bit bytes.
    {"Empty", "", true, {}},
    {"Blanks", " \t \t", true, {}},
    {"IndentedComment", "  # word", true, {}},
    {"Exclamation", "!x = 1", true, {}},
    {"ControlCharacterFirst", "\x01key = 1", true, {}},
    {"HighBitFirst", "\xE9t\xE9 = 1", true, {}},
    {"IndentedHighBitFirst", "\t\x80x,y", true, {}},
    {"NulFirst", "\0[x]"s, true, {}},
    {"QuoteFirstIsLine", "\"quoted\"", true, Only(T::TokenLine, u"\"quoted\"")},
    {"HighBitLaterIsKept", "x = caf\xE9", true, Key(u"x", u"caf\u00E9")},

    // Sections: first "[" to first "]", untrimmed; a NUL or the line's end closes it too.
    {"Section", "[Data]", true, Only(T::TokenSection, u"Data")},
    {"SectionOneLetter", "[A]", true, Only(T::TokenSection, u"A")},
    {"SectionEmpty", "[]", true, Only(T::TokenSection, u"")},
    {"SectionUnclosed", "[abc", true, Only(T::TokenSection, u"abc")},
    {"SectionOpenOnly", "[", true, Only(T::TokenSection, u"")},
    {"SectionUntrimmed", "  [ x ]  ", true, Only(T::TokenSection, u" x ")},
    {"SectionFirstClose", "[a]b]", true, Only(T::TokenSection, u"a")},
    {"SectionNulCloses", "[a\0b]"s, true, Only(T::TokenSection, u"a")},
    {"SectionBeatsListAndKey", "[a,b=c]", false, Only(T::TokenSection, u"a,b=c")},

    // Plain lines are kept whole and untrimmed.
    {"PlainLine", "  plain text \t", true, Only(T::TokenLine, u"  plain text \t")},
    {"VersionFourMarker", "Begin Logfile marker", true,
     Only(T::TokenLine, u"Begin Logfile marker")},

    // Key and value: split at the first "=", both trimmed of everything below 33.
    {"KeyValue", "Start Date = 12/01/2000", true, Key(u"Start Date", u"12/01/2000")},
    {"KeyValueSecondEquals", "a = b = c", true, Key(u"a", u"b = c")},
    {"KeyValueTrimsControls", "key\x01\x1f = \x0bvalue\x7f\r", true, Key(u"key", u"value\x7f")},
    {"KeyValueEmptyValue", "x= ", true, Key(u"x", u"")},
    {"KeyValueEqualsAfterBlanks", "  =5", true, Key(u"", u"5")},
    {"EqualsFirstIsLine", "=5", true, Only(T::TokenLine, u"=5")},
    {"EqualsLastIsLine", "x=", true, Only(T::TokenLine, u"x=")},
    {"EqualsLastWithCommaIsLine", "a,b=", true, Only(T::TokenLine, u"a,b=")},
    {"KeyValueModeKeepsCommas", "x = 1,2", true, Key(u"x", u"1,2")},
    {"KeyValueModeCommaBeforeEquals", "a,b = c", true, Key(u"a,b", u"c")},

    // Lists: fields trimmed, empty between two commas, none after a trailing comma.
    {"List", "a, b ,c", true, List({u"a", u"b", u"c"})},
    {"ListEmptyField", "a,,b", true, List({u"a", u"", u"b"})},
    {"ListTrailingComma", "a,b,", true, List({u"a", u"b"})},
    {"ListLeadingComma", ",a", true, List({u"", u"a"})},
    {"ListCommaOnly", ",", true, List({u""})},
    {"ListBlankFields", " , \t,", true, List({u"", u""})},
    {"ListWithEqualsOutsideKeyValueMode", "x = 1,2", false, List({u"x = 1", u"2"})},
    {"ListNulEndsLastField", "a,b\0c"s, true, List({u"a", u"b"})},
    {"ListNulInsideEarlierField", "a\0b,c"s, true, List({u"a\0b"s, u"c"})},
};

// gtest finds this overload for the parameter, so failure messages show the case name and not the
// struct's raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class TokeniseLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(TokeniseLineTest, GivesTheTokensOfItsRule) {
    const LineCase& c = GetParam();
    EXPECT_EQ(TokeniseText(c.line, c.keyValueMode), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, TokeniseLineTest, testing::ValuesIn(kLineCases),
                         [](const testing::TestParamInfo<LineCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(TokeniseBuffer, NumbersEveryLineIncludingSkippedOnes) {
    std::string text = "# comment\n"
                       "\n"
                       "[Data]\n"
                       "   \n"
                       "!skipped\n"
                       "x = 1\n"
                       "[End]"; // no final line end: still a line
    std::vector<CZRKFileToken> expected = {{T::TokenSection, u"Data", 2},
                                           {T::TokenKey, u"x", 5},
                                           {T::TokenValue, u"1", 5},
                                           {T::TokenSection, u"End", 6}};
    EXPECT_EQ(TokeniseText(text), expected);
}

TEST(TokeniseBuffer, CrLfAndLfGiveTheSameTokens) {
    std::string lf = "Description = run 3\nplain\n[Data]\n[0.01]\nRPM = 3000\na,b,\n[End]\n";
    std::string crlf;
    // Every LF becomes CR LF, so the same layout appears with both line endings.
    for (char c : lf)
        crlf += c == '\n' ? "\r\n" : std::string(1, c);
    auto tokens = TokeniseText(crlf);
    EXPECT_EQ(tokens, TokeniseText(lf));
    ASSERT_GE(tokens.size(), 3u);
    // Index 2 follows the Description key and value; "plain" has no trailing CR because the CR
    // belongs to the line end.
    EXPECT_EQ(tokens[2], (T{T::TokenLine, u"plain", 1})); // the CR is part of the line end
}

TEST(TokeniseBuffer, OnlyTheCrOfACrLfIsALineEnd) {
    std::vector<CZRKFileToken> expected = {
        {T::TokenLine, u"a\rb", 0}, {T::TokenLine, u"c\r", 1}, {T::TokenLine, u"d\r", 2}};
    // A lone CR stays in "a\rb". In "c\r\r\n" only the CR before the LF goes, leaving "c\r". A
    // final "d\r" with no LF keeps its CR.
    EXPECT_EQ(TokeniseText("a\rb\nc\r\r\nd\r"), expected);
}

TEST(TokeniseBuffer, AFinalLineEndAddsNoLine) {
    auto tokens = TokeniseText("x\ny\n");
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens.back().line, 1);
    EXPECT_TRUE(TokeniseText("").empty());
}

TEST(TokeniseBuffer, AppendsAndNumbersEachTextFromZero) {
    CZRKFileTokeniser tokeniser;
    tokeniser.TokeniseBuffer("a = 1\n", true);
    tokeniser.TokeniseBuffer("\n[B]\n", true);
    std::vector<CZRKFileToken> expected = {
        {T::TokenKey, u"a", 0}, {T::TokenValue, u"1", 0}, {T::TokenSection, u"B", 1}};
    EXPECT_EQ(ReadTokens(tokeniser), expected);
    EXPECT_EQ(tokeniser.GetTokenCount(), 3u);
}

// Values keep inner blanks and "|" whole, including "|Load" with nothing before the bar. "[0.010]"
// is an ordinary section.
TEST(TokeniseBuffer, ReadsTheLogLayoutAsTheImportWalksIt) {
    std::string log = "Description = bench run\r\n"
                      "Start Date = 12/01/2000\r\n"
                      "Mapping Parameters = 2\r\n"
                      "Parameter = ECU|Engine Speed\r\n"
                      "Parameter = |Load\r\n"
                      "[Data]\r\n"
                      "[0.010]\r\n"
                      "Engine Speed = 3000.5\r\n"
                      "Load = 45\r\n"
                      "[End]\r\n";
    std::vector<CZRKFileToken> expected = {
        {T::TokenKey, u"Description", 0},
        {T::TokenValue, u"bench run", 0},
        {T::TokenKey, u"Start Date", 1},
        {T::TokenValue, u"12/01/2000", 1},
        {T::TokenKey, u"Mapping Parameters", 2},
        {T::TokenValue, u"2", 2},
        {T::TokenKey, u"Parameter", 3},
        {T::TokenValue, u"ECU|Engine Speed", 3},
        {T::TokenKey, u"Parameter", 4},
        {T::TokenValue, u"|Load", 4},
        {T::TokenSection, u"Data", 5},
        {T::TokenSection, u"0.010", 6},
        {T::TokenKey, u"Engine Speed", 7},
        {T::TokenValue, u"3000.5", 7},
        {T::TokenKey, u"Load", 8},
        {T::TokenValue, u"45", 8},
        {T::TokenSection, u"End", 9},
    };
    EXPECT_EQ(TokeniseText(log), expected);
}

TEST(TokeniseFile, ReadsTheSameTokensAsFromMemoryAcrossBlockBoundaries) {
    // Lines of varied length cross every block boundary; a CR LF is split exactly at the first.
    std::string text;
    for (int i = 0; text.size() < CZRKFileTokeniser::kReadBlockSize - 40; ++i)
        text += "Channel " + std::to_string(i % 200) + " = " + std::to_string(i * 7) + "\r\n";
    // Padding with 'x' brings the text to one byte short of a block, so the CR of the next CR LF
    // is the block's last byte and its LF is the next block's first byte.
    text.append(CZRKFileTokeniser::kReadBlockSize - 1 - text.size(), 'x');
    text += "\r\n";
    for (int i = 0; text.size() < 2 * CZRKFileTokeniser::kReadBlockSize + 1000; ++i)
        text += "[" + std::to_string(i) + "]\na, " + std::string(size_t(i % 97), 'b') + ",c\n";
    // No line end at the end, so the last line is ended only by the end of the file.
    text += "last = line";

    TempFile file("blocks.log", text);
    CZRKFileTokeniser fromFile;
    fromFile.TokeniseFile(file.Utf16Path(), true);
    auto tokens = ReadTokens(fromFile);
    EXPECT_EQ(tokens, TokeniseText(text));
    ASSERT_FALSE(tokens.empty());
    // The token's own line is reused, so only the kind and the text are checked.
    EXPECT_EQ(tokens.back(), (T{T::TokenValue, u"line", tokens.back().line}));
}

TEST(TokeniseFile, OpensAPathWithCharactersBeyondAscii) {
    // The name has non-ASCII characters, so opening it depends on the UTF-16 path being converted
    // correctly.
    TempFile file("d\u00e9j\u00e0_\u6e2c.log", "[Data]\n");
    CZRKFileTokeniser tokeniser;
    tokeniser.TokeniseFile(file.Utf16Path(), true);
    EXPECT_EQ(ReadTokens(tokeniser), (std::vector<CZRKFileToken>{{T::TokenSection, u"Data", 0}}));
}

TEST(TokeniseFile, APathThatCannotBeOpenedAddsNothing) {
    TempFile existing("exists.log", "[Data]\n");
    // An empty path, a missing file, a directory, a path cut by a NUL and an unpaired surrogate
    // should each fail to open.
    const std::u16string unopenable[] = {
        u"",
        existing.Utf16Path() + u".missing",
        std::filesystem::temp_directory_path().u16string(), // a directory
        existing.Utf16Path() + u"\0tail"s,                  // a NUL is no part of a file name
        existing.Utf16Path() + u"\xD800",                   // unpaired surrogate
    };
    for (const auto& path : unopenable) {
        SCOPED_TRACE(platform::Narrow(path));
        CZRKFileTokeniser tokeniser;
        // AddToken takes the kind, the line, then the text, unlike the token's own order of kind,
        // text, line. The token added first must come through unchanged, so a failed open neither
        // clears nor appends.
        tokeniser.AddToken(T::TokenLine, 4, u"kept");
        tokeniser.TokeniseFile(path, true);
        EXPECT_EQ(ReadTokens(tokeniser), (std::vector<CZRKFileToken>{{T::TokenLine, u"kept", 4}}));
    }
}

TEST(FileTokeniser, AddTokenAppendsAndClearTokensEmpties) {
    CZRKFileTokeniser tokeniser;
    tokeniser.TokeniseBuffer("[Data]\n", true);
    // AddToken appends after the tokens already read and takes any line number, here 12.
    tokeniser.AddToken(T::TokenValue, 12, u"\u20ac 5");
    EXPECT_EQ(tokeniser.GetTokenCount(), 2u);
    EXPECT_EQ(tokeniser.GetToken(1), (T{T::TokenValue, u"\u20ac 5", 12}));

    tokeniser.ClearTokens();
    EXPECT_EQ(tokeniser.GetTokenCount(), 0u);
    EXPECT_TRUE(ReadTokens(tokeniser).empty());
    tokeniser.TokeniseBuffer("\n[A]", true);
    EXPECT_EQ(ReadTokens(tokeniser), (std::vector<CZRKFileToken>{{T::TokenSection, u"A", 1}}));
}

} // namespace
} // namespace zrk
