/*
 * Stores each token as a compact record in chunked bytes and decodes records back on demand.
 * Append narrows UTF-16 text when every unit fits a byte, AppendRecord writes the header byte,
 * optional varints and text, and Decode reverses that. Lines are stored as differences from the
 * previous record, so records decode only forward. The Iterator carries the previous line along,
 * and At starts from the nearest checkpoint, which keeps the line before its record.
 */
#include "log/zrk_token_store.h"

#include "log/varint.h"

#include "platform/text_convert.h"

#include <algorithm>
#include <cstring>

namespace zrk {

namespace {

constexpr unsigned kKindBits = 0x07;
constexpr unsigned kKindEscape = 0;
constexpr unsigned kWideBit = 0x08;
constexpr unsigned kDeltaShift = 4;
constexpr int64_t kMaxDirectDelta = 14;
constexpr unsigned kDeltaEscape = 15;
// Header byte plus up to three varints (kind, line delta, length): the most a record needs besides
// its text.
constexpr size_t kMaxHeaderBytes = 1 + 3 * varint::kMaxBytes;

bool IsDirectKind(int32_t kind) {
    return kind >= CZRKFileToken::TokenLine && kind <= CZRKFileToken::TokenListEnd;
}

// Keeps small negative numbers short as varints: 0→0, -1→1, 1→2, -3→5, 20→40.
uint64_t ZigZag(int64_t value) {
    return (uint64_t(value) << 1) ^ uint64_t(value >> 63);
}
int64_t UnZigZag(uint64_t value) {
    return int64_t(value >> 1) ^ -int64_t(value & 1);
}

bool FitsEightBits(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= 0xFF; });
}

} // namespace

std::u16string CZRKTokenStore::Entry::Text() const {
    if (!wide)
        return platform::Widen(bytes);
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = char16_t(uint8_t(bytes[2 * i]) | (uint8_t(bytes[2 * i + 1]) << 8));
    return text;
}

bool CZRKTokenStore::Entry::TextEquals(std::u16string_view text) const {
    // A wide entry is compared as decoded text; an 8-bit one is compared unit by byte, without
    // building a string.
    if (wide)
        return Text() == text;
    if (text.size() != bytes.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != char16_t(uint8_t(bytes[i])))
            return false;
    return true;
}

void CZRKTokenStore::Append(int32_t kind, int32_t line, std::string_view text) {
    AppendRecord(kind, line, text.data(), text.size(), false);
}

void CZRKTokenStore::Append(int32_t kind, int32_t line, std::u16string_view text) {
    if (FitsEightBits(text)) {
        std::string narrow = platform::Narrow(text);
        AppendRecord(kind, line, narrow.data(), narrow.size(), false);
        return;
    }
    std::string units(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        units[2 * i] = char(text[i] & 0xFF);
        units[2 * i + 1] = char(text[i] >> 8);
    }
    // Passes the unit count: AppendRecord doubles it for the bytes and stores it undoubled as the
    // length.
    AppendRecord(kind, line, units.data(), text.size(), true);
}

// `length` counts bytes for 8-bit text and code units (two bytes each) for UTF-16 text.
void CZRKTokenStore::AppendRecord(int32_t kind, int32_t line, const char* text, size_t length,
                                  bool wide) {
    size_t textBytes = wide ? 2 * length : length;
    // The worst-case size is reserved first so the record can be written in place; Commit then
    // keeps only the bytes used.
    char* start = m_chunks.Reserve(kMaxHeaderBytes + textBytes);
    // Records 0, 256, 512, ... get a checkpoint carrying the previous line, which Decode needs to
    // rebuild their own line.
    if (m_count % kCheckpointStride == 0) {
        CByteChunks::Position at = m_chunks.Last();
        m_checkpoints.push_back({at.chunk, at.offset, m_lastLine});
    }

    int64_t delta = int64_t(line) - int64_t(m_lastLine);
    bool directDelta = delta >= 0 && delta <= kMaxDirectDelta;
    unsigned header = IsDirectKind(kind) ? unsigned(kind) : kKindEscape;
    header |= wide ? kWideBit : 0;
    header |= (directDelta ? unsigned(delta) : kDeltaEscape) << kDeltaShift;

    char* out = start;
    *out++ = char(header);
    if (!IsDirectKind(kind))
        out = varint::Put(out, ZigZag(kind));
    if (!directDelta)
        out = varint::Put(out, ZigZag(delta));
    out = varint::Put(out, length);
    if (textBytes > 0)
        std::memcpy(out, text, textBytes);
    out += textBytes;

    m_chunks.Commit(out);
    m_lastLine = line;
    ++m_count;
}

