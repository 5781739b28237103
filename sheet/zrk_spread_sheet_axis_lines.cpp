// Inserting and deleting axis lines. A map has a fixed number of lines, so both are one move:
// a new line goes in after line i and line d goes out, the lines between shift by one, and the
// new line is interpolated between line i and the next. The user picks the move in "Insert Map
// Line" or "Delete Map Line"; the host repeats it in other controls through "format operation".
// No undo record is made.
#include "zrk_spread_sheet.h"

#include "delete_dialog.h"
#include "insert_dialog.h"

#include "api/zrk_interfaces.h"
#include "model/zrk_data_parameter.h"
#include "platform/codes.h"
#include "platform/control_site.h"

#include <cmath>
#include <vector>

namespace zrk {

namespace {

constexpr char16_t kGapTooSmall[] =
    u"The gap between these two lines is too small to add a line between them.";
constexpr char16_t kInsertCaption[] = u"Insert Map Line";

// Which lines shift where: `count` lines from `from` move to `to`, and the new line goes to
// `newAt`. After line i with line d deleted: for i < d the lines i + 1 .. d - 1 move on by one
// over line d and the new line is i + 1; for i > d the lines d + 1 .. i move back by one over
// line d and the new line is i; for i = d the new line replaces line i.
struct LineShift {
    uint32_t from = 0;
    uint32_t to = 0;
    uint32_t count = 0;
    uint32_t newAt = 0;
};

LineShift PlanShift(uint32_t insertAfter, uint32_t deleteLine) {
    if (insertAfter < deleteLine)
        return {insertAfter + 1, insertAfter + 2, deleteLine - insertAfter - 1, insertAfter + 1};
    if (insertAfter > deleteLine)
        return {deleteLine + 1, deleteLine, insertAfter - deleteLine, insertAfter};
    return {0, 0, 0, insertAfter};
}

// A break-point written by a move: its raw value, and bit 0x10 added to its flag word.
void WriteBreakPoint(CZRKData_Parameter& table, uint32_t k, RawValue raw) {
    table.WriteRawCell(k, raw);
    RawValue flags = 0;
    if (table.ReadShadowCell(k, flags))
        table.WriteShadowCell(k, flags | CellFlag::BreakPointChanged);
}

} // namespace

// --- The lines of each axis -----------------------------------------------------------------

// Row view of a two-axis map works on rows; column view, and every one-axis map, on columns.
bool CZRKSpreadSheet::CursorLinesAreRows() const {
    return m_map2D && rowColumnView == 0;
}

CZRKSpreadSheet::AxisTable CZRKSpreadSheet::CursorAxisTable() const {
    return CursorLinesAreRows() ? AxisTable::Vertical : AxisTable::Horizontal;
}

uint32_t CZRKSpreadSheet::CursorLine() const {
    return CursorLinesAreRows() ? cursorY : cursorX;
}

CZRKSpreadSheet::AxisLines CZRKSpreadSheet::LinesOf(bool rows) const {
    const AxisTable table = rows ? AxisTable::Vertical : AxisTable::Horizontal;
    return {TableOf(HeaderOf(table)), rows, LineCountOf(table)};
}

// --- Insert and Delete Axis Line ------------------------------------------------------------

bool CZRKSpreadSheet::InsertAxisLine() {
    return ActOnGrid([&] { return m_map2D && RunLineDialog(true); });
}

bool CZRKSpreadSheet::DeleteAxisLine() {
    return ActOnGrid([&] { return m_map2D && RunLineDialog(false); });
}

// A new line after line i needs room between the raw break-points of lines i and i + 1 (after
// the last line: the table's scale maximum), compared in the linear form. A break-point that
// cannot be read leaves no room.
bool CZRKSpreadSheet::InsertGapIsTooSmall(const AxisLines& lines, uint32_t line) const {
    const CZRKData_Parameter& table = *lines.table;
    RawValue lower = 0;
    RawValue upper = 0;
    if (!ReadLinearRaw(table, line, lower))
        return true;
    if (line + 1 < lines.count) {
        if (!ReadLinearRaw(table, line + 1, upper))
            return true;
    } else {
        RawValue top = 0;
        if (!table.scalemax)
            return true;
        table.ValueToRaw(*table.scalemax, top);
        upper = LinearRaw(table, top);
    }
    return (lower > upper ? lower - upper : upper - lower) <= 1;
}

bool CZRKSpreadSheet::RunLineDialog(bool insert) {
    platform::ControlSite* site = m_owner.Site();
    const AxisLines lines = LinesOf(CursorLinesAreRows());
    const uint32_t line = CursorLine();
    if (!site || !lines.table || line >= lines.count)
        return false;
    if (insert && InsertGapIsTooSmall(lines, line)) {
        site->MessageBox(kGapTooSmall, kInsertCaption,
                         platform::MessageBoxStyle::Ok | platform::MessageBoxStyle::IconWarning);
        return false;
    }
    const AxisLineChoice choice = AxisLineChoice::Describe(*lines.table, lines.rows, lines.count);
    const std::optional<AxisLineMove> move =
        insert ? CInsertDialog::Run(*site, choice, line) : CDeleteDialog::Run(*site, choice, line);
    if (!move)
        return false;
    return RestructureLines(lines.rows, move->insertAfter, move->deleteLine, move->fraction,
                            true) == kRestructureDone;
}

// --- The move ---------------------------------------------------------------------------------

int32_t CZRKSpreadSheet::RestructureLines(bool rows, int64_t insertAfter, int64_t deleteLine,
                                          float t, bool notify) {
    const AxisLines lines = LinesOf(m_map2D && rows);
    if (!lines.table)
        return kRestructureNoTable;
    auto isLine = [&](int64_t k) { return k >= 0 && k < int64_t(lines.count); };
    if (!HasCells() || !isLine(insertAfter) || !isLine(deleteLine) || !std::isfinite(t))
        return kRestructureRefused;
    const uint32_t i = uint32_t(insertAfter);
    const uint32_t d = uint32_t(deleteLine);
    if (!MoveLines(lines, i, d, t, notify))
        return kRestructureRefused;
    if (notify && m_outInterface)
        m_outInterface->FireFormatAltered(int16_t(lines.rows ? 1 : 0), int32_t(i), int32_t(d), t);
    return kRestructureDone;
}

// Cells move by their raw values only: every cell's flag word stays where it is. With
// `withBreakPoints` the table's break-points move the same way, each written one getting bit
// 0x10; the new one lies at t between break-points i and i + 1, after the last line between it
// and the table's scale maximum (the top of the scale in whatever form and direction the
// table stores it). Everything is read before the first write: a line or break-point that
// cannot be read changes nothing.
bool CZRKSpreadSheet::MoveLines(const AxisLines& lines, uint32_t insertAfter, uint32_t deleteLine,
                                float t, bool withBreakPoints) {
    const bool rows = lines.rows;
    const uint32_t lastColumn = ColumnCount() - 1;
    const uint32_t lastRow = RowCount() - 1;
    const size_t perLine = rows ? size_t(lastColumn) + 1 : size_t(lastRow) + 1;
    const bool hasNext = insertAfter + 1 < lines.count;
    const LineShift shift = PlanShift(insertAfter, deleteLine);
    // Lines first..last as a rectangle of cells.
    struct Span {
        uint32_t x0, y0, x1, y1;
    };
    auto span = [&](uint32_t first, uint32_t last) {
        return rows ? Span{0, first, lastColumn, last} : Span{first, 0, last, lastRow};
    };
    auto read = [&](Span s, std::vector<RawValue>& block) {
        return m_map->ReadRawBlock(s.x0, s.y0, s.x1, s.y1, block);
    };
    auto write = [&](Span s, const std::vector<RawValue>& block) {
        m_map->WriteRawBlock(s.x0, s.y0, s.x1, s.y1, block);
    };

    // The new line: line i blended towards the next at t, or a copy of the last line.
    std::vector<RawValue> line(perLine);
    std::vector<RawValue> next(perLine);
    std::vector<RawValue> fresh(perLine);
    std::vector<RawValue> moved(perLine * shift.count);
    if (!read(span(insertAfter, insertAfter), line) ||
        (hasNext && !read(span(insertAfter + 1, insertAfter + 1), next)) ||
        (shift.count > 0 && !read(span(shift.from, shift.from + shift.count - 1), moved)))
        return false;
    if (hasNext)
        m_map->BlendRawBlocks(perLine, line, next, t, fresh);
    else
        fresh = line;

    CZRKData_Parameter& table = *lines.table;
    RawValue point = 0;
    RawValue nextPoint = 0;
    RawValue freshPoint = 0;
    std::vector<RawValue> movedPoints(shift.count);
    if (withBreakPoints) {
        if (!table.ReadRawCell(insertAfter, point) ||
            (hasNext && !table.ReadRawCell(insertAfter + 1, nextPoint)))
            return false;
        for (uint32_t k = 0; k < shift.count; ++k)
            if (!table.ReadRawCell(shift.from + k, movedPoints[k]))
                return false;
        if (!hasNext)
            nextPoint = point;
        if (!hasNext && table.scalemax)
            table.ValueToRaw(*table.scalemax, nextPoint);
        table.BlendRawBlocks(1, std::span(&point, 1), std::span(&nextPoint, 1), t,
                             std::span(&freshPoint, 1));
    }

    if (shift.count > 0)
        write(span(shift.to, shift.to + shift.count - 1), moved);
    write(span(shift.newAt, shift.newAt), fresh);
    if (!withBreakPoints)
        return true;
    for (uint32_t k = 0; k < shift.count; ++k)
        WriteBreakPoint(table, shift.to + k, movedPoints[k]);
    WriteBreakPoint(table, shift.newAt, freshPoint);
    return true;
}

} // namespace zrk
