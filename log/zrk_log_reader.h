// CZRKLogReader: reads one logging file into pending hits of a CZRKLogHitList.
//
// The import reads a file's tokens twice over, once for the header and once for the records.
// Here one pass does both, so that a file of a gigabyte is never held as tokens:
//  - header: "Start Date", "Start Time", "Mapping Parameters" (m), "Auxillary Parameters", the
//    first m "Parameter" texts and the version-4 marker, wherever in the file they stand;
//  - data: from "[Data]" on, every section other than "End" opens a record (dropping one left
//    open), "[End]" keeps it, and each key and value inside a record is stored with it.
// Which values feed X, Y and the value depends on the whole header, so a record keeps its
// values by name and Finish sends them to their fields once the file has been read; the hits
// come out as if the header had been read first and the records after.
//
//   CZRKLogReader reader(hits);
//   if (reader.Read(path, progress) == LogReadResult::ReadComplete && reader.Finish(names))
//       ... the hits are committed ...
// Anything not committed is abandoned when the reader goes.
#pragma once

#include "log/zrk_log_hit_list.h"
#include "log/zrk_token_sink.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zrk {

// Class and name of the parameter of each role, as the map describes them (host strings; a
// null pointer matches nothing).
struct LogRoleNames {
    const char16_t* mapClass = nullptr; // role 0: the map itself
    const char16_t* mapTitle = nullptr;
    const char16_t* valueClass = nullptr; // role 1: the mapped value
    const char16_t* valueTitle = nullptr;
    const char16_t* xClass = nullptr; // role 2: the input of the horizontal axis
    const char16_t* xTitle = nullptr;
    const char16_t* yClass = nullptr; // role 3: the input of the vertical axis
    const char16_t* yTitle = nullptr;
    bool twoDimensional = false; // role 3 exists only in a two-axis map
};

enum class LogReadResult {
    ReadComplete, // the whole file was read; Finish decides
    CannotOpen,
    Version4, // the file holds the version-4 marker
    Cancelled,
};

// Header facts, in the file's 8-bit text.
struct LogHeader {
    std::string date;
    std::string time;
    int16_t mappingCount = 0;            // m, kept to 16 bits as read
    int16_t auxiliaryCount = 0;          // read and not used
    std::vector<std::string> parameters; // the first "Parameter" texts while fewer than m
};

class CZRKLogReader : private CZRKTokenSink {
public:
    // Roles of the mapping parameters.
    static constexpr uint16_t kRoleMap = 0;        // goes to the auxiliary text
    static constexpr uint16_t kRoleValue = 1;      // the value
    static constexpr uint16_t kRoleX = 2;          // X
    static constexpr uint16_t kRoleY = 3;          // Y
    static constexpr uint16_t kRoleOther = 0xFFFF; // the auxiliary text
    // Mapping parameters beyond this many are outside the supported range: a larger m counts
    // as this many.
    static constexpr size_t kMaxMappingParameters = 256;

    // Bytes read so far and the file's size; false asks to cancel.
    using Progress = std::function<bool(uint64_t bytesRead, uint64_t fileSize)>;

    explicit CZRKLogReader(CZRKLogHitList& hits) : m_hits(hits) {}
    ~CZRKLogReader();
    CZRKLogReader(const CZRKLogReader&) = delete;
    CZRKLogReader& operator=(const CZRKLogReader&) = delete;

    // Reads the file at `path` into pending hits. Anything but ReadComplete abandons them.
    LogReadResult Read(std::u16string_view path, const Progress& progress = {});
    // After a complete read: gives the mapping parameters their roles and, when the header
    // names the value and X parameters (and Y in a two-axis map), sends the values to their
    // fields and commits the hits; otherwise abandons them. Records left open are not kept.
    bool Finish(const LogRoleNames& names);

    const LogHeader& Header() const { return m_header; }
    // The role of each of the m mapping parameters, as Finish gave them.
    const std::vector<uint16_t>& Roles() const { return m_roles; }

private:
    void OnToken(int32_t kind, int32_t line, std::string_view text) override;
    bool OnBlockDone(uint64_t bytesRead, uint64_t fileSize) override;
    void HeaderValue(std::string_view key, std::string_view value);

    CZRKLogHitList& m_hits;
    const Progress* m_progress = nullptr;
    LogHeader m_header;
    std::vector<uint16_t> m_roles;
    bool m_pending = false; // hits begun and neither committed nor abandoned
    bool m_version4 = false;
    bool m_cancelled = false;
    bool m_inData = false;
    bool m_hasKey = false;
    std::string_view m_key; // valid until the value of the same line
};

} // namespace zrk
