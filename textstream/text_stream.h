// CTextStream: an ordered list of typed text items and its tab-separated text form, the codec
// of the clipboard's text grid. One row per line, fields separated by TAB, every row written
// with CR LF.
#pragma once

#include "textstream/text_stream_item.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zrk {

class CTextStream {
public:
    using const_iterator = std::vector<CTextStreamItem>::const_iterator;

    // Appends an item; a kind of CTextStreamItem::kKindLimit or more is ignored.
    void AddItem(uint8_t kind, std::u16string_view text, uint32_t extra);
    void RemoveAll() { m_items.clear(); }

    size_t GetCount() const { return m_items.size(); }
    const CTextStreamItem& GetAt(size_t index) const { return m_items[index]; }
    // Iteration from the head, in insertion order.
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

    // Replaces `text` with the items' tab-separated form. Always true.
    bool SaveToString(std::u16string& text) const;
    // Appends the rows and fields read from `text`. Always true.
    bool LoadFromString(std::u16string_view text);

private:
    void AddLine(std::u16string_view line);

    std::vector<CTextStreamItem> m_items; // owned, in insertion order
};

} // namespace zrk
