// Splits 8-bit text that arrives in blocks of any size into numbered lines, as a file opened for
// reading as text would deliver them: a line ends at LF or CR LF and the line end is not part of
// the line; a lone CR stays in the line; a final line without a line end is still a line; an
// empty file has no lines. Lines are numbered from 0.
//
// A line that straddles blocks is gathered in a carry buffer; every other line is handed on as a
// view into the block, so a file can be read in fixed blocks without holding it whole.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zrk {

class CLogLineReader {
public:
    // The view is valid only during the call.
    using LineSink = std::function<void(std::string_view line, int32_t number)>;

    explicit CLogLineReader(LineSink sink);

    // Hands on every line that the block completes.
    void Feed(std::string_view block);
    // Hands on the final line when it has no line end. Call once, after the last block.
    void Finish();

    // Lines are numbered in a signed 32-bit field; a text of more lines than that can number
    // stops at the last number it can give (later lines are dropped, none is misnumbered).
    bool Exhausted() const { return m_nextNumber > kMaxLineNumber; }

private:
    void Deliver(std::string_view lineWithoutLf);

    static constexpr int64_t kMaxLineNumber = INT32_MAX;

    LineSink m_sink;
    std::string m_carry;
    int64_t m_nextNumber = 0;
};

} // namespace zrk
