#include "tests/log/log_test_support.h"

#include "log/zrk_token_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace zrk {
namespace {

using T = CZRKFileToken;

void ExpectStoreHolds(const CZRKTokenStore& store, const std::vector<CZRKFileToken>& expected) {
    ASSERT_EQ(store.Count(), expected.size());
    size_t i = 0;
    for (const auto& entry : store) {
        ASSERT_LT(i, expected.size());
        EXPECT_EQ(entry.ToToken(), expected[i]) << "iterating, token " << i;
        ++i;
    }
    EXPECT_EQ(i, expected.size());
    for (size_t j = expected.size(); j-- > 0;) // backwards: every access from its checkpoint
        EXPECT_EQ(store.At(j).ToToken(), expected[j]) << "random access, token " << j;
}

TEST(TokenStore, KeepsAnyKindLineAndTextThatAddTokenGives) {
    const std::vector<CZRKFileToken> tokens = {
        {-1, u"", -1}, // never filled
        {T::TokenLine, u"plain", 0},
        {T::TokenKey, u"x", 14}, // largest difference stored in the header
        {T::TokenValue, u"y", 15},
        {T::TokenListEnd, u"", 3}, // lines may go back
        {0, u"zero kind", 3},
        {8, u"kind past the known ones", 3},
        {INT32_MIN, u"\u00ff\u00e9", INT32_MAX},
        {INT32_MAX, u"\u20ac wide \U0001F600", INT32_MIN},
        {T::TokenSection, u"nul\0inside"s, INT32_MAX},
        {T::TokenListItem, std::u16string(70000, u'\u0100'), 0}, // wide, past the first chunk
    };
    CZRKTokenStore store;
    for (const auto& token : tokens)
        store.Append(token.kind, token.line, token.text);
    ExpectStoreHolds(store, tokens);
}

// Many tokens of random shape cross chunk and checkpoint boundaries; one of them is larger than
// any chunk.
TEST(TokenStore, RandomAccessAndIterationAgreeAcrossChunks) {
    std::mt19937 random(7);
    std::vector<CZRKFileToken> tokens;
    int32_t line = 0;
    for (int i = 0; i < 20000; ++i) {
        line += int32_t(random() % 40) - 5;
        std::u16string text(random() % 60, char16_t(u'a' + i % 26));
        if (i == 12345)
            text.assign(3 * 1024 * 1024, u'L');
        tokens.push_back({int32_t(random() % 9), text, line});
    }
    CZRKTokenStore store;
    for (const auto& token : tokens)
        store.Append(token.kind, token.line, token.text);
    ExpectStoreHolds(store, tokens);
}

TEST(TokenStore, AnIndexPastTheEndGivesANeverFilledToken) {
    CZRKFileTokeniser tokeniser;
    EXPECT_EQ(tokeniser.GetToken(0), CZRKFileToken{});
    tokeniser.AddToken(T::TokenLine, 2, u"a");
    EXPECT_EQ(tokeniser.GetToken(1), (CZRKFileToken{-1, u"", -1}));
}

TEST(TokenStore, ClearStartsAfreshForLineNumbers) {
    CZRKTokenStore store;
    store.Append(T::TokenLine, 100, std::string_view("a"));
    store.Clear();
    EXPECT_EQ(store.begin(), store.end());
    store.Append(T::TokenLine, 5, std::string_view("b"));
    ExpectStoreHolds(store, {{T::TokenLine, u"b", 5}});
}

TEST(TokenStore, TextEqualsComparesAsTheWidenedText) {
    CZRKTokenStore store;
    store.Append(T::TokenKey, 0, std::string_view("caf\xE9"));
    store.Append(T::TokenKey, 0, std::u16string_view(u"caf\u00E9\u20ac"));
    EXPECT_TRUE(store.At(0).TextEquals(u"caf\u00E9"));
    EXPECT_FALSE(store.At(0).TextEquals(u"caf"));
    EXPECT_FALSE(store.At(0).TextEquals(u"cafe"));
    EXPECT_TRUE(store.At(1).TextEquals(u"caf\u00E9\u20ac"));
    EXPECT_FALSE(store.At(1).TextEquals(u"caf\u00E9"));
}

// A log's tokens must cost about as much memory as its text, not a multiple of it: that is what
// lets a log of a gigabyte be imported at all. The bound leaves room for the last chunk, which is
// allocated whole and partly filled.
TEST(TokenStore, ALogCostsAboutItsOwnText) {
    std::string log = "Mapping Parameters = 3\r\n";
    for (int p = 0; p < 200; ++p)
        log += "Parameter = ECU|Channel " + std::to_string(p) + "\r\n";
    log += "[Data]\r\n";
    for (int record = 0; log.size() < 4'000'000; ++record) {
        log += "[" + std::to_string(record * 0.01) + "]\r\n";
        for (int p = 0; p < 200; ++p)
            log +=
                "Channel " + std::to_string(p) + " = " + std::to_string(record * 0.37 + p) + "\r\n";
        log += "[End]\r\n";
    }
    CZRKFileTokeniser tokeniser;
    tokeniser.TokeniseBuffer(log, true);
    EXPECT_GT(tokeniser.GetTokenCount(), 300'000u);
    EXPECT_LT(double(tokeniser.Tokens().AllocatedBytes()), 1.2 * double(log.size()));
}

} // namespace
} // namespace zrk
