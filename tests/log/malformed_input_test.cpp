// Files that no data logger writes must still tokenise, without a crash and into tokens that
// keep the tokeniser's own rules.
#include "tests/log/log_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace zrk {
namespace {

using T = CZRKFileToken;

// Fixture files are looked up under the directory this macro names.
const std::filesystem::path kFixtures = ZRK_LOG_MALFORMED_DIR;

// Binary mode keeps CR and NUL bytes as they are. A file that cannot be opened gives an empty
// string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 33 is the first code above space, so a trimmed text has no blank or control character at either
// end.
bool IsTrimmedText(const std::u16string& text) {
    return text.empty() || (text.front() >= 33 && text.back() >= 33);
}

// The shape every token list has, whatever the input: known kinds, lines in order and within
// the file, keys paired with values and lists closed on their own line, trimmed texts trimmed.
void ExpectWellFormed(const std::vector<CZRKFileToken>& tokens, const std::string& bytes) {
    // Newlines plus one counts a last line that has no line end; zero-based token lines must stay
    // below this count.
    auto lineCount = int32_t(std::count(bytes.begin(), bytes.end(), '\n') + 1);
    int32_t previousLine = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const CZRKFileToken& t = tokens[i];
        SCOPED_TRACE("token " + std::to_string(i));
        ASSERT_GE(t.kind, T::TokenLine);
        ASSERT_LE(t.kind, T::TokenListEnd);
        // Equal lines are allowed because a key and value, or a whole list, share one line.
        EXPECT_GE(t.line, previousLine);
        EXPECT_LT(t.line, lineCount);
        previousLine = t.line;
        // Each byte is expected to become one UTF-16 unit of the same value, so no unit exceeds
        // 0xFF.
        EXPECT_TRUE(
            std::all_of(t.text.begin(), t.text.end(), [](char16_t c) { return c <= 0xFF; }));
        bool trimmed =
            t.kind == T::TokenKey || t.kind == T::TokenValue || t.kind == T::TokenListItem;
        if (trimmed) {
            EXPECT_TRUE(IsTrimmedText(t.text));
        }
        // A key must be followed at once by its value on the same line, and a value must never
        // appear without a key before it.
        if (t.kind == T::TokenKey) {
            ASSERT_LT(i + 1, tokens.size());
            EXPECT_EQ(tokens[i + 1].kind, T::TokenValue);
            EXPECT_EQ(tokens[i + 1].line, t.line);
        }
        if (t.kind == T::TokenValue) {
            EXPECT_TRUE(i > 0 && tokens[i - 1].kind == T::TokenKey);
        }
        if (t.kind == T::TokenListStart) {
            EXPECT_TRUE(t.text.empty());
            size_t j = i + 1;
            // The loop skips the list's items on its own line; j stops at the first token that is
            // not one of them, which must be the list end.
            while (j < tokens.size() && tokens[j].kind == T::TokenListItem &&
                   tokens[j].line == t.line)
                ++j;
            EXPECT_GT(j, i + 1) << "a list has at least one field";
            ASSERT_LT(j, tokens.size());
            EXPECT_EQ(tokens[j], (T{T::TokenListEnd, u"", t.line}));
        }
    }
}

// Key/value mode here matches TokeniseText's default, so the file and memory results can be
// compared.
std::vector<CZRKFileToken> TokeniseFixture(const std::string& name) {
    CZRKFileTokeniser tokeniser;
    tokeniser.TokeniseFile((kFixtures / name).u16string(), true);
    return ReadTokens(tokeniser);
}

class MalformedFixtureTest : public testing::TestWithParam<const char*> {};

TEST_P(MalformedFixtureTest, TokenisesWellFormedAndAsFromMemory) {
    std::string bytes = ReadBytes(kFixtures / GetParam());
    ASSERT_FALSE(bytes.empty()) << "fixture missing";
    auto tokens = TokeniseFixture(GetParam());
    ExpectWellFormed(tokens, bytes);
    // Reading from disk must give the same tokens as tokenising the bytes in memory, so reading
    // the file in blocks leaves no trace in the output.
    EXPECT_EQ(tokens, TokeniseText(bytes));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MalformedFixtureTest,
                         testing::Values("binary_garbage.bin", "nul_bytes.log",
                                         "no_final_line_end.log", "cr_only_line_ends.log"));

TEST(MalformedInput, NulsEndSectionsAndLastFieldsOnlyAndStayElsewhere) {
    std::vector<CZRKFileToken> expected = {
        {T::TokenSection, u"Da", 0},  {T::TokenKey, u"Lo\0ad"s, 2}, {T::TokenValue, u"4\0 5"s, 2},
        {T::TokenListStart, u"", 3},  {T::TokenListItem, u"a", 3},  {T::TokenListItem, u"b\0c"s, 3},
        {T::TokenListItem, u"d", 3},  {T::TokenListEnd, u"", 3},    {T::TokenListStart, u"", 4},
        {T::TokenListItem, u"a", 4},  {T::TokenListItem, u"b", 4},  {T::TokenListEnd, u"", 4},
        {T::TokenSection, u"End", 6},
    };
    // The NULs inside the key, the value and an earlier list field are kept. A NUL cuts the
    // section name to "Da" and ends the last list field.
    EXPECT_EQ(TokeniseFixture("nul_bytes.log"), expected);
}

TEST(MalformedInput, AFinalLineWithoutLineEndIsRead) {
    auto tokens = TokeniseFixture("no_final_line_end.log");
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens.back(), (T{T::TokenSection, u"End", 3}));
}

TEST(MalformedInput, CrAloneEndsNoLine) {
    EXPECT_EQ(TokeniseFixture("cr_only_line_ends.log"),
              (std::vector<CZRKFileToken>{{T::TokenSection, u"Data", 0}}));
}

// Ten megabytes on one line, read from a file in many blocks.
TEST(MalformedInput, ATenMegabyteLineTokenisesWhole) {
    // The three cases put the huge text in a plain line, in a value and in a middle list field.
    const size_t size = 10 * 1024 * 1024;
    const std::string huge(size, 'v');
    struct Case {
        std::string text;
        std::vector<CZRKFileToken> expected;
    } cases[] = {
        {huge, {{T::TokenLine, platform::Widen(huge), 0}}},
        {"key = " + huge + "\r\n[End]",
         {{T::TokenKey, u"key", 0},
          {T::TokenValue, platform::Widen(huge), 0},
          {T::TokenSection, u"End", 1}}},
        {"a," + huge + ",\n",
         {{T::TokenListStart, u"", 0},
          {T::TokenListItem, u"a", 0},
          {T::TokenListItem, platform::Widen(huge), 0},
          {T::TokenListEnd, u"", 0}}},
    };
    for (const auto& c : cases) {
        // Every pass reuses one file name; the TempFile removes it at the end of the pass, before
        // the next pass writes it again.
        TempFile file("huge_line.log", c.text);
        CZRKFileTokeniser tokeniser;
        tokeniser.TokeniseFile(file.Utf16Path(), true);
        // Comparing inside EXPECT_TRUE keeps a failure from printing ten-megabyte texts; the
        // message reports only the size.
        EXPECT_TRUE(ReadTokens(tokeniser) == c.expected)
            << "tokens differ for a text of " << c.text.size() << " bytes";
    }
}

} // namespace
} // namespace zrk
