// Reads a logging file line by line into a flat list of tokens (sections, keys, values, comma
// lists and other lines), each with the 0-based number of its source line, in file order.
//
// Lines are classified by their first character other than a space or a tab: none, "#", or a
// character whose low byte read as a signed number is "!" or below (so every byte from 0x80 up)
// gives nothing; "[" gives a section; otherwise the first "," and "=" decide between a plain
// line, a key and value, and a list. Key, value and list texts are trimmed of every character
// below 33 at both ends. File text is 8-bit and is widened byte for byte to UTF-16 on access.
//
// The tokens live in a CZRKTokenStore owned by the tokeniser; a log of a gigabyte is read in
// blocks and stored in about its own size.
#pragma once

#include "log/zrk_file_token.h"
#include "log/zrk_token_sink.h"
#include "log/zrk_token_store.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zrk {

class CZRKFileTokeniser {
public:
    CZRKFileTokeniser() = default;
    CZRKFileTokeniser(const CZRKFileTokeniser&) = delete;
    CZRKFileTokeniser& operator=(const CZRKFileTokeniser&) = delete;

    // Appends the tokens of the file at `path`. A file that cannot be opened adds nothing and
    // reports nothing. In key-value mode a line with both "," and "=" is a key and a value;
    // otherwise it is a list.
    void TokeniseFile(std::u16string_view path, bool keyValueMode);
    // Hands the tokens of the file to `sink` instead of keeping them; false when the file
    // cannot be opened (see CLogFile: only regular files open).
    static bool TokeniseFile(std::u16string_view path, bool keyValueMode, CZRKTokenSink& sink);
    // Appends the tokens of 8-bit text held in memory, numbering its lines from 0.
    void TokeniseBuffer(std::string_view text, bool keyValueMode);

    void AddToken(int32_t kind, int32_t line, std::u16string_view text);
    void ClearTokens();

    size_t GetTokenCount() const { return m_tokens.Count(); }
    // A copy of one token; an index past the end gives a never-filled token (kind and line -1).
    CZRKFileToken GetToken(size_t index) const { return m_tokens.At(index).ToToken(); }
    // The tokens in file order, for walking them without a copy per token.
    const CZRKTokenStore& Tokens() const { return m_tokens; }

    // Files are read in blocks of this many bytes.
    static constexpr size_t kReadBlockSize = 1024 * 1024;

private:
    CZRKTokenStore m_tokens;
};

} // namespace zrk
