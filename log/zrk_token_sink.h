// CZRKTokenSink: receives a logging file's tokens as the tokeniser finds them, for readers that
// walk the tokens once and need not keep them (the log import reads a gigabyte file this way
// instead of holding its tokens).
#pragma once

#include <cstdint>
#include <string_view>

namespace zrk {

class CZRKTokenSink {
public:
    // One token, in file order; `text` is 8-bit file text (see CZRKFileToken for the kinds) and
    // stays valid until the next token of another line: a key and the value that follows it
    // come from the same line, so a sink may keep the key's view until the value arrives.
    virtual void OnToken(int32_t kind, int32_t line, std::string_view text) = 0;
    // Called after each block of the file has been tokenised, with the bytes read so far and
    // the file's size; false stops reading there (the rest of the file yields no tokens).
    virtual bool OnBlockDone(uint64_t bytesRead, uint64_t fileSize) = 0;

protected:
    ~CZRKTokenSink() = default;
};

} // namespace zrk
