// The mapping bar: while mapping, a row of boxes across the top of the sheet showing where the
// engine's operating point lies and the live value it brings. Groups, left to right:
//   X  name | site value | break-point below | "site" | position | break-point above
//   Y  the same for the vertical site (two-axis maps only)
//   Z  name | live value | units
//   +  the same for the second live value, when it is a different host parameter
// with a shadow gap between two groups. A parameter that is not bound leaves its fields empty,
// so the bar keeps its shape while the host fills in its parameters.
#include "zrk_spread_sheet.h"

#include "live_point.h"
#include "mapping_bar_box.h"
#include "model/zrk_data_parameter.h"
#include "platform/text_format.h"

namespace zrk {

using Kind = MappingBarBox::Kind;

namespace {

std::u16string NameOf(const CZRKData_Parameter* p) {
    return p && p->title ? std::u16string(p->title) : std::u16string();
}

std::u16string UnitsText(const CZRKData_Parameter* p) {
    return p && p->units ? std::u16string(p->units) : std::u16string();
}

// A scalar's value as scaled text with `precision` decimals (or the codec's failure text).
std::u16string ValueText(const CZRKData_Parameter& p, uint16_t precision) {
    std::u16string text;
    platform::Colour colour;
    bool hasColour = false;
    p.FormatCellText(0, ValueFormat::Scaled, precision, text, colour, hasColour);
    return text;
}

// A value's box: the value with its own decimals, and with fewer, rounded, for a box too narrow
// for all of them.
MappingBarBox ValueBox(const CZRKData_Parameter* p, int32_t width) {
    MappingBarBox box{Kind::Field, width, {}, {}};
    if (!p)
        return box;
    uint16_t precision = p->precision ? *p->precision : 0;
    box.text = ValueText(*p, precision);
    while (precision > 0)
        box.shorter.push_back(ValueText(*p, --precision));
    return box;
}

template <typename T> bool SameValue(const T* a, const T* b) {
    return a && b && *a == *b;
}

// The host describes the same memory twice when address, page and sector agree.
bool IsSameHostParameter(const CZRKData_Parameter& a, const CZRKData_Parameter& b) {
    if (&a == &b)
        return true;
    return SameValue(a.address, b.address) && SameValue(a.pagecode, b.pagecode) &&
           SameValue(a.sectorcode, b.sectorcode);
}

} // namespace

bool CZRKSpreadSheet::HasSecondLiveValue() const {
    return m_roles.liveValue && m_roles.liveValue2 &&
           !IsSameHostParameter(*m_roles.liveValue, *m_roles.liveValue2);
}

void CZRKSpreadSheet::PaintMappingBar(platform::DeviceContext& dc) const {
    const platform::Rect& bar = m_layout.mappingBarRect;
    if (mappingMode == 0 || bar.IsEmpty())
        return;
    std::vector<MappingBarBox> boxes;
    AddSiteGroup(boxes, u"X", HeaderKind::Columns);
    if (m_map2D)
        AddSiteGroup(boxes, u"Y", HeaderKind::Rows);
    AddLiveGroup(boxes, u"Z", m_roles.liveValue);
    if (HasSecondLiveValue())
        AddLiveGroup(boxes, u"+", m_roles.liveValue2);
    dc.SelectFont(bigMap ? kBigMapFont : kCellFont);
    dc.FillSolidRect(bar, m_colours.face);
    DrawMappingBarBoxes(dc, m_colours, bar, boxes);
}

void CZRKSpreadSheet::AddBarGroupLabel(std::vector<MappingBarBox>& boxes,
                                       const char16_t* label) const {
    if (!boxes.empty())
        boxes.push_back({Kind::Gap, m_metrics.barGapWidth, {}, {}});
    boxes.push_back({Kind::Label, m_metrics.barLabelWidth, label, {}});
}

void CZRKSpreadSheet::AddSiteGroup(std::vector<MappingBarBox>& boxes, const char16_t* label,
                                   HeaderKind kind) const {
    bool columns = kind == HeaderKind::Columns;
    const CZRKData_Parameter* site = columns ? m_roles.horizontalSite : m_roles.verticalSite;
    float position = columns ? LiveColumnPosition() : LiveRowPosition();
    uint32_t count = columns ? ColumnCount() : RowCount();
    std::optional<AxisLiveWeights> around = LiveAxisWeights(position, count);
    auto breakPoint = [&](bool upper) {
        if (!around)
            return std::u16string();
        uint32_t line = upper ? around->cell1 : around->cell0;
        return columns ? ColumnHeaderText(line) : RowHeaderText(line);
    };
    const SheetMetrics& m = m_metrics;
    AddBarGroupLabel(boxes, label);
    boxes.push_back({Kind::Field, m.barNameWidth, NameOf(site), {}});
    boxes.push_back(ValueBox(site, m.barValueWidth));
    boxes.push_back({Kind::Field, m.barValueWidth, breakPoint(false), {}});
    boxes.push_back({Kind::Field, m.barWordWidth, u"site", {}});
    boxes.push_back({Kind::Field,
                     m.barPositionWidth,
                     platform::Format(u"%.1f", {position}),
                     {platform::Format(u"%.0f", {position})}});
    boxes.push_back({Kind::Field, m.barValueWidth, breakPoint(true), {}});
}

void CZRKSpreadSheet::AddLiveGroup(std::vector<MappingBarBox>& boxes, const char16_t* label,
                                   const CZRKData_Parameter* live) const {
    AddBarGroupLabel(boxes, label);
    boxes.push_back({Kind::Field, m_metrics.barNameWidth, NameOf(live), {}});
    boxes.push_back(ValueBox(live, m_metrics.barValueWidth));
    boxes.push_back({Kind::Field, m_metrics.barWordWidth, UnitsText(live), {}});
}

} // namespace zrk
