/*
 * Keeps every import's records as encoded bytes in m_chunks and one Entry per kept record in
 * m_hits, with value names shared through a dictionary. BeginImport marks the chunk end.
 * BeginRecord writes the name, AddValue writes a tag, an optional inline name and the value, and
 * EndRecord writes the end tag and appends the Entry. ResolvePending then walks the pending
 * entries with a Cursor, fills x, y and value, and sets the field bit in place. CommitImport makes
 * the pending hits count, while AbandonImport rewinds to the mark. Hit decodes one record back
 * into full text.
 */
#include "log/zrk_log_hit_list.h"

#include "log/varint.h"

#include "platform/text_convert.h"
#include "platform/text_format.h"

#include <algorithm>
#include <cstring>

namespace zrk {

namespace {

// A tag is ref << 1 with ref at least 1, so a value's tag is never 0 and the end tag cannot be
// mistaken for one. For example, dictionary id 3 gives ref 5, tag 10, and tag 11 once marked as a
// field.
constexpr uint64_t kEndTag = 0;
constexpr uint64_t kInlineRef = 1;
constexpr uint64_t kFirstDictionaryRef = 2;
constexpr uint8_t kFieldBit = 0x01;

// The caller must have reserved varint::kMaxBytes plus the text's size at `out`. The result points
// just past the bytes written. An empty view may carry a null data pointer, which memcpy must not
// receive.
char* PutText(char* out, std::string_view text) {
    out = varint::Put(out, text.size());
    if (!text.empty())
        std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// The view points into the chunk without a copy and stays valid only while the chunk's bytes do.
const char* GetText(const char* in, std::string_view& text) {
    uint64_t length = 0;
    in = varint::Get(in, length);
    text = std::string_view(in, size_t(length));
    return in + length;
}

// Equality of two names without a library call: a name is a dozen bytes or so, and every logged
// value's name is compared once.
bool SameBytes(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    size_t i = 0;
    // Words are loaded through memcpy, so no alignment is needed. For a 13-byte name, one 8-byte
    // word is compared, then 5 single bytes.
    for (; i + 8 <= a.size(); i += 8) {
        uint64_t x = 0;
        uint64_t y = 0;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y)
            return false;
    }
    for (; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// A logged value as _wtof reads it, narrowed to an engineering value (never infinite or NaN).
float ReadLoggedNumber(std::string_view text) {
    return platform::NarrowToFloat(platform::wtof(platform::Widen(text)));
}

} // namespace

// Walks one record: its name, then its values until the end tag.
class CZRKLogHitList::Cursor {
public:
    // The cursor starts at the record's name, so RecordName must be read before the first
    // NextValue.
    Cursor(const CZRKLogHitList& list, const Entry& entry)
        : m_list(list), m_at{entry.chunk, entry.offset} {}

    std::string_view RecordName() {
        std::string_view name;
        Advance(GetText(Here(), name));
        return name;
    }

    // The next value of the record; false at its end.
    bool NextValue() {
        // Items never straddle chunks, so the next tag may begin in a later chunk than the
        // previous value; the position is moved there before reading.
        m_list.m_chunks.StepOverChunkEnd(m_at);
        const char* tagByte = Here();
        uint64_t tag = 0;
        const char* in = varint::Get(tagByte, tag);
        if (tag == kEndTag)
            return false;
        // This is saved before Advance moves m_at, so that MarkField can still find this value's
        // tag byte.
        m_tagOffset = m_at.offset;
        m_field = (tag & kFieldBit) != 0;
        m_ref = tag >> 1;
        if (m_ref == kInlineRef)
            in = GetText(in, m_name);
        Advance(GetText(in, m_value));
        return true;
    }

    std::string_view Name() const {
        return m_ref == kInlineRef ? m_name : m_list.DictionaryName(m_ref);
    }
    std::string_view ValueText() const { return m_value; }
    uint64_t Ref() const { return m_ref; }
    bool IsField() const { return m_field; }
    // Marks the current value as one that went to a field.
    void MarkField(CByteChunks& chunks) const {
        // The cursor reads through a const list, so the writable chunks are passed in. Bit 0 lies
        // in the varint's first byte and below its continuation bit, so the tag's length never
        // changes.
        char& tagByte = chunks.Data(m_at.chunk)[m_tagOffset];
        tagByte = char(uint8_t(tagByte) | kFieldBit);
    }

private:
    const char* Here() const { return m_list.m_chunks.Data(m_at.chunk) + m_at.offset; }
    void Advance(const char* next) {
        m_at.offset = size_t(next - m_list.m_chunks.Data(m_at.chunk));
    }

    const CZRKLogHitList& m_list;
    CByteChunks::Position m_at;
    size_t m_tagOffset = 0; // of the current value, in m_at's chunk
    std::string_view m_name;
    std::string_view m_value;
    uint64_t m_ref = 0;
    bool m_field = false;
};

// x, y and value come from the entry. Values marked as fields are left out of the auxiliary text,
// so each shows only once.
CZRKLogHit CZRKLogHitList::Hit(size_t index) const {
    const Entry& entry = m_hits[index];
    const Import& import = m_imports[entry.import];
    CZRKLogHit hit;
    hit.file = import.file;
    hit.date = import.date;
    hit.time = import.time;
    hit.x = entry.x;
    hit.y = entry.y;
    hit.value = entry.value;
    Cursor cursor(*this, entry);
    hit.recordName = platform::Widen(cursor.RecordName());
    while (cursor.NextValue()) {
        if (cursor.IsField())
            continue;
        hit.auxiliaryText += platform::Format(
            u"%s = %s\n", {platform::Widen(cursor.Name()), platform::Widen(cursor.ValueText())});
    }
    return hit;
}

void CZRKLogHitList::Clear() {
    m_chunks.Clear();
    m_hits = {};
    m_committed = 0;
    m_imports = {};
    m_importOpen = false;
    m_recordOpen = false;
    m_nameIds = {};
    m_names = {};
    m_nameViews = {};
    m_recentRefs = {};
}

size_t CZRKLogHitList::AllocatedBytes() const {
    size_t bytes = m_chunks.AllocatedBytes() + m_hits.capacity() * sizeof(Entry) +
                   m_recentRefs.capacity() * sizeof(uint64_t);
    for (const std::string& name : m_names)
        bytes += sizeof(std::string) + name.capacity();
    bytes += m_nameViews.capacity() * sizeof(std::string_view);
    // A node and a bucket of the map per name, roughly.
    bytes += m_nameIds.size() * (sizeof(std::string_view) + 4 * sizeof(void*));
    return bytes;
}

// Any uncommitted import is forgotten first, so at most one import is ever pending.
void CZRKLogHitList::BeginImport(std::u16string_view file) {
    AbandonImport();
    m_imports.push_back({std::u16string(file), {}, {}});
    m_importMark = m_chunks.EndMark();
    m_importOpen = true;
}

void CZRKLogHitList::BeginRecord(std::string_view name) {
    if (!m_importOpen)
        return;
    DropRecord();
    m_recordMark = m_chunks.EndMark();
    // This reserves the worst case of a full varint plus the name. Last() is where that
    // reservation starts, which is the name's position stored in the entry.
    char* start = m_chunks.Reserve(varint::kMaxBytes + name.size());
    const CByteChunks::Position at = m_chunks.Last();
    m_record = {};
    m_record.chunk = uint32_t(at.chunk);
    m_record.offset = uint32_t(at.offset);
    m_record.import = uint32_t(m_imports.size() - 1);
    m_chunks.Commit(PutText(start, name));
    m_recordValues = 0;
    m_recordOpen = true;
}

void CZRKLogHitList::AddValue(std::string_view name, std::string_view value) {
    if (!m_recordOpen)
        return;
    // The value's position within the record keys the recent-ref cache in NameRef.
    uint64_t ref = NameRef(name, m_recordValues++);
    size_t inlineBytes = ref == kInlineRef ? varint::kMaxBytes + name.size() : 0;
    char* out = m_chunks.Reserve(2 * varint::kMaxBytes + inlineBytes + value.size());
    // The field bit starts clear; ResolvePending sets it once the roles are known.
    out = varint::Put(out, ref << 1);
    if (ref == kInlineRef)
        out = PutText(out, name);
    m_chunks.Commit(PutText(out, value));
}

void CZRKLogHitList::EndRecord() {
    if (!m_recordOpen)
        return;
    // Zero encodes in one byte, so one reserved byte suffices. The entry is appended only now, so
    // a dropped record leaves no hit.
    m_chunks.Commit(varint::Put(m_chunks.Reserve(1), kEndTag));
    m_hits.push_back(m_record);
    m_recordOpen = false;
}

void CZRKLogHitList::DropRecord() {
    if (!m_recordOpen)
        return;
    m_chunks.RewindTo(m_recordMark);
    m_recordOpen = false;
}

void CZRKLogHitList::ResolvePending(const FieldOfName& fieldOf) {
    // Per dictionary ref: 0 not asked yet, else 1 + the Field.
    std::vector<uint8_t> fieldOfRef(m_names.size() + kFirstDictionaryRef, 0);
    auto fieldOfValue = [&](const Cursor& cursor) {
        if (cursor.Ref() == kInlineRef)
            return fieldOf(cursor.Name());
        uint8_t& known = fieldOfRef[size_t(cursor.Ref())];
        if (known == 0)
            known = uint8_t(1 + uint8_t(fieldOf(cursor.Name())));
        return Field(known - 1);
    };
    for (size_t i = m_committed; i < m_hits.size(); ++i) {
        Entry& entry = m_hits[i];
        Cursor cursor(*this, entry);
        // The name is read only to step past it.
        cursor.RecordName();
        while (cursor.NextValue()) {
            Field field = fieldOfValue(cursor);
            if (field == Field::None)
                continue;
            float number = ReadLoggedNumber(cursor.ValueText());
            // A later value of the same role overwrites an earlier one in the entry.
            if (field == Field::X)
                entry.x = number;
            else if (field == Field::Y)
                entry.y = number;
            else
                entry.value = number;
            cursor.MarkField(m_chunks);
        }
    }
}

void CZRKLogHitList::CommitImport(std::u16string_view date, std::u16string_view time) {
    if (!m_importOpen)
        return;
    DropRecord();
    m_imports.back().date = date;
    m_imports.back().time = time;
    // Moving m_committed makes the pending hits visible to Count and its readers.
    m_committed = m_hits.size();
    m_importOpen = false;
}

void CZRKLogHitList::AbandonImport() {
    if (!m_importOpen)
        return;
    m_recordOpen = false;
    // Dictionary names added during the abandoned import stay, along with m_recentRefs. Their refs
    // remain valid because the dictionary is never rewound.
    m_chunks.RewindTo(m_importMark);
    m_hits.resize(m_committed);
    m_hits.shrink_to_fit();
    m_imports.pop_back();
    m_importOpen = false;
}

uint64_t CZRKLogHitList::NameRef(std::string_view name, size_t position) {
    // Only a dictionary ref is checked here; a cached inline ref falls through to the map. When
    // records name their values in the same order, position 1 of the next record finds its name
    // without hashing.
    if (position < m_recentRefs.size()) {
        uint64_t recent = m_recentRefs[position];
        if (recent >= kFirstDictionaryRef && SameBytes(DictionaryName(recent), name))
            return recent;
    }
    uint64_t ref = kInlineRef;
    if (auto found = m_nameIds.find(name); found != m_nameIds.end()) {
        ref = kFirstDictionaryRef + found->second;
    } else if (name.size() <= kMaxNameBytes && m_names.size() < kMaxNames) {
        const std::string& stored = m_names.emplace_back(name);
        m_nameViews.push_back(stored);
        m_nameIds.emplace(stored, uint32_t(m_names.size() - 1));
        ref = kFirstDictionaryRef + (m_names.size() - 1);
    }
    if (position < kMaxRecentPositions) {
        if (position >= m_recentRefs.size())
            m_recentRefs.resize(position + 1, kInlineRef);
        m_recentRefs[position] = ref;
    }
    return ref;
}

} // namespace zrk
