/*
 * Explains why the host's map description could not be bound and paints that explanation as a
 * framed panel centred in the control. The lines are built first, then measured one by one in each
 * line's own font to size the panel, then drawn with the same fonts and gaps, so the measured and
 * drawn layouts agree.
 */
#include "incomplete_map_picture.h"

#include "model/zrk_data_parameter.h"
#include "platform/colour.h"
#include "platform/font.h"
#include "platform/text_format.h"

#include <algorithm>

namespace zrk {

using platform::Colour;
using platform::Rect;

namespace {

const platform::Font kTitleFont{u"Arial", 100, true};
const platform::Font kTextFont{u"Arial", 90, false};
constexpr int32_t kPadding = 16;  // inside the panel's frame, pixels
constexpr int32_t kTitleGap = 10; // below the title
constexpr int32_t kLineGap = 4;   // between the other lines
constexpr Colour kPanelColour = Colour::Rgb(0xFF, 0xFF, 0xFF);
constexpr Colour kTitleColour = Colour::Rgb(0x40, 0x40, 0x40);
constexpr Colour kTextColour = Colour::Rgb(0x58, 0x58, 0x58);

const platform::Font& FontOfLine(size_t line) {
    return line == 0 ? kTitleFont : kTextFont;
}

int32_t GapAfter(size_t line) {
    return line == 0 ? kTitleGap : kLineGap;
}

} // namespace

std::vector<std::u16string> IncompleteMapLines(BindStatus report, const CZRKData_Parameter* map) {
    std::vector<std::u16string> lines{u"No map to show"};
    switch (report) {
    case BindStatus::NoMap:
        lines.emplace_back(u"Parameter slot 0 is empty: the map is described with pnumber 0.");
        break;
    case BindStatus::NoDimensions:
        lines.emplace_back(
            u"The map in slot 0 has no dimension count: call SetAxisInfo for pnumber 0.");
        break;
    default: {
        // Reached for any status other than NoMap and NoDimensions. The count falls back to 0 when
        // there is no record or no dimension count, so the message never reads through a null
        // pointer.
        const int count = map && map->ndimensions ? int(*map->ndimensions) : 0;
        lines.push_back(platform::Format(
            u"The map in slot 0 has ndimensions %d, fewer than one axis.", {count}));
        lines.emplace_back(u"Pass 2 for a map over one axis, 3 for a map over two axes.");
        break;
    }
    }
    lines.emplace_back(u"The map is shown at the next paint after its description is complete.");
    return lines;
}

void DrawIncompleteMapPicture(platform::DeviceContext& dc, const Rect& area, BindStatus report,
                              const CZRKData_Parameter* map) {
    // An empty area gets nothing painted, not even the background.
    if (area.IsEmpty())
        return;
    dc.FillSolidRect(area, platform::GetSysColour(platform::SystemColour::ButtonFace));

    const std::vector<std::u16string> lines = IncompleteMapLines(report, map);
    std::vector<platform::Size> extents;
    int32_t textWidth = 0;
    int32_t textHeight = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        dc.SelectFont(FontOfLine(i));
        extents.push_back(dc.GetTextExtent(lines[i]));
        textWidth = std::max(textWidth, extents.back().width);
        textHeight += extents.back().height + (i + 1 < lines.size() ? GapAfter(i) : 0);
    }

    // The panel is centred; in a small area it is cut to the area and so is its text.
    const int32_t width = textWidth + 2 * kPadding;
    const int32_t height = textHeight + 2 * kPadding;
    // Integer halving centres the panel. When the panel is wider or taller than the area, the
    // offset goes negative, the panel overhangs both sides, and Intersected then cuts it to the
    // area.
    const int32_t left = area.left + (area.Width() - width) / 2;
    const int32_t top = area.top + (area.Height() - height) / 2;
    const Rect panel = Rect{left, top, left + width, top + height}.Intersected(area);
    if (panel.IsEmpty())
        return;
    const platform::Colour frame = platform::GetSysColour(platform::SystemColour::ButtonShadow);
    dc.FillSolidRect(panel, kPanelColour);
    dc.Draw3dRect(panel, frame, frame);

    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    // Lines start from the uncut top, so in a small area the first lines can lie above the cut
    // panel. ExtTextOut clips them to the panel rectangle.
    int32_t y = top + kPadding;
    for (size_t i = 0; i < lines.size(); ++i) {
        dc.SelectFont(FontOfLine(i));
        dc.SetTextColour(i == 0 ? kTitleColour : kTextColour);
        // Each line is centred on its own measured width across the whole area, so lines of
        // different lengths share one centre line.
        const int32_t x = area.left + (area.Width() - extents[i].width) / 2;
        dc.ExtTextOut({x, y}, platform::TextOut::Clipped, panel, lines[i]);
        // The gap after the last line is added too, but no later line uses y.
        y += extents[i].height + GapAfter(i);
    }
}

} // namespace zrk
