#include "mapping_bar_box.h"

#include <algorithm>
#include <string_view>

namespace zrk {

using platform::DeviceContext;
using platform::Rect;

namespace {

constexpr int32_t kBarInset = 2;  // boxes keep two pixels off the bar's top and bottom
constexpr int32_t kTextInset = 3; // the frame's pixel and two clear pixels each side
constexpr std::u16string_view kEllipsis = u"\u2026";

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

// The longest start of `text` that fits `room` pixels with the ellipsis after it (trailing
// spaces dropped, a surrogate pair kept whole); the ellipsis alone when no character fits.
std::u16string WithEllipsis(const DeviceContext& dc, std::u16string_view text, int32_t room) {
    size_t keep = text.size();
    while (keep > 0) {
        --keep;
        if (keep > 0 && IsHighSurrogate(text[keep - 1]))
            continue;
        std::u16string candidate(text.substr(0, keep));
        while (!candidate.empty() && candidate.back() == u' ')
            candidate.pop_back();
        candidate += kEllipsis;
        if (dc.GetTextExtent(candidate).width <= room)
            return candidate;
    }
    return std::u16string(kEllipsis);
}

// The text of a box as it fits its room: the text, else the first shorter form that fits,
// else the shortest form cut with an ellipsis.
std::u16string FittedText(const DeviceContext& dc, const MappingBarBox& content, int32_t room) {
    if (dc.GetTextExtent(content.text).width <= room)
        return content.text;
    for (const std::u16string& form : content.shorter) {
        if (dc.GetTextExtent(form).width <= room)
            return form;
    }
    return WithEllipsis(dc, content.shorter.empty() ? content.text : content.shorter.back(), room);
}

void DrawBox(DeviceContext& dc, const SheetColours& colours, const Rect& bar, const Rect& box,
             const MappingBarBox& content) {
    if (content.kind == MappingBarBox::Kind::Gap) {
        dc.FillSolidRect(box.Intersected(bar), colours.shadow);
        return;
    }
    bool label = content.kind == MappingBarBox::Kind::Label;
    platform::Colour back = label ? colours.face : colours.highlight;
    dc.FillSolidRect(box, back);
    if (label)
        dc.Draw3dRect(box, colours.highlight, colours.darkShadow);
    else
        dc.Draw3dRect(box, colours.shadow, colours.highlight);
    if (content.text.empty())
        return;
    const Rect inside = box.Inflated(-1, -1);
    const int32_t room = std::max(box.Width() - 2 * kTextInset, 0);
    const std::u16string text = FittedText(dc, content, room);
    const platform::Size size = dc.GetTextExtent(text);
    dc.SetTextColour(colours.darkShadow);
    dc.SetBackColour(back);
    const platform::Point at{box.left + kTextInset + (room - size.width) / 2,
                             box.top + (box.Height() - size.height) / 2};
    dc.ExtTextOut(at, platform::TextOut::Clipped, inside.Intersected(bar), text);
}

} // namespace

void DrawMappingBarBoxes(DeviceContext& dc, const SheetColours& colours, const Rect& bar,
                         std::span<const MappingBarBox> boxes) {
    int32_t total = 0;
    for (const MappingBarBox& box : boxes)
        total += box.width;
    int32_t x = bar.left + (bar.Width() - total) / 2;
    for (const MappingBarBox& content : boxes) {
        Rect box{x, bar.top + kBarInset, x + content.width, bar.bottom - kBarInset};
        x += content.width;
        if (box.Intersected(bar).IsEmpty())
            continue;
        DrawBox(dc, colours, bar, box, content);
    }
}

} // namespace zrk
