// Changing one axis break-point: the value typed into the axis box, checked against the
// neighbouring break-points and the table's scale, and the raw steps of Page Up and Page Down
// in the box. A changed break-point gets the flag word 0x10 and the host hears
// FireIndexAltered. No undo record is made.
#include "zrk_spread_sheet.h"

#include "invalid_index_dialog.h"

#include "api/zrk_interfaces.h"
#include "model/zrk_data_parameter.h"
#include "platform/codes.h"
#include "platform/control_site.h"
#include "platform/text_format.h"

#include <algorithm>

namespace zrk {

namespace Key = platform::Key;

// A raw break-point in the form in which its scale is linear: the count between the
// pre-scale limits of a pre-scaled table, the full-range (offset binary) form otherwise. The
// stored two's-complement bits of a signed table do not grow with the value.
RawValue CZRKSpreadSheet::LinearRaw(const CZRKData_Parameter& table, RawValue stored) {
    const bool preScaled =
        table.prescale && *table.prescale != 0 && table.prescalemin && table.prescalemax;
    if (!preScaled)
        table.ToggleSignBit(stored);
    return stored;
}

bool CZRKSpreadSheet::ReadLinearRaw(const CZRKData_Parameter& table, uint32_t k, RawValue& linear) {
    RawValue stored = 0;
    if (!table.ReadRawCell(k, stored))
        return false;
    linear = LinearRaw(table, stored);
    return true;
}

CZRKSpreadSheet::HeaderKind CZRKSpreadSheet::HeaderOf(AxisTable table) {
    return table == AxisTable::Horizontal ? HeaderKind::Columns : HeaderKind::Rows;
}

uint32_t CZRKSpreadSheet::LineCountOf(AxisTable table) const {
    return table == AxisTable::Horizontal ? ColumnCount() : RowCount();
}

// The break-point's value with the table's entry decimals; empty when it cannot be read.
std::u16string CZRKSpreadSheet::AxisBoxText(const CZRKData_Parameter& table, uint32_t line) const {
    float value = 0.0f;
    if (!table.GetCellValue(line, value))
        return {};
    return platform::FormatFixed(value, table.deprecision ? *table.deprecision : 0);
}

// The typed value v of break-point i must lie strictly between its neighbours p (i - 1) and
// q (i + 1), where they exist; a neighbour that cannot be read admits no value. Then it must
// lie on the table's scale. The table is looked up anew: the binding may have changed since
// the box opened.
void CZRKSpreadSheet::ApplyAxisEntry(std::u16string_view text) {
    platform::ControlSite* site = m_owner.Site();
    CZRKData_Parameter* found = TableOf(HeaderOf(m_axisEditTable));
    if (!site || !found || m_axisEditLine >= LineCountOf(m_axisEditTable))
        return;
    CZRKData_Parameter& table = *found;
    const uint32_t line = m_axisEditLine;
    const uint32_t count = LineCountOf(m_axisEditTable);
    float value = 0.0f;
    CZRKData_Parameter::ParseValueText(text, value);
    float neighbour = 0.0f;
    const bool aboveLower =
        line == 0 || (table.GetCellValue(line - 1, neighbour) && neighbour < value);
    const bool belowUpper =
        line + 1 >= count || (table.GetCellValue(line + 1, neighbour) && value < neighbour);
    if (!aboveLower || !belowUpper) {
        CInvalidIndexDialog::Show(*site);
        return;
    }
    if (!table.SetCellValue(line, value, false)) {
        CInvalidIndexDialog2::Show(*site);
        return;
    }
    table.SetCellValue(line, value, true);
    AnnounceBreakPoint(table);
}

// The flag word of a set break-point becomes exactly 0x10, and the host hears which axis
// changed: 1 for the horizontal table of a two-axis map, 0 for the vertical table or the only
// table of a one-axis map.
void CZRKSpreadSheet::AnnounceBreakPoint(CZRKData_Parameter& table) const {
    table.WriteShadowCell(m_axisEditLine, CellFlag::BreakPointChanged);
    if (!m_outInterface)
        return;
    const bool horizontalOfTwo = m_map2D && m_axisEditTable == AxisTable::Horizontal;
    m_outInterface->FireIndexAltered(horizontalOfTwo ? 1 : 0, int32_t(m_axisEditLine));
}

bool CZRKSpreadSheet::StepAxisValue(int32_t key) {
    return ActOnGrid([&] {
        platform::ControlSite* site = m_owner.Site();
        if (OpenEditBox() != EditBoxKind::Axis || !site)
            return false;
        const int64_t step = key == Key::Prior ? 1 : key == Key::Next ? -1 : 0;
        CZRKData_Parameter* table = TableOf(HeaderOf(m_axisEditTable));
        if (step == 0 || !table || m_axisEditLine >= LineCountOf(m_axisEditTable) ||
            !AxisStepAllowed(*table, m_axisEditLine, step))
            return false;
        // A table the step cannot write (one described without its pre-scale entry) stays
        // as it is, and nothing is announced.
        RawValue before = 0;
        RawValue after = 0;
        table->ReadRawCell(m_axisEditLine, before);
        table->AddToCellRaw(m_axisEditLine, step, true);
        if (!table->ReadRawCell(m_axisEditLine, after) || after == before)
            return false;
        site->SetEditBoxText(kAxisEditBoxId, AxisBoxText(*table, m_axisEditLine));
        site->EditBoxSelectAll(kAxisEditBoxId);
        AnnounceBreakPoint(*table);
        return true;
    });
}

// One raw count up or down, in the linear form: refused at the ends of the raw range (the
// pre-scale limits of a pre-scaled table) and unless the new value lies strictly between the
// neighbouring break-points. A first or last break-point has one neighbour, which a step of
// one count can only pass by landing on it.
bool CZRKSpreadSheet::AxisStepAllowed(CZRKData_Parameter& table, uint32_t line,
                                      int64_t step) const {
    RawValue current = 0;
    if (!ReadLinearRaw(table, line, current))
        return false;
    // A dry run of the step reports the end of the range as a clip.
    if (!table.AddToCellRaw(line, step, false))
        return false;
    const RawValue stepped = current + RawValue(step);
    const uint32_t count = LineCountOf(m_axisEditTable);
    RawValue lower = 0;
    RawValue upper = 0;
    const bool hasLower = line > 0;
    const bool hasUpper = line + 1 < count;
    if ((hasLower && !ReadLinearRaw(table, line - 1, lower)) ||
        (hasUpper && !ReadLinearRaw(table, line + 1, upper)))
        return false;
    if (hasLower && hasUpper)
        return std::min(lower, upper) < stepped && stepped < std::max(lower, upper);
    if (hasLower)
        return stepped != lower;
    if (hasUpper)
        return stepped != upper;
    return true;
}

} // namespace zrk
