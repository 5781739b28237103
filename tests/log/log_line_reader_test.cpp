/*
 * Checks that the line reader hands each line to its callback with a zero-based number, and that
 * the result is the same however the text is split across Feed calls. Collector records every
 * callback call. Numbered builds the expected pairs. The split test feeds each sample text in
 * three pieces at every pair of cut points. Finish must follow the last Feed so that a final line
 * without a line end is delivered.
 */
#include "log/log_line_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace zrk {
namespace {

using Lines = std::vector<std::pair<std::string, int32_t>>;

// The reader's callback captures this, so a Collector must stay where it was built: a copy would
// keep appending to the original's lines.
struct Collector {
    Lines lines;
    CLogLineReader<std::function<void(std::string_view, int32_t)>> reader{
        [this](std::string_view line, int32_t number) {
            lines.emplace_back(std::string(line), number);
        }};
};

Lines Numbered(const std::vector<std::string>& texts) {
    Lines lines;
    for (const auto& text : texts)
        lines.emplace_back(text, int32_t(lines.size()));
    return lines;
}

struct SplitCase {
    std::string text;
    std::vector<std::string> lines;
};

// A final line end adds no empty line, so "\n" gives one line. The s suffix keeps the embedded NUL
// inside the last case's strings.
const std::vector<SplitCase> kSplitCases = {
    {"", {}},
    {"x", {"x"}},
    {"\n", {""}},
    {"\n\n", {"", ""}},
    {"a\nb", {"a", "b"}},
    {"a\r\nb\r\n", {"a", "b"}},
    {"a\rb", {"a\rb"}},   // a lone CR is no line end
    {"a\r", {"a\r"}},     // nor at the end of the text
    {"a\r\r\n", {"a\r"}}, // only the CR right before the LF goes
    {"\r\n", {""}},
    {"ab\0c\nd"s, {"ab\0c"s, "d"}},
};

// Every way of cutting the text into two or three blocks delivers the same lines as one block.
TEST(LogLineReader, LinesDoNotDependOnHowTheTextIsCutIntoBlocks) {
    for (const auto& c : kSplitCases) {
        for (size_t i = 0; i <= c.text.size(); ++i) {
            // j starts at i and both run to size inclusive, so empty pieces are fed too; a
            // three-byte text like "a\nb" gives ten cut pairs.
            for (size_t j = i; j <= c.text.size(); ++j) {
                SCOPED_TRACE("text \"" + c.text + "\" cut at " + std::to_string(i) + ", " +
                             std::to_string(j));
                Collector collector;
                collector.reader.Feed(std::string_view(c.text).substr(0, i));
                collector.reader.Feed(std::string_view(c.text).substr(i, j - i));
                collector.reader.Feed(std::string_view(c.text).substr(j));
                collector.reader.Finish();
                EXPECT_EQ(collector.lines, Numbered(c.lines));
            }
        }
    }
}

TEST(LogLineReader, ALineLongerThanManyBlocksArrivesWhole) {
    // 100005 bytes fed as 4096-byte blocks make 25 Feed calls; substr clamps the last one to the
    // remaining 1701 bytes, which hold the CR LF and "end".
    std::string text = std::string(100000, 'v') + "\r\nend";
    Collector collector;
    for (size_t i = 0; i < text.size(); i += 4096)
        collector.reader.Feed(std::string_view(text).substr(i, 4096));
    collector.reader.Finish();
    EXPECT_EQ(collector.lines, Numbered({std::string(100000, 'v'), "end"}));
}

} // namespace
} // namespace zrk
