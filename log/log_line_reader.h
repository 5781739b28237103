// Splits 8-bit text that arrives in blocks of any size into numbered lines, as a file opened for
// reading as text would deliver them: a line ends at LF or CR LF and the line end is not part of
// the line; a lone CR stays in the line; a final line without a line end is still a line; an
// empty file has no lines. Lines are numbered from 0.
//
// A line that straddles blocks is gathered in a carry buffer; every other line is handed on as a
// view into the block, so a file can be read in fixed blocks without holding it whole.
//
//   CLogLineReader reader([](std::string_view line, int32_t number) { ... });
//   reader.Feed(block); ...; reader.Finish();
//
// The sink is a template parameter, not a std::function: a gigabyte log has tens of millions of
// lines, and the call per line is then inlined.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace zrk {

// LineSink: callable as sink(std::string_view line, int32_t number); the view is valid only
// during the call.
template <typename LineSink> class CLogLineReader {
public:
    explicit CLogLineReader(LineSink sink) : m_sink(std::move(sink)) {}

    // Hands on every line that the block completes.
    void Feed(std::string_view block) {
        if (block.empty() || Exhausted())
            return;
        const char* position = block.data();
        const char* end = block.data() + block.size();
        if (!m_carry.empty()) {
            auto* lf = static_cast<const char*>(std::memchr(position, '\n', block.size()));
            if (!lf) {
                m_carry.append(block);
                return;
            }
            m_carry.append(position, lf);
            Deliver(m_carry);
            m_carry.clear();
            position = lf + 1;
        }
        while (position < end) {
            auto* lf =
                static_cast<const char*>(std::memchr(position, '\n', size_t(end - position)));
            if (!lf)
                break;
            Deliver(std::string_view(position, size_t(lf - position)));
            position = lf + 1;
        }
        m_carry.assign(position, end);
    }

    // Hands on the final line when it has no line end. Call once, after the last block.
    void Finish() {
        if (m_carry.empty())
            return;
        // No line end: a trailing CR is not half of a CR LF, so it stays.
        if (!Exhausted())
            m_sink(std::string_view(m_carry), int32_t(m_nextNumber++));
        m_carry.clear();
    }

    // Lines are numbered in a signed 32-bit field; a text of more lines than that can number
    // stops at the last number it can give (later lines are dropped, none is misnumbered).
    bool Exhausted() const { return m_nextNumber > kMaxLineNumber; }

private:
    void Deliver(std::string_view line) {
        if (Exhausted())
            return;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_sink(line, int32_t(m_nextNumber++));
    }

    static constexpr int64_t kMaxLineNumber = INT32_MAX;

    LineSink m_sink;
    std::string m_carry;
    int64_t m_nextNumber = 0;
};

template <typename LineSink> CLogLineReader(LineSink) -> CLogLineReader<LineSink>;

} // namespace zrk
