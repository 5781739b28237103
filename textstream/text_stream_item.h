// CTextStreamItem: one typed text item of a CTextStream.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace zrk {

class CTextStreamItem {
public:
    // Kinds the clipboard grid uses: a field followed by another on its row, and a row's last
    // field. Other kinds below kKindLimit are stored but not written as text.
    static constexpr uint8_t listITEM = 4;
    static constexpr uint8_t listENDITEM = 5;
    static constexpr uint8_t kKindLimit = 14;

    CTextStreamItem(uint8_t itemKind, std::u16string itemText, uint32_t itemExtra)
        : kind(itemKind), text(std::move(itemText)), extra(itemExtra) {}

    uint8_t kind = 0;
    std::u16string text;
    uint32_t extra = 0; // 0 in every use
};

} // namespace zrk
