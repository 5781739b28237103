#include "textstream/text_stream.h"

#include "platform/text_convert.h"

namespace zrk {

namespace {

constexpr char16_t kTab = u'\t';
constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';

std::u16string_view Trimmed(std::u16string_view text) {
    size_t first = 0;
    while (first < text.size() && platform::IsBlank(text[first]))
        ++first;
    size_t last = text.size();
    while (last > first && platform::IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// A line loses its trailing white space, TABs included (a TAB at the end adds no field), but
// only the blanks before its first field: a leading TAB separates an empty first field, and
// trimming it would move every field of the row one column to the left.
std::u16string_view TrimmedLine(std::u16string_view line) {
    const std::u16string_view rest = Trimmed(line);
    if (rest.empty())
        return rest;
    size_t first = 0;
    while (line[first] != kTab && platform::IsBlank(line[first]))
        ++first;
    const size_t end = size_t(rest.data() - line.data()) + rest.size();
    return line.substr(first, end - first);
}

bool IsLineEnd(char16_t unit) {
    return unit == kCr || unit == kLf;
}

// Control characters other than the line ends and TAB are dropped on reading.
bool IsDroppedControl(char16_t unit) {
    return unit < 32 && unit != kTab && !IsLineEnd(unit);
}

} // namespace

void CTextStream::AddItem(uint8_t kind, std::u16string_view text, uint32_t extra) {
    if (kind >= CTextStreamItem::kKindLimit)
        return;
    m_items.emplace_back(kind, std::u16string(text), extra);
}

bool CTextStream::SaveToString(std::u16string& text) const {
    text.clear();
    for (const auto& item : m_items) {
        bool isField = item.kind == CTextStreamItem::listITEM;
        bool isRowEnd = item.kind == CTextStreamItem::listENDITEM;
        if (!isField && !isRowEnd)
            continue;
        text += Trimmed(item.text);
        text += isField ? u"\t" : u"\r\n";
    }
    return true;
}

// Whole UTF-16 units are read and kept: only CR and LF themselves end a line, so text outside
// Latin-1 (a string-list entry, say) reads back as it was written.
bool CTextStream::LoadFromString(std::u16string_view text) {
    std::u16string line;
    for (char16_t unit : text) {
        if (IsDroppedControl(unit))
            continue;
        if (!IsLineEnd(unit)) {
            line += unit;
            continue;
        }
        AddLine(line);
        line.clear();
    }
    AddLine(line);
    return true;
}

// Splits one line at TAB, each field trimmed. A line of nothing but white space adds no item.
void CTextStream::AddLine(std::u16string_view line) {
    std::u16string_view rest = TrimmedLine(line);
    if (rest.empty())
        return;
    for (size_t tab = rest.find(kTab); tab != std::u16string_view::npos; tab = rest.find(kTab)) {
        AddItem(CTextStreamItem::listITEM, Trimmed(rest.substr(0, tab)), 0);
        rest.remove_prefix(tab + 1);
    }
    AddItem(CTextStreamItem::listENDITEM, Trimmed(rest), 0);
}

} // namespace zrk
