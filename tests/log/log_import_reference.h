// The log import's header pass and data pass written plainly, as two walks over the stored
// tokens of a file, for comparison with the one-pass CZRKLogReader (tests and fuzzing).
#pragma once

#include "log/zrk_file_tokeniser.h"
#include "log/zrk_log_hit.h"
#include "log/zrk_log_reader.h"

#include "platform/text_convert.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zrk::test {

// roles holds one entry per mapping parameter, with 0xFFFF meaning no role. loaded is true only
// when the header named a value and an X, plus a Y for a two-axis map.
struct ReferenceImport {
    bool version4 = false;
    bool loaded = false;
    std::vector<uint16_t> roles;
    std::vector<CZRKLogHit> hits;
};

// A null host name matches nothing, not even empty text.
inline bool ReferenceSame(const std::u16string& text, const char16_t* host) {
    return host && text == std::u16string(host);
}

inline ReferenceImport ReferenceLoad(const CZRKFileTokeniser& tokeniser, const std::u16string& path,
                                     const LogRoleNames& names) {
    using T = CZRKFileToken;
    // The tokens are copied out once, so the header pass and the data pass walk the same list.
    std::vector<CZRKFileToken> tokens;
    for (const auto& entry : tokeniser.Tokens())
        tokens.push_back(entry.ToToken());
    ReferenceImport result;

    // Header pass.
    int16_t m = 0;
    std::u16string key, date, time;
    std::vector<std::u16string> texts;
    for (const CZRKFileToken& t : tokens) {
        // The marker, as a whole line, ends the reading wherever it appears, before any role or
        // hit is made.
        if (t.kind == T::TokenLine && t.text == u"Begin Logfile marker") {
            result.version4 = true;
            return result;
        }
        if (t.kind == T::TokenKey)
            key = t.text;
        // A value counts only right after a key, and the key is cleared once it has been used. A
        // second value therefore pairs with nothing.
        if (t.kind != T::TokenValue || key.empty())
            continue;
        if (key == u"Start Date")
            date = t.text;
        else if (key == u"Start Time")
            time = t.text;
        else if (key == u"Mapping Parameters")
            m = int16_t(platform::wtoi(t.text));
        else if (key == u"Parameter" && m != 0 && int(texts.size()) < m && texts.size() < 256)
            texts.push_back(t.text);
        key.clear();
    }
    if (m == 0)
        return result;

    // Roles.
    struct Parameter {
        std::u16string pclass, name;
    };
    std::vector<Parameter> parameters;
    bool matched[4] = {};
    // Entries missing up to the count become empty text, which matches no role.
    for (int i = 0; i < m && i < 256; ++i) {
        std::u16string text = size_t(i) < texts.size() ? texts[size_t(i)] : u"";
        // The split happens at the last bar: "X|LOG|Torque" gives class "X|LOG" and name "Torque".
        // Text with no bar is all name.
        size_t bar = text.rfind(u'|');
        Parameter p = bar == std::u16string::npos
                          ? Parameter{u"", text}
                          : Parameter{text.substr(0, bar), text.substr(bar + 1)};
        const char16_t* tests[4][2] = {{names.mapClass, names.mapTitle},
                                       {names.valueClass, names.valueTitle},
                                       {names.xClass, names.xTitle},
                                       {names.yClass, names.yTitle}};
        uint16_t role = 0xFFFF;
        // Role 3 is tried only for two-axis maps.
        for (uint16_t r = 0; r < 4; ++r) {
            if (r == 3 && !names.twoDimensional)
                continue;
            if (ReferenceSame(p.pclass, tests[r][0]) && ReferenceSame(p.name, tests[r][1])) {
                role = r;
                matched[r] = true;
            }
        }
        parameters.push_back(p);
        result.roles.push_back(role);
    }
    // The map itself, role 0, is optional; the value and X are required, and Y only for two axes.
    if (!matched[1] || !matched[2] || (names.twoDimensional && !matched[3]))
        return result;

    // Data pass.
    bool inData = false;
    std::optional<CZRKLogHit> current;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const CZRKFileToken& t = tokens[i];
        if (!inData) {
            // Everything up to and including the first Data section is skipped.
            inData = t.kind == T::TokenSection && t.text == u"Data";
            continue;
        }
        // Any section other than End opens a new record and drops one that is still open. End
        // closes the open record, and an End with nothing open is ignored.
        if (t.kind == T::TokenSection && t.text != u"End") {
            current = CZRKLogHit{path, date, time, u"", t.text};
        } else if (t.kind == T::TokenSection && current) {
            result.hits.push_back(*current);
            current.reset();
        } else if (t.kind == T::TokenKey && i + 1 < tokens.size() &&
                   tokens[i + 1].kind == T::TokenValue && current) {
            const std::u16string& value = tokens[i + 1].text;
            uint16_t role = 0xFFFF;
            // The first parameter with a matching name decides the role, whatever its class.
            for (size_t p = 0; p < parameters.size(); ++p) {
                if (parameters[p].name == t.text) {
                    role = result.roles[p];
                    break;
                }
            }
            float number = platform::NarrowToFloat(platform::wtof(value));
            if (role == 1)
                current->value = number;
            else if (role == 2)
                current->x = number;
            else if (role == 3)
                current->y = number;
            else
                current->auxiliaryText += t.text + u" = " + value + u"\n";
        }
    }
    result.loaded = true;
    return result;
}

// The same file through CZRKLogReader, in the same shape.
inline ReferenceImport ReaderLoad(const std::u16string& path, const LogRoleNames& names) {
    CZRKLogHitList list;
    CZRKLogReader reader(list);
    ReferenceImport result;
    LogReadResult read = reader.Read(path);
    result.version4 = read == LogReadResult::Version4;
    // Finish is called only after a complete read, so a version-4 or failed read leaves loaded
    // false and no roles.
    if (read != LogReadResult::ReadComplete)
        return result;
    result.loaded = reader.Finish(names);
    result.roles = reader.Roles();
    for (size_t i = 0; i < list.Count(); ++i)
        result.hits.push_back(list.Hit(i));
    return result;
}

} // namespace zrk::test
