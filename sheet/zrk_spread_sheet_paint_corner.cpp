// The corner box above the header column: the axes' units on a raised face-coloured box.
#include "zrk_spread_sheet.h"

namespace zrk {

using platform::DeviceContext;
using platform::Rect;

void CZRKSpreadSheet::PaintCorner(DeviceContext& dc) const {
    const Rect& box = m_layout.cornerRect;
    if (box.IsEmpty())
        return;
    dc.SelectFont(HeaderFont());
    dc.FillSolidRect(box, m_colours.face);
    dc.Draw3dRect(box, m_colours.face, m_colours.darkShadow);
    Rect inner = box.Inflated(-1, -1);
    dc.Draw3dRect(inner, m_colours.highlight, m_colours.shadow);
    dc.SetTextColour(m_colours.darkShadow);
    dc.SetBackColour(m_colours.face);
    std::u16string horizontal = UnitsOf(HeaderKind::Columns);
    if (!m_map2D) {
        using namespace platform::DrawTextFormat;
        dc.DrawText(horizontal, box, Center | VCenter | SingleLine);
        return;
    }
    // Horizontal units at the top right, vertical units at the bottom left; clipped to the
    // box so that long units cannot spill over the headers.
    std::u16string vertical = UnitsOf(HeaderKind::Rows);
    platform::Size hSize = dc.GetTextExtent(horizontal);
    platform::Size vSize = dc.GetTextExtent(vertical);
    if (!horizontal.empty())
        dc.ExtTextOut({inner.right - hSize.width - 1, inner.top - 1}, platform::TextOut::Clipped,
                      box, horizontal);
    if (!vertical.empty())
        dc.ExtTextOut({inner.left + 1, inner.bottom - vSize.height + 1}, platform::TextOut::Clipped,
                      box, vertical);
}

} // namespace zrk
