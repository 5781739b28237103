#include "log/log_line_reader.h"

#include <cstring>
#include <utility>

namespace zrk {

CLogLineReader::CLogLineReader(LineSink sink) : m_sink(std::move(sink)) {}

void CLogLineReader::Feed(std::string_view block) {
    if (block.empty() || Exhausted())
        return;
    const char* position = block.data();
    const char* end = block.data() + block.size();
    if (!m_carry.empty()) {
        auto* lf = static_cast<const char*>(std::memchr(position, '\n', block.size()));
        // With no LF, the carried line grows by the whole block and nothing is delivered.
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
        auto* lf = static_cast<const char*>(std::memchr(position, '\n', size_t(end - position)));
        if (!lf)
            break;
        Deliver(std::string_view(position, size_t(lf - position)));
        position = lf + 1;
    }
    // Whatever follows the last LF becomes the carry; assigning an empty range clears it.
    m_carry.assign(position, end);
}

void CLogLineReader::Finish() {
    if (m_carry.empty())
        return;
    // No line end: a trailing CR is not half of a CR LF, so it stays.
    if (!Exhausted())
        m_sink(m_carry, int32_t(m_nextNumber++));
    m_carry.clear();
}

void CLogLineReader::Deliver(std::string_view line) {
    if (Exhausted())
        return;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    m_sink(line, int32_t(m_nextNumber++));
}

} // namespace zrk
