// One token of a logging file: what kind of line part it is, its text and the 0-based number of
// the source line it came from.
#pragma once

#include <cstdint>
#include <string>

namespace zrk {

class CZRKFileToken {
public:
    // Token kinds.
    static constexpr int32_t TokenLine = 1;      // a whole line that fits no other rule, untrimmed
    static constexpr int32_t TokenSection = 2;   // the name between the brackets, untrimmed
    static constexpr int32_t TokenKey = 3;       // before the first "=", trimmed
    static constexpr int32_t TokenValue = 4;     // after that "=", trimmed
    static constexpr int32_t TokenListStart = 5; // empty
    static constexpr int32_t TokenListItem = 6;  // one comma-separated field, trimmed
    static constexpr int32_t TokenListEnd = 7;   // empty

    // -1 marks a token that was never filled.
    int32_t kind = -1;
    std::u16string text;
    int32_t line = -1;

    bool operator==(const CZRKFileToken&) const = default;
};

} // namespace zrk
