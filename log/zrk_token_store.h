// Append-only storage of a tokeniser's tokens, compact enough for logs of a gigabyte and more.
//
// A logging file yields about one token per ten bytes of text, so a token is not an object of
// its own with a heap string: each token is a variable-length record in a chain of byte chunks,
//
//   header byte   bits 0-2: kind 1..7, or 0 when the kind follows as a varint
//                 bit 3:    the text is UTF-16 code units (little-endian) instead of 8-bit bytes
//                 bits 4-7: line minus the previous token's line, 0..14, or 15 when that
//                           difference follows as a varint
//   [kind]        zigzag varint, only when the header's kind is 0
//   [line delta]  zigzag varint, only when the header's delta is 15
//   length        varint: text length in bytes (8-bit) or in code units (UTF-16)
//   text
//
// Texts from a logging file are always 8-bit and are widened byte for byte only when read back;
// the UTF-16 form exists so that AddToken can take any text. A typical key line
// "Engine Speed = 3000.25" costs 2 + 12 + 2 + 7 bytes, less than the line itself.
//
// Records never straddle chunks and chunks never move (CByteChunks), so views handed out stay
// valid until Clear. Every kCheckpointStride-th record's position is kept for random access.
#pragma once

#include "log/byte_chunks.h"
#include "log/zrk_file_token.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zrk {

class CZRKTokenStore {
public:
    // One stored token as read back, its text still in stored form.
    struct Entry {
        int32_t kind = -1;
        int32_t line = -1;
        std::string_view bytes; // 8-bit text, or UTF-16LE code units when `wide`
        bool wide = false;

        std::u16string Text() const;
        bool TextEquals(std::u16string_view text) const;
        CZRKFileToken ToToken() const { return {kind, Text(), line}; }
    };

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        Iterator() = default;
        const Entry& operator*() const { return m_entry; }
        const Entry* operator->() const { return &m_entry; }
        Iterator& operator++();
        Iterator operator++(int);
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }

    private:
        friend class CZRKTokenStore;
        Iterator(const CZRKTokenStore* store, size_t index, size_t chunk, size_t offset,
                 int32_t previousLine);
        void Load();

        const CZRKTokenStore* m_store = nullptr;
        size_t m_index = 0;
        size_t m_chunk = 0;
        size_t m_offset = 0;
        size_t m_nextOffset = 0;
        int32_t m_previousLine = 0;
        Entry m_entry;
    };

    CZRKTokenStore() = default;
    CZRKTokenStore(const CZRKTokenStore&) = delete;
    CZRKTokenStore& operator=(const CZRKTokenStore&) = delete;

    void Append(int32_t kind, int32_t line, std::string_view text);
    // Stored as 8-bit when every code unit is at most 0xFF, as UTF-16 otherwise.
    void Append(int32_t kind, int32_t line, std::u16string_view text);
    void Clear();

    size_t Count() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    // Decodes from the nearest checkpoint: at most kCheckpointStride - 1 records are skipped.
    Entry At(size_t index) const;
    Iterator begin() const;
    Iterator end() const;

    // Bytes held by chunks and checkpoints (capacity, not just use): the store's memory cost.
    size_t AllocatedBytes() const;

    static constexpr size_t kCheckpointStride = 256;

private:
    struct Checkpoint {
        size_t chunk;
        size_t offset;
        int32_t previousLine;
    };
    struct Decoded {
        Entry entry;
        size_t nextOffset;
    };

    void AppendRecord(int32_t kind, int32_t line, const char* text, size_t length, bool wide);
    Decoded Decode(size_t chunk, size_t offset, int32_t previousLine) const;

    // A tokeniser used for one short file stays small.
    CByteChunks m_chunks{4 * 1024, 1024 * 1024};
    std::vector<Checkpoint> m_checkpoints;
    size_t m_count = 0;
    int32_t m_lastLine = 0;
};

} // namespace zrk
