// Tokenises arbitrary bytes as a logging file, in both modes, and compares the tokens with a
// plain re-reading of the line rules over widened text; also checks that the line reader gives
// the same lines however the text is cut into blocks.
#include "log/log_line_reader.h"
#include "log/zrk_file_tokeniser.h"

#include "platform/text_convert.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using zrk::CZRKFileToken;

// Aborting makes the fuzzer keep the input as a crash.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "log tokeniser fuzz: %s\n", what);
    std::abort();
}

// Lines of the text: split at LF, a CR right before the LF dropped, a last piece after the last
// LF kept only when it is not empty.
std::vector<std::u16string> ReferenceLines(const std::u16string& text) {
    // "a\r\nb\n\nc" gives "a", "b", "" and "c"; "x\n" gives only "x".
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (;;) {
        size_t lf = text.find(u'\n', start);
        if (lf == std::u16string::npos)
            break;
        std::u16string line = text.substr(start, lf - start);
        // Only one CR is dropped, so "a\r\r\n" yields "a\r"; a CR elsewhere stays in the line.
        if (!line.empty() && line.back() == u'\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = lf + 1;
    }
    // Empty lines in the middle are kept, but text ending in LF adds no empty last line.
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Every code unit below 33 is stripped from both ends: space, tab, NUL and other control
// characters. Units above 32, non-ASCII included, stay, so "\t a b\0" becomes "a b".
std::u16string ReferenceTrim(std::u16string text) {
    size_t first = 0;
    while (first < text.size() && text[first] < 33)
        ++first;
    size_t last = text.size();
    while (last > first && text[last - 1] < 33)
        --last;
    return text.substr(first, last - first);
}

size_t FindOrSize(const std::u16string& text, char16_t c, size_t from = 0) {
    // npos becomes the length, so the result can be combined with std::min against other
    // positions.
    return std::min(text.find(c, from), text.size());
}

void ReferenceLine(const std::u16string& line, int32_t n, bool keyValueMode,
                   std::vector<CZRKFileToken>& out) {
    // Only spaces and tabs are skipped here, so a line of nothing else gives no token but keeps
    // its line number.
    size_t first = line.find_first_not_of(u" \t");
    if (first == std::u16string::npos)
        return;
    char16_t c = line[first];
    // The low byte is compared as signed, so any unit whose low byte is 0x80..0xFF counts as
    // negative and skips the line. U+00E9 (low byte 0xE9, −23) is skipped; U+0141 (low byte 0x41)
    // is not.
    if (static_cast<int8_t>(c & 0xFF) <= int8_t('!') || c == u'#')
        return;
    if (c == u'[') {
        size_t s = line.find(u'[');
        // The name ends at the first ']' or NUL, or at the line's end, and is not trimmed.
        // "[abc]x" gives "abc", while "[]" gives an empty name because e <= s + 1.
        size_t e = std::min(FindOrSize(line, u']'), FindOrSize(line, u'\0'));
        out.push_back({CZRKFileToken::TokenSection,
                       e <= s + 1 ? std::u16string() : line.substr(s + 1, e - s - 1), n});
        return;
    }
    // A comma anywhere on the line counts. A line with neither a comma nor '=' is kept whole,
    // leading blanks included.
    bool comma = line.find(u',') != std::u16string::npos;
    size_t equals = line.find(u'=');
    if (!comma && equals == std::u16string::npos) {
        out.push_back({CZRKFileToken::TokenLine, line, n});
        return;
    }
    // In key-value mode '=' wins over commas: "a=1,2" gives key "a" and value "1,2". In list mode
    // the same line becomes the items "a=1" and "2".
    if (equals != std::u16string::npos && (!comma || keyValueMode)) {
        // '=' as the very first or last unit of the untrimmed line makes the whole line a plain
        // token.
        if (equals == 0 || equals + 1 == line.size()) {
            out.push_back({CZRKFileToken::TokenLine, line, n});
            return;
        }
        out.push_back({CZRKFileToken::TokenKey, ReferenceTrim(line.substr(0, equals)), n});
        out.push_back({CZRKFileToken::TokenValue, ReferenceTrim(line.substr(equals + 1)), n});
        return;
    }
    out.push_back({CZRKFileToken::TokenListStart, u"", n});
    // A trailing comma adds no empty item, since p then equals the size: "a," gives only "a". A
    // leading comma does add one: ",a" gives "" and "a".
    for (size_t p = 0; p < line.size();) {
        size_t next = line.find(u',', p);
        size_t end = next;
        if (next == std::u16string::npos)
            end = std::min({FindOrSize(line, u'\0', p), FindOrSize(line, u'\n', p)});
        out.push_back({CZRKFileToken::TokenListItem, ReferenceTrim(line.substr(p, end - p)), n});
        if (next == std::u16string::npos)
            break;
        p = next + 1;
    }
    out.push_back({CZRKFileToken::TokenListEnd, u"", n});
}

std::vector<CZRKFileToken> Reference(std::string_view bytes, bool keyValueMode) {
    std::vector<CZRKFileToken> tokens;
    // Lines are numbered from 0, counting every line, including those that yield no tokens.
    auto lines = ReferenceLines(platform::Widen(bytes));
    for (size_t i = 0; i < lines.size(); ++i)
        ReferenceLine(lines[i], int32_t(i), keyValueMode, tokens);
    return tokens;
}

void CheckTokeniser(std::string_view bytes, bool keyValueMode) {
    zrk::CZRKFileTokeniser tokeniser;
    tokeniser.TokeniseBuffer(bytes, keyValueMode);
    auto expected = Reference(bytes, keyValueMode);
    if (tokeniser.GetTokenCount() != expected.size())
        Fail("token count differs from the reference");
    size_t i = 0;
    for (const auto& entry : tokeniser.Tokens()) {
        if (entry.ToToken() != expected[i])
            Fail("token differs from the reference");
        if (!entry.TextEquals(expected[i].text))
            Fail("TextEquals disagrees with Text");
        ++i;
    }
    if (i != expected.size())
        Fail("iteration length differs from the count");
    // Random access from the checkpoints, at a few spread indices.
    for (size_t j = 0; j < expected.size(); j += 1 + expected.size() / 7)
        if (tokeniser.GetToken(j) != expected[j])
            Fail("random access differs from iteration");
}

using Lines = std::vector<std::pair<std::string, int32_t>>;

Lines ReadLines(std::string_view bytes, size_t blockSize) {
    Lines lines;
    zrk::CLogLineReader reader([&lines](std::string_view line, int32_t number) {
        lines.emplace_back(std::string(line), number);
    });
    // substr clamps, so the last block may be shorter; Finish then delivers any line still held.
    for (size_t i = 0; i < bytes.size(); i += blockSize)
        reader.Feed(bytes.substr(i, blockSize));
    reader.Finish();
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckTokeniser(bytes, true);
    CheckTokeniser(bytes, false);
    // The empty input stops here because data[0] is read below.
    if (size == 0)
        return 0;
    Lines whole = ReadLines(bytes, size);
    // The block size is 1..17; a first byte of 40 gives 40 % 17 + 1 = 7.
    size_t blockSize = 1 + data[0] % 17;
    if (ReadLines(bytes, blockSize) != whole)
        Fail("lines depend on the block size");
    return 0;
}
