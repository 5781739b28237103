#include "mapping_bar_box.h"

namespace zrk {

using platform::DeviceContext;
using platform::Rect;

namespace {

constexpr int32_t kBarInset = 2; // boxes keep two pixels off the bar's top and bottom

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
    platform::Size size = dc.GetTextExtent(content.text);
    dc.SetTextColour(colours.darkShadow);
    dc.SetBackColour(back);
    Rect inside = box.Inflated(-1, -1);
    // Centred when it fits; a longer text (a parameter's name) keeps its start in view.
    bool fits = size.width <= inside.Width();
    platform::Point at{fits ? box.left + (box.Width() - size.width) / 2 : inside.left + 1,
                       box.top + (box.Height() - size.height) / 2};
    dc.ExtTextOut(at, platform::TextOut::Clipped, inside.Intersected(bar), content.text);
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