void CZRKTokenStore::Clear() {
    m_chunks.Clear();
    m_checkpoints.clear();
    m_checkpoints.shrink_to_fit();
    m_count = 0;
    // Matches the previous line of 0 that begin() decodes the first record with.
    m_lastLine = 0;
}

CZRKTokenStore::Decoded CZRKTokenStore::Decode(size_t chunk, size_t offset,
                                               int32_t previousLine) const {
    const char* in = m_chunks.Data(chunk) + offset;
    const char* start = in;
    unsigned header = uint8_t(*in++);
    Entry entry;
    entry.wide = (header & kWideBit) != 0;
    uint64_t value = header & kKindBits;
    if (value == kKindEscape) {
        in = varint::Get(in, value);
        value = uint64_t(UnZigZag(value));
    }
    entry.kind = int32_t(int64_t(value));
    int64_t delta = header >> kDeltaShift;
    if (unsigned(delta) == kDeltaEscape) {
        in = varint::Get(in, value);
        delta = UnZigZag(value);
    }
    entry.line = int32_t(int64_t(previousLine) + delta);
    uint64_t length = 0;
    in = varint::Get(in, length);
    size_t textBytes = entry.wide ? 2 * size_t(length) : size_t(length);
    entry.bytes = std::string_view(in, textBytes);
    // Next offset = start offset + header and varint bytes + text bytes.
    return {entry, offset + size_t(in - start) + textBytes};
}

CZRKTokenStore::Entry CZRKTokenStore::At(size_t index) const {
    // An index past the end yields a default Entry, with kind and line -1.
    if (index >= m_count)
        return {};
    // Example: index 600 starts at checkpoint 2, which is record 512, and steps forward 88
    // records.
    const Checkpoint& checkpoint = m_checkpoints[index / kCheckpointStride];
    Iterator it(this, index - index % kCheckpointStride, checkpoint.chunk, checkpoint.offset,
                checkpoint.previousLine);
    while (it.m_index < index)
        ++it;
    return *it;
}

CZRKTokenStore::Iterator CZRKTokenStore::begin() const {
    if (m_count == 0)
        return end();
    return Iterator(this, 0, 0, 0, 0);
}

CZRKTokenStore::Iterator CZRKTokenStore::end() const {
    Iterator it;
    it.m_store = this;
    it.m_index = m_count;
    return it;
}

size_t CZRKTokenStore::AllocatedBytes() const {
    return m_chunks.AllocatedBytes() + m_checkpoints.capacity() * sizeof(Checkpoint);
}

CZRKTokenStore::Iterator::Iterator(const CZRKTokenStore* store, size_t index, size_t chunk,
                                   size_t offset, int32_t previousLine)
    : m_store(store), m_index(index), m_chunk(chunk), m_offset(offset),
      m_previousLine(previousLine) {
    Load();
}

void CZRKTokenStore::Iterator::Load() {
    // At the end nothing is decoded, and m_entry keeps the last record.
    if (m_index >= m_store->m_count)
        return;
    Decoded decoded = m_store->Decode(m_chunk, m_offset, m_previousLine);
    m_entry = decoded.entry;
    m_nextOffset = decoded.nextOffset;
}

CZRKTokenStore::Iterator& CZRKTokenStore::Iterator::operator++() {
    ++m_index;
    m_previousLine = m_entry.line;
    CByteChunks::Position next{m_chunk, m_nextOffset};
    // Records never straddle chunks, so this moves a position left at a chunk's end into the next
    // chunk.
    m_store->m_chunks.StepOverChunkEnd(next);
    m_chunk = next.chunk;
    m_offset = next.offset;
    Load();
    return *this;
}

CZRKTokenStore::Iterator CZRKTokenStore::Iterator::operator++(int) {
    Iterator previous = *this;
    ++*this;
    return previous;
}

} // namespace zrk
