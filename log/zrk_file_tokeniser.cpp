#include "log/zrk_file_tokeniser.h"

#include "log/log_line_reader.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace zrk {

namespace {

constexpr size_t npos = std::string_view::npos;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The host names the file in UTF-16; the file system takes the native (UTF-8) form. A path that
// has no native form (an unpaired surrogate, an embedded NUL) names no file that could be opened.
FilePtr OpenForReading(std::u16string_view path) {
    if (path.empty() || path.find(u'\0') != std::u16string_view::npos)
        return nullptr;
    std::filesystem::path native;
    try {
        native = std::filesystem::path(std::u16string(path));
    } catch (...) {
        return nullptr;
    }
    return FilePtr(std::fopen(native.c_str(), "rb"));
}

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

} // namespace

void CZRKFileTokeniser::TokeniseFile(std::u16string_view path, bool keyValueMode) {
    FilePtr file = OpenForReading(path);
    if (!file)
        return;
    // Our own block is the only buffer; stdio would copy every byte once more.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    auto block = std::make_unique_for_overwrite<char[]>(kReadBlockSize);
    CLogLineReader reader([this, keyValueMode](std::string_view line, int32_t number) {
        TokeniseLine(line, number, keyValueMode);
    });
    while (size_t read = std::fread(block.get(), 1, kReadBlockSize, file.get()))
        reader.Feed(std::string_view(block.get(), read));
    reader.Finish();
}

void CZRKFileTokeniser::TokeniseBuffer(std::string_view text, bool keyValueMode) {
    CLogLineReader reader([this, keyValueMode](std::string_view line, int32_t number) {
        TokeniseLine(line, number, keyValueMode);
    });
    reader.Feed(text);
    reader.Finish();
}

void CZRKFileTokeniser::AddToken(int32_t kind, int32_t line, std::u16string_view text) {
    m_tokens.Append(kind, line, text);
}

void CZRKFileTokeniser::ClearTokens() {
    m_tokens.Clear();
}

void CZRKFileTokeniser::TokeniseLine(std::string_view line, int32_t number, bool keyValueMode) {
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
        m_tokens.Append(CZRKFileToken::TokenLine, number, line);
        return;
    }
    if (equals != npos && (comma == npos || keyValueMode)) {
        AddKeyAndValue(line, equals, number);
        return;
    }
    AddList(line, number);
}

// `open` is the line's first "[" (only blanks come before it). The name ends at the first "]",
// at a NUL, or at the end of the line, and is kept untrimmed.
void CZRKFileTokeniser::AddSection(std::string_view line, size_t open, int32_t number) {
    size_t close = FindEither(line, open + 1, ']', '\0');
    m_tokens.Append(CZRKFileToken::TokenSection, number, line.substr(open + 1, close - open - 1));
}

// Split at the first "="; an "=" that is the line's first or last character splits nothing and
// the whole line is kept as it stands.
void CZRKFileTokeniser::AddKeyAndValue(std::string_view line, size_t equals, int32_t number) {
    if (equals == 0 || equals == line.size() - 1) {
        m_tokens.Append(CZRKFileToken::TokenLine, number, line);
        return;
    }
    m_tokens.Append(CZRKFileToken::TokenKey, number, Trim(line.substr(0, equals)));
    m_tokens.Append(CZRKFileToken::TokenValue, number, Trim(line.substr(equals + 1)));
}

// Fields run from comma to comma; two commas in a row give an empty field and a trailing comma
// gives none. The last field (no comma after it) also ends at a NUL.
void CZRKFileTokeniser::AddList(std::string_view line, int32_t number) {
    m_tokens.Append(CZRKFileToken::TokenListStart, number, std::string_view());
    size_t position = 0;
    while (position < line.size()) {
        size_t comma = line.find(',', position);
        if (comma == npos) {
            size_t end = FindEither(line, position, '\0', '\n');
            m_tokens.Append(CZRKFileToken::TokenListItem, number,
                            Trim(line.substr(position, end - position)));
            break;
        }
        m_tokens.Append(CZRKFileToken::TokenListItem, number,
                        Trim(line.substr(position, comma - position)));
        position = comma + 1;
    }
    m_tokens.Append(CZRKFileToken::TokenListEnd, number, std::string_view());
}

} // namespace zrk
