#include "log/zrk_file_tokeniser.h"

#include "log/log_file.h"
#include "log/log_line_reader.h"

#include <memory>

namespace zrk {

namespace {

constexpr size_t npos = std::string_view::npos;

bool IsSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

// The first character decides whether a line yields tokens. Its low byte is read as a signed
// number, so every byte from 0x80 up counts as "below '!'" and the line yields nothing.
bool OpensTokens(char first) {
    auto code = static_cast<signed char>(first);
    return code > '!' && first != '#';
}

bool IsTrimmed(char c) {
    return static_cast<unsigned char>(c) < 33;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsTrimmed(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsTrimmed(text.back()))
        text.remove_suffix(1);
    return text;
}

size_t FirstNonBlank(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && IsSpaceOrTab(line[i]))
        ++i;
    return i;
}

// Position of the first of `a` or `b` at or after `from`, or the text's length.
size_t FindEither(std::string_view text, size_t from, char a, char b) {
    for (size_t i = from; i < text.size(); ++i)
        if (text[i] == a || text[i] == b)
            return i;
    return text.size();
}

// The tokens of one line, handed to emit(kind, number, text) with views into the line. One
// definition serves the stored tokens and the sink, so both follow the same rules.
template <typename Emit> class LineTokeniser {
public:
    LineTokeniser(bool keyValueMode, Emit emit) : m_keyValueMode(keyValueMode), m_emit(emit) {}

    void operator()(std::string_view line, int32_t number) {
        size_t first = FirstNonBlank(line);
        if (first == line.size() || !OpensTokens(line[first]))
            return;
        if (line[first] == '[') {
            AddSection(line, first, number);
            return;
        }
        size_t comma = line.find(',');
        size_t equals = line.find('=');
        if (comma == npos && equals == npos) {
            m_emit(CZRKFileToken::TokenLine, number, line);
            return;
        }
        if (equals != npos && (comma == npos || m_keyValueMode)) {
            AddKeyAndValue(line, equals, number);
            return;
        }
        AddList(line, number);
    }

private:
    // `open` is the line's first "[" (only blanks come before it). The name ends at the first
    // "]", at a NUL, or at the end of the line, and is kept untrimmed.
    void AddSection(std::string_view line, size_t open, int32_t number) {
        size_t close = FindEither(line, open + 1, ']', '\0');
        m_emit(CZRKFileToken::TokenSection, number, line.substr(open + 1, close - open - 1));
    }

    // Split at the first "="; an "=" that is the line's first or last character splits nothing
    // and the whole line is kept as it stands.
    void AddKeyAndValue(std::string_view line, size_t equals, int32_t number) {
        if (equals == 0 || equals == line.size() - 1) {
            m_emit(CZRKFileToken::TokenLine, number, line);
            return;
        }
        m_emit(CZRKFileToken::TokenKey, number, Trim(line.substr(0, equals)));
        m_emit(CZRKFileToken::TokenValue, number, Trim(line.substr(equals + 1)));
    }

    // Fields run from comma to comma; two commas in a row give an empty field and a trailing
    // comma gives none. The last field (no comma after it) also ends at a NUL.
    void AddList(std::string_view line, int32_t number) {
        m_emit(CZRKFileToken::TokenListStart, number, std::string_view());
        size_t position = 0;
        while (position < line.size()) {
            size_t comma = line.find(',', position);
            if (comma == npos) {
                size_t end = FindEither(line, position, '\0', '\n');
                m_emit(CZRKFileToken::TokenListItem, number,
                       Trim(line.substr(position, end - position)));
                break;
            }
            m_emit(CZRKFileToken::TokenListItem, number,
                   Trim(line.substr(position, comma - position)));
            position = comma + 1;
        }
        m_emit(CZRKFileToken::TokenListEnd, number, std::string_view());
    }

    bool m_keyValueMode;
    Emit m_emit;
};

// The emitter that keeps the tokens.
auto StoreInto(CZRKTokenStore& store) {
    return [&store](int32_t kind, int32_t line, std::string_view text) {
        store.Append(kind, line, text);
    };
}

// Reads the open file block by block into `reader`; after each block `more(bytesRead)` says
// whether to go on.
template <typename Reader, typename More>
void ReadBlocks(CLogFile& file, Reader& reader, More more) {
    // Our own block is the only buffer: the file is read without stdio.
    auto block = std::make_unique_for_overwrite<char[]>(CZRKFileTokeniser::kReadBlockSize);
    uint64_t total = 0;
    while (size_t read = file.Read(block.get(), CZRKFileTokeniser::kReadBlockSize)) {
        reader.Feed(std::string_view(block.get(), read));
        total += read;
        if (!more(total))
            return;
    }
    reader.Finish();
}

} // namespace

void CZRKFileTokeniser::TokeniseFile(std::u16string_view path, bool keyValueMode) {
    CLogFile file;
    if (!file.Open(path))
        return;
    LineTokeniser tokenise(keyValueMode, StoreInto(m_tokens));
    CLogLineReader reader([&](std::string_view line, int32_t number) { tokenise(line, number); });
    ReadBlocks(file, reader, [](uint64_t) { return true; });
}

bool CZRKFileTokeniser::TokeniseFile(std::u16string_view path, bool keyValueMode,
                                     CZRKTokenSink& sink) {
    CLogFile file;
    if (!file.Open(path))
        return false;
    LineTokeniser tokenise(keyValueMode,
                           [&sink](int32_t kind, int32_t line, std::string_view text) {
                               sink.OnToken(kind, line, text);
                           });
    CLogLineReader reader([&](std::string_view line, int32_t number) { tokenise(line, number); });
    const uint64_t size = file.Size();
    ReadBlocks(file, reader, [&](uint64_t bytesRead) { return sink.OnBlockDone(bytesRead, size); });
    return true;
}

void CZRKFileTokeniser::TokeniseBuffer(std::string_view text, bool keyValueMode) {
    LineTokeniser tokenise(keyValueMode, StoreInto(m_tokens));
    CLogLineReader reader([&](std::string_view line, int32_t number) { tokenise(line, number); });
    reader.Feed(text);
    reader.Finish();
}

void CZRKFileTokeniser::AddToken(int32_t kind, int32_t line, std::u16string_view text) {
    m_tokens.Append(kind, line, text);
}

void CZRKFileTokeniser::ClearTokens() {
    m_tokens.Clear();
}

} // namespace zrk
