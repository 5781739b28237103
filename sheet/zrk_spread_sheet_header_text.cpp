// What heads the lines: break-point values of the axis tables or nominal axis values, and the
// units shown in the corner.
#include "zrk_spread_sheet.h"

#include "model/zrk_data_parameter.h"
#include "platform/text_format.h"

namespace zrk {

std::u16string CZRKSpreadSheet::UnitsOf(HeaderKind kind) const {
    const CZRKData_Parameter* table = TableOf(kind);
    if (table && IsIndexed(kind))
        return table->units ? table->units : u"";
    const SheetAxis& axis = kind == HeaderKind::Columns ? m_columnAxis : m_rowAxis;
    return axis.units ? axis.units : u"";
}

bool CZRKSpreadSheet::IsIndexed(HeaderKind kind) const {
    return kind == HeaderKind::Columns ? horizontalIndexed != 0 : verticalIndexed != 0;
}

// A one-axis map has no vertical table, whatever an earlier binding left.
CZRKData_Parameter* CZRKSpreadSheet::TableOf(HeaderKind kind) const {
    if (kind == HeaderKind::Columns)
        return m_roles.horizontalTable;
    return m_map2D ? m_roles.verticalTable : nullptr;
}

std::u16string CZRKSpreadSheet::ColumnHeaderText(uint32_t x) const {
    if (horizontalIndexed && m_roles.horizontalTable)
        return BreakPointText(*m_roles.horizontalTable, x);
    return NominalText(m_columnAxis, x);
}

std::u16string CZRKSpreadSheet::RowHeaderText(uint32_t y) const {
    if (!m_map2D)
        return {};
    if (verticalIndexed && m_roles.verticalTable)
        return BreakPointText(*m_roles.verticalTable, y);
    return NominalText(m_rowAxis, y);
}

// A table without format entries shows scaled values without decimals.
std::u16string CZRKSpreadSheet::BreakPointText(const CZRKData_Parameter& table,
                                               uint32_t index) const {
    uint16_t format = table.deformat ? *table.deformat : ValueFormat::Scaled;
    uint16_t precision = table.deprecision ? *table.deprecision : 0;
    std::u16string text;
    platform::Colour colour;
    bool hasColour = false;
    table.FormatCellText(index, format, precision, text, colour, hasColour);
    return text;
}

// The nominal value of line `index`: display minimum + index × scale resolution, in single
// precision, with the axis's decimals.
std::u16string CZRKSpreadSheet::NominalText(const SheetAxis& axis, uint32_t index) {
    if (!axis.displayMin || !axis.scaleRes || !axis.precision)
        return {};
    float value = *axis.displayMin + *axis.scaleRes * float(index);
    std::u16string format = platform::Format(u"%%.%df", {int(*axis.precision)});
    return platform::Format(format, {value});
}

} // namespace zrk
