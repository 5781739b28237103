// CByteChunks: the storage under the log folder's compact stores, a chain of byte chunks that
// items are appended to. An item never straddles chunks and chunks never move, so a view into
// an item stays valid until the chunks are cleared or rewound past it.
//
// Chunks grow from small (a store used for one short file stays small) to a largest size that
// keeps the chunk count of a gigabyte in the thousands. An item larger than that gets a chunk
// of its own, which takes nothing after it, so an item always starts below the largest size.
//
//   char* out = chunks.Reserve(maxBytes);
//   CByteChunks::Position at = chunks.Last(); // where the item starts
//   ... write at most maxBytes from out ...
//   chunks.Commit(end);                        // end: one past the item's last byte
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace zrk {

class CByteChunks {
public:
    struct Position {
        size_t chunk = 0;
        size_t offset = 0;
    };
    // The end of the stored bytes at some moment, to rewind to.
    struct Mark {
        size_t chunks = 0;
        size_t used = 0;
    };

    CByteChunks(size_t firstCapacity, size_t maxCapacity)
        : m_firstCapacity(firstCapacity), m_maxCapacity(maxCapacity),
          m_nextCapacity(firstCapacity) {}
    CByteChunks(const CByteChunks&) = delete;
    CByteChunks& operator=(const CByteChunks&) = delete;

    // Room for `bytes` at the end of the last chunk, in a new chunk when it lacks the room.
    char* Reserve(size_t bytes);
    // Where the room last reserved starts.
    Position Last() const { return {m_chunks.size() - 1, m_chunks.back().used}; }
    // Keeps the reserved room up to `end`.
    void Commit(const char* end) {
        m_chunks.back().used = size_t(end - m_chunks.back().data.get());
    }

    Mark EndMark() const { return {m_chunks.size(), m_chunks.empty() ? 0 : m_chunks.back().used}; }
    // Forgets everything stored after `mark`; the chunks started since are freed.
    void RewindTo(const Mark& mark);
    void Clear();

    const char* Data(size_t chunk) const { return m_chunks[chunk].data.get(); }
    char* Data(size_t chunk) { return m_chunks[chunk].data.get(); }
    // A reading position at the end of its chunk moves to the start of the next one.
    void StepOverChunkEnd(Position& position) const {
        if (position.offset == m_chunks[position.chunk].used) {
            ++position.chunk;
            position.offset = 0;
        }
    }

    // Bytes held (capacity, not just use).
    size_t AllocatedBytes() const;

private:
    struct Chunk {
        std::unique_ptr<char[]> data;
        size_t used = 0;
        size_t capacity = 0;
    };

    std::vector<Chunk> m_chunks;
    size_t m_firstCapacity;
    size_t m_maxCapacity;
    size_t m_nextCapacity;
};

} // namespace zrk
