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

// The reader works on 8-bit units: every UTF-16 unit is reduced to its low byte before it is
// looked at and stored, so a unit whose low byte is CR or LF ends a line.
bool CTextStream::LoadFromString(std::u16string_view text) {
    std::u16string line;
    for (char16_t wide : text) {
        char16_t unit = char16_t(wide & 0xFF);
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

// Splits one line at TAB. The line is trimmed first, so a TAB at either end adds no empty
// field; an empty line adds no item.
void CTextStream::AddLine(std::u16string_view line) {
    std::u16string_view rest = Trimmed(line);
    if (rest.empty())
        return;
    for (size_t tab = rest.find(kTab); tab != std::u16string_view::npos; tab = rest.find(kTab)) {
        AddItem(CTextStreamItem::listITEM, Trimmed(rest.substr(0, tab)), 0);
        rest.remove_prefix(tab + 1);
    }
    AddItem(CTextStreamItem::listENDITEM, Trimmed(rest), 0);
}

} // namespace zrk
