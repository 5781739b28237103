/*
 * Grows, rewinds and frees the chunks of CByteChunks.
 */
#include "log/byte_chunks.h"

#include <algorithm>
#include <iterator>

namespace zrk {

char* CByteChunks::Reserve(size_t bytes) {
    if (!m_chunks.empty()) {
        Chunk& last = m_chunks.back();
        // A chunk larger than m_maxCapacity was made for one large item and takes nothing more.
        if (last.capacity <= m_maxCapacity && last.capacity - last.used >= bytes)
            return last.data.get() + last.used;
    }
    size_t capacity = std::max(m_nextCapacity, bytes);
    // Capacities double up to the largest: with 4096 and 65536 the chunks grow 4096, 8192 and on
    // to 65536, then stay at that size.
    m_nextCapacity = std::min(m_nextCapacity * 2, m_maxCapacity);
    m_chunks.push_back({std::make_unique_for_overwrite<char[]>(capacity), 0, capacity});
    return m_chunks.back().data.get();
}

void CByteChunks::RewindTo(const Mark& mark) {
    if (mark.chunks > m_chunks.size())
        return;
    m_chunks.erase(std::next(m_chunks.begin(), std::ptrdiff_t(mark.chunks)), m_chunks.end());
    if (!m_chunks.empty())
        m_chunks.back().used = mark.used;
}

void CByteChunks::Clear() {
    // Swapping with an empty vector also frees the vector's own buffer, and growth starts small
    // again.
    std::vector<Chunk>().swap(m_chunks);
    m_nextCapacity = m_firstCapacity;
}

size_t CByteChunks::AllocatedBytes() const {
    size_t bytes = m_chunks.capacity() * sizeof(Chunk);
    for (const Chunk& chunk : m_chunks)
        bytes += chunk.capacity;
    return bytes;
}

} // namespace zrk
