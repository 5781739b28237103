#include "log/zrk_log_reader.h"

#include "log/zrk_file_token.h"
#include "log/zrk_file_tokeniser.h"

#include "platform/text_convert.h"

#include <algorithm>
#include <unordered_map>

namespace zrk {

namespace {

constexpr std::string_view kVersion4Marker = "Begin Logfile marker";
constexpr std::string_view kDataSection = "Data";
constexpr std::string_view kEndSection = "End";

// 8-bit file text against a host string, code unit for code unit; null matches nothing.
bool SameText(std::string_view bytes, const char16_t* host) {
    if (!host)
        return false;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (host[i] == u'\0' || host[i] != char16_t(uint8_t(bytes[i])))
            return false;
    return host[bytes.size()] == u'\0';
}

// A header count: the C library's _wtoi, kept to 16 bits.
int16_t ReadCount(std::string_view value) {
    return int16_t(uint16_t(uint32_t(platform::wtoi(platform::Widen(value)))));
}

struct ClassAndName {
    std::string_view pclass;
    std::string_view name;
};

// "class|name" splits at its last vertical bar; without one it is all name.
ClassAndName Split(std::string_view text) {
    size_t bar = text.rfind('|');
    if (bar == std::string_view::npos)
        return {{}, text};
    return {text.substr(0, bar), text.substr(bar + 1)};
}

} // namespace

CZRKLogReader::~CZRKLogReader() {
    if (m_pending)
        m_hits.AbandonImport();
}

LogReadResult CZRKLogReader::Read(std::u16string_view path, const Progress& progress) {
    m_hits.BeginImport(path);
    m_pending = true;
    m_progress = &progress;
    bool opened = CZRKFileTokeniser::TokeniseFile(path, true, *this);
    m_progress = nullptr;
    LogReadResult result = LogReadResult::ReadComplete;
    if (!opened)
        result = LogReadResult::CannotOpen;
    else if (m_version4)
        result = LogReadResult::Version4;
    else if (m_cancelled)
        result = LogReadResult::Cancelled;
    if (result != LogReadResult::ReadComplete) {
        m_hits.AbandonImport();
        m_pending = false;
    }
    return result;
}

void CZRKLogReader::OnToken(int32_t kind, int32_t, std::string_view text) {
    if (m_version4)
        return;
    switch (kind) {
    case CZRKFileToken::TokenLine:
        m_version4 = text == kVersion4Marker;
        break;
    case CZRKFileToken::TokenKey:
        m_key = text;
        m_hasKey = true;
        break;
    case CZRKFileToken::TokenValue:
        if (!m_hasKey)
            break;
        m_hasKey = false;
        if (!m_key.empty())
            HeaderValue(m_key, text);
        // A value outside a record (or before the data area) belongs to no hit.
        m_hits.AddValue(m_key, text);
        break;
    case CZRKFileToken::TokenSection:
        if (!m_inData)
            m_inData = text == kDataSection;
        else if (text == kEndSection)
            m_hits.EndRecord();
        else
            m_hits.BeginRecord(text);
        break;
    default: // lists mean nothing to the import
        break;
    }
}

void CZRKLogReader::HeaderValue(std::string_view key, std::string_view value) {
    // Most keys are record values; their length passes them by.
    switch (key.size()) {
    case 9:
        if (key == "Parameter") {
            // Stored only once m is known and while fewer than m are stored: "Parameter" lines
            // before "Mapping Parameters", and those beyond the m-th, are dropped.
            size_t wanted =
                size_t(std::clamp<int>(m_header.mappingCount, 0, int(kMaxMappingParameters)));
            if (m_header.parameters.size() < wanted)
                m_header.parameters.emplace_back(value);
        }
        break;
    case 10:
        if (key == "Start Date")
            m_header.date = value;
        else if (key == "Start Time")
            m_header.time = value;
        break;
    case 18:
        if (key == "Mapping Parameters")
            m_header.mappingCount = ReadCount(value);
        break;
    case 20:
        if (key == "Auxillary Parameters")
            m_header.auxiliaryCount = ReadCount(value);
        break;
    default:
        break;
    }
}

bool CZRKLogReader::OnBlockDone(uint64_t bytesRead, uint64_t fileSize) {
    if (m_version4)
        return false;
    if (m_progress && *m_progress && !(*m_progress)(bytesRead, fileSize)) {
        m_cancelled = true;
        return false;
    }
    return true;
}

bool CZRKLogReader::Finish(const LogRoleNames& names) {
    if (!m_pending)
        return false;
    m_pending = false;
    // A negative m stores no parameter and so matches no role: it fails like m = 0.
    const size_t count =
        size_t(std::clamp<int>(m_header.mappingCount, 0, int(kMaxMappingParameters)));
    // Entries that no "Parameter" line filled are empty texts.
    std::vector<ClassAndName> parameters(count);
    for (size_t i = 0; i < count && i < m_header.parameters.size(); ++i)
        parameters[i] = Split(m_header.parameters[i]);

    // The tests run in role order; a later match replaces an earlier one, and a test counts as
    // matched even when a later one takes the parameter.
    bool valueMatched = false;
    bool xMatched = false;
    bool yMatched = false;
    m_roles.assign(count, kRoleOther);
    for (size_t i = 0; i < count; ++i) {
        const ClassAndName& parameter = parameters[i];
        auto is = [&parameter](const char16_t* pclass, const char16_t* name) {
            return SameText(parameter.pclass, pclass) && SameText(parameter.name, name);
        };
        if (is(names.mapClass, names.mapTitle))
            m_roles[i] = kRoleMap;
        if (is(names.valueClass, names.valueTitle)) {
            m_roles[i] = kRoleValue;
            valueMatched = true;
        }
        if (is(names.xClass, names.xTitle)) {
            m_roles[i] = kRoleX;
            xMatched = true;
        }
        if (names.twoDimensional && is(names.yClass, names.yTitle)) {
            m_roles[i] = kRoleY;
            yMatched = true;
        }
    }
    if (count == 0 || !valueMatched || !xMatched || (names.twoDimensional && !yMatched)) {
        m_hits.AbandonImport();
        return false;
    }

    // A logged value takes the role of the first mapping parameter of its name.
    std::unordered_map<std::string_view, uint16_t> roleOfName;
    for (size_t i = 0; i < count; ++i)
        roleOfName.emplace(parameters[i].name, m_roles[i]);
    m_hits.ResolvePending([&roleOfName](std::string_view name) {
        auto found = roleOfName.find(name);
        if (found == roleOfName.end())
            return CZRKLogHitList::Field::None;
        switch (found->second) {
        case kRoleValue:
            return CZRKLogHitList::Field::Value;
        case kRoleX:
            return CZRKLogHitList::Field::X;
        case kRoleY:
            return CZRKLogHitList::Field::Y;
        default:
            return CZRKLogHitList::Field::None;
        }
    });
    m_hits.CommitImport(platform::Widen(m_header.date), platform::Widen(m_header.time));
    return true;
}

} // namespace zrk
