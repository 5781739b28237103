// CZRKLogHitList: the hits of every import into one spreadsheet, kept compactly.
//
// A record of a long log carries a hundred values or more, and all but two or three of them are
// auxiliary text, shown only when the user asks for a cell's imported data. So a hit is not an
// object with strings: the record's name and values lie in a chain of large byte chunks, each
// logged parameter name once in a dictionary, and only X, Y and the value are numbers ready for
// writing. A hit in full (CZRKLogHit) is built on demand.
//
// A record in the chunks (varints are LEB128):
//   varint length, bytes      the record's section name
//   per value, in file order:
//     varint tag              (ref << 1) | field bit. ref 1: the name follows inline (varint
//                             length, bytes); ref >= 2: dictionary name ref - 2
//     varint length, bytes    the value text as written in the file
//   varint 0                  end of the record
// The field bit marks a value that went to X, Y or the value and so is no auxiliary text. It is
// set in place once the import's roles are known; it lies in the tag's first byte, so setting
// it never changes the tag's length. Items never straddle chunks (CByteChunks), and an item
// starts below a chunk's largest size, so an entry's 32-bit offset always holds it.
//
// Building, one import at a time: BeginImport; per record BeginRecord, AddValue... and then
// EndRecord (kept) or DropRecord; then ResolvePending and CommitImport, or AbandonImport, which
// forgets everything since BeginImport.
#pragma once

#include "log/byte_chunks.h"
#include "log/zrk_log_hit.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zrk {

class CZRKLogHitList {
public:
    // Where a logged value goes.
    enum class Field : uint8_t { None, X, Y, Value };
    using FieldOfName = std::function<Field(std::string_view name)>;

    CZRKLogHitList() = default;
    CZRKLogHitList(const CZRKLogHitList&) = delete;
    CZRKLogHitList& operator=(const CZRKLogHitList&) = delete;

    // Committed hits, in import order.
    size_t Count() const { return m_committed; }
    bool Empty() const { return m_committed == 0; }
    float X(size_t index) const { return m_hits[index].x; }
    float Y(size_t index) const { return m_hits[index].y; }
    float Value(size_t index) const { return m_hits[index].value; }
    // The path of the import the hit came from.
    const std::u16string& FileOf(size_t index) const {
        return m_imports[m_hits[index].import].file;
    }
    CZRKLogHit Hit(size_t index) const;

    void Clear();
    // Bytes held by the chunks, the hit table and the dictionary (capacity, not just use).
    size_t AllocatedBytes() const;

    // --- Building ------------------------------------------------------------------------
    void BeginImport(std::u16string_view file);
    // A record opened while another is open replaces it (the open one is dropped).
    void BeginRecord(std::string_view name);
    void AddValue(std::string_view name, std::string_view value);
    void EndRecord();
    void DropRecord();
    size_t PendingCount() const { return m_hits.size() - m_committed; }
    // For every pending hit, each value whose name `fieldOf` sends to X, Y or the value is read
    // as a number (the C library's _wtof rules; no number reads as 0) into that field, a later
    // value of the record replacing an earlier one. `fieldOf` is asked once per dictionary name.
    void ResolvePending(const FieldOfName& fieldOf);
    void CommitImport(std::u16string_view date, std::u16string_view time);
    void AbandonImport();

    // Names longer than this, and names after the first kMaxNames, are kept inline with their
    // values, so that a file of ever new names cannot grow the dictionary without bound.
    static constexpr size_t kMaxNameBytes = 256;
    static constexpr size_t kMaxNames = 65536;

private:
    struct Entry {
        uint32_t chunk = 0;
        uint32_t offset = 0; // of the record's name
        uint32_t import = 0;
        float x = 0.0f;
        float y = 0.0f;
        float value = 0.0f;
    };
    struct Import {
        std::u16string file;
        std::u16string date;
        std::u16string time;
    };
    // Reads a record's items in order across chunks.
    class Cursor;

    uint64_t NameRef(std::string_view name, size_t position);
    std::string_view DictionaryName(uint64_t ref) const { return m_nameViews[size_t(ref - 2)]; }

    CByteChunks m_chunks{64 * 1024, 1024 * 1024};
    std::vector<Entry> m_hits;
    size_t m_committed = 0;
    std::vector<Import> m_imports;

    bool m_importOpen = false;
    CByteChunks::Mark m_importMark;
    bool m_recordOpen = false;
    CByteChunks::Mark m_recordMark;
    Entry m_record;
    size_t m_recordValues = 0;

    // Dictionary of value names. The deque keeps each string where it is, so the map's keys
    // (views into the strings) stay valid.
    std::deque<std::string> m_names;
    std::vector<std::string_view> m_nameViews; // by id, for a lookup without the deque's steps
    std::unordered_map<std::string_view, uint32_t> m_nameIds;
    // The name ref used at each value position of the last record: records of a log name their
    // values in the same order, so this finds a name without hashing it.
    std::vector<uint64_t> m_recentRefs;

    static constexpr size_t kMaxRecentPositions = 4096;
};

} // namespace zrk
