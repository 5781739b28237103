/*
 * Implements the GUID text conversions and the BSTR allocation functions declared in com.h.
 * Parsing walks the braced text two hex digits at a time, skipping the four fixed dash positions,
 * then packs the sixteen bytes most significant first into the three leading fields and copies the
 * rest into data4. A BSTR is one malloc block holding a 32-bit byte count, the UTF-16 text and a
 * terminating NUL. Callers hold a pointer just past the count, so freeing and length lookups step
 * back one 32-bit word first.
 */
#include "com.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

int HexValue(char32_t c) {
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'a' && c <= 'f')
        return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    return -1;
}

template <typename Char> std::optional<GUID> ParseGuid(std::basic_string_view<Char> text) {
    // {8-4-4-4-12}: 38 characters.
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    uint8_t bytes[16];
    size_t byte = 0;
    // Index 1 skips the opening brace and index 37 is the closing one; dashes sit at 9, 14, 19 and
    // 24, so indices 1 to 8 give bytes 0 to 3.
    for (size_t i = 1; i < 37;) {
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            if (text[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        int high = HexValue(char32_t(text[i]));
        int low = HexValue(char32_t(text[i + 1]));
        if (high < 0 || low < 0 || byte >= 16)
            return std::nullopt;
        bytes[byte++] = uint8_t(high * 16 + low);
        i += 2;
    }
    if (byte != 16)
        return std::nullopt;
    GUID g;
    // Bytes 0 to 3 go most significant first, so text beginning "{01020304-" gives data1
    // 0x01020304.
    g.data1 =
        uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    g.data2 = uint16_t(bytes[4] << 8 | bytes[5]);
    g.data3 = uint16_t(bytes[6] << 8 | bytes[7]);
    std::memcpy(g.data4, bytes + 8, 8);
    return g;
}

// The 32-bit byte count that precedes a BSTR's text.
uint32_t* LengthPrefix(const char16_t* text) {
    return reinterpret_cast<uint32_t*>(const_cast<char16_t*>(text)) - 1;
}

} // namespace

std::optional<GUID> GUID::Parse(std::string_view text) {
    return ParseGuid(text);
}
std::optional<GUID> GUID::Parse(std::u16string_view text) {
    return ParseGuid(text);
}

std::string GUID::ToString() const {
    char buffer[40];
    // The 38 formatted characters plus the NUL fit in the 40-byte buffer.
    std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  unsigned(data1), unsigned(data2), unsigned(data3), data4[0], data4[1], data4[2],
                  data4[3], data4[4], data4[5], data4[6], data4[7]);
    return buffer;
}

BSTR SysAllocStringLen(const char16_t* text, uint32_t length) {
    // The cap keeps prefix, text and NUL within 32 bits, so the byte count stored in the prefix
    // cannot overflow.
    if (length > (UINT32_MAX - sizeof(uint32_t) - sizeof(char16_t)) / sizeof(char16_t))
        return nullptr;
    size_t bytes = sizeof(uint32_t) + (size_t(length) + 1) * sizeof(char16_t);
    auto* block = static_cast<uint32_t*>(std::malloc(bytes));
    if (!block)
        return nullptr;
    *block = length * uint32_t(sizeof(char16_t));
    auto* chars = reinterpret_cast<char16_t*>(block + 1);
    if (text)
        std::memcpy(chars, text, length * sizeof(char16_t));
    else
        std::memset(chars, 0, length * sizeof(char16_t));
    // The NUL is written even for a length of zero, so the text is always terminated.
    chars[length] = u'\0';
    return chars;
}

BSTR SysAllocString(std::u16string_view text) {
    return SysAllocStringLen(text.data(), uint32_t(text.size()));
}

BSTR SysAllocString(const char16_t* text) {
    if (!text)
        return nullptr;
    return SysAllocString(std::u16string_view(text));
}

void SysFreeString(BSTR text) {
    if (text)
        std::free(LengthPrefix(text));
}

uint32_t SysStringLen(const char16_t* text) {
    // The prefix counts bytes, so a prefix of 10 means 5 characters.
    return text ? *LengthPrefix(text) / uint32_t(sizeof(char16_t)) : 0;
}

bool SysReAllocString(BSTR* target, std::u16string_view text) {
    if (!target)
        return false;
    // The copy is made before the old string is freed, so on failure *target is left as it was.
    BSTR copy = SysAllocString(text);
    if (!copy)
        return false;
    SysFreeString(*target);
    *target = copy;
    return true;
}

} // namespace platform
