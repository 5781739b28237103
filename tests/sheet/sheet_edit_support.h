// Test support for the sheet's editing: host memory with guard bytes around every buffer the
// control may write (the cells and flag words of the map and of its axis break-point tables),
// an event sink that records what the host hears, and a fixture that drives the sheet through
// its handlers as the control does, checking the guards after every call.
//
//   zrk::test::EditSheet e(/*nx*/ 6, /*ny*/ 5, /*bytes*/ 2);
//   e.map.SetCell(2, 3, 500);
//   e.Place(2, 3);
//   e.TypeEntry(u"+%10");                 // a character opens the box, the rest is typed, Enter
//   EXPECT_EQ(e.map.Cell(2, 3), 550u);
#pragma once

#include "sheet_test_support.h"

#include "platform/codes.h"
#include "tests/support/bind_roles.h"
#include "tests/support/recording_display_events.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zrk::test {

// A parameter described through every host operation, whose cells and flag words lie in
// buffers with guard bytes before and after them. The description (scale, signedness,
// pre-scaling, ...) lives in `host` and may change at any time.
class GuardedParameter {
public:
    static constexpr size_t kGuardBytes = 32;
    static constexpr uint8_t kGuardByte = 0xA5;

    // nx columns by ny rows (ny 0: a one-axis parameter of nx cells) in slot `pnumber`.
    GuardedParameter(ParameterTable& table, int16_t pnumber, int32_t nx, int32_t ny, uint16_t bytes)
        : host(nx, ny, bytes), m_table(table), m_pnumber(pnumber),
          m_mapBytes(size_t(host.ncells) * bytes) {
        const size_t words = (2 * kGuardBytes + m_mapBytes + 1) / 2;
        m_cells.assign(words, uint16_t(kGuardByte * 0x101));
        m_flags.assign(words, uint16_t(kGuardByte * 0x101));
        for (size_t i = 0; i < m_mapBytes; ++i)
            CellBytes()[i] = FlagBytes()[i] = 0;
        Describe();
    }
    GuardedParameter(const GuardedParameter&) = delete;
    GuardedParameter& operator=(const GuardedParameter&) = delete;

    // Describes the parameter anew (after SetStrings, for instance), keeping the guarded
    // buffers.
    void Describe() {
        record = &host.Describe(m_table, m_pnumber);
        m_table.SetMapPointers(m_pnumber, m_cells.data() + kGuardBytes / 2,
                               m_flags.data() + kGuardBytes / 2, &host.lastupdate, &host.lastwrite,
                               host.device.c_str());
    }

    CellIndex Index(uint32_t x, uint32_t y) const { return host.Index(x, y); }
    RawValue Cell(CellIndex i) const { return Load(CellBytes(), i); }
    RawValue Cell(uint32_t x, uint32_t y) const { return Cell(Index(x, y)); }
    void SetCell(CellIndex i, RawValue raw) { Store(CellBytes(), i, raw); }
    void SetCell(uint32_t x, uint32_t y, RawValue raw) { SetCell(Index(x, y), raw); }
    RawValue Flags(CellIndex i) const { return Load(FlagBytes(), i); }
    RawValue Flags(uint32_t x, uint32_t y) const { return Flags(Index(x, y)); }
    void SetFlags(CellIndex i, RawValue raw) { Store(FlagBytes(), i, raw); }
    void SetFlags(uint32_t x, uint32_t y, RawValue raw) { SetFlags(Index(x, y), raw); }
    float Value(uint32_t x, uint32_t y) const {
        float value = -1.0f;
        record->GetCellValue(Index(x, y), value);
        return value;
    }
    void SetValue(uint32_t x, uint32_t y, float value) {
        record->SetCellValue(Index(x, y), value, true);
    }
    // Every raw value and flag word, cell by cell.
    std::vector<RawValue> Cells() const {
        std::vector<RawValue> cells;
        for (int32_t i = 0; i < host.ncells; ++i)
            cells.push_back(Cell(CellIndex(i)));
        return cells;
    }
    std::vector<RawValue> AllFlags() const {
        std::vector<RawValue> flags;
        for (int32_t i = 0; i < host.ncells; ++i)
            flags.push_back(Flags(CellIndex(i)));
        return flags;
    }

    // True when no byte outside the cells and flag words has changed.
    bool GuardsIntact() const {
        return Intact(reinterpret_cast<const uint8_t*>(m_cells.data())) &&
               Intact(reinterpret_cast<const uint8_t*>(m_flags.data()));
    }

    HostMap host;
    CZRKData_Parameter* record = nullptr;

private:
    uint8_t* CellBytes() { return reinterpret_cast<uint8_t*>(m_cells.data()) + kGuardBytes; }
    const uint8_t* CellBytes() const {
        return reinterpret_cast<const uint8_t*>(m_cells.data()) + kGuardBytes;
    }
    uint8_t* FlagBytes() { return reinterpret_cast<uint8_t*>(m_flags.data()) + kGuardBytes; }
    const uint8_t* FlagBytes() const {
        return reinterpret_cast<const uint8_t*>(m_flags.data()) + kGuardBytes;
    }
    bool Intact(const uint8_t* buffer) const {
        const size_t total = m_cells.size() * 2;
        for (size_t i = 0; i < total; ++i) {
            const bool inMap = i >= kGuardBytes && i < kGuardBytes + m_mapBytes;
            if (!inMap && buffer[i] != kGuardByte)
                return false;
        }
        return true;
    }
    RawValue Load(const uint8_t* bytes, CellIndex i) const {
        RawValue raw = 0;
        for (int b = 0; b < host.bytespercell; ++b)
            raw = (raw << 8) | bytes[size_t(i) * host.bytespercell + b];
        return raw;
    }
    void Store(uint8_t* bytes, CellIndex i, RawValue raw) {
        for (int b = host.bytespercell - 1; b >= 0; --b, raw >>= 8)
            bytes[size_t(i) * host.bytespercell + b] = uint8_t(raw);
    }

    ParameterTable& m_table;
    int16_t m_pnumber;
    size_t m_mapBytes;
    std::vector<uint16_t> m_cells;
    std::vector<uint16_t> m_flags;
};

// What the host hears; the sheet never raises the FireUnused... events.
using EditEvents = RecordingDisplayEvents;

inline void PrintTo(const EditEvents::FormatAltered& f, std::ostream* os) {
    *os << "(" << f.type << ", " << f.insertline << ", " << f.deleteline << ", " << f.scaling
        << ")";
}

// A map of nx × ny cells (ny 0: one axis) bound to a painted sheet in a 272 × 200 area (4 whole
// columns and 9 whole rows show), with a window, the event sink and, on request, axis
// break-point tables. Cells and flags start at 0 on the scale 0..100.
class EditSheet {
public:
    static constexpr platform::Rect kArea{0, 0, 272, 200};
    using DialogScript = platform::ScriptedControlSite::DialogScript;

    EditSheet(int32_t nx, int32_t ny, uint16_t bytes = 2) : map(table, 0, nx, ny, bytes) {
        owner.site = &site;
        Rebind();
    }
    ~EditSheet() { ExpectGuards(); }

    // Binds the map (and the tables) again, as the control does at each layout, and paints.
    void Rebind() {
        BindMap(sheet, *map.record);
        BindAxisTables(sheet, rows ? rows->record : nullptr, columns ? columns->record : nullptr);
        sheet.SetOutInterface(&events);
        platform::RecordingDeviceContext dc;
        painted = sheet.Paint(dc, kArea);
    }

    // Break-point tables for the columns (slot 1) and, in a two-axis map, the rows (slot 2),
    // with the given raw values on the scale 0..65535 of two-byte cells, no decimals.
    void AddColumnTable(const std::vector<RawValue>& points) {
        columns.emplace(table, 1, int32_t(points.size()), 0, 2);
        SetUpTable(*columns, points);
    }
    void AddRowTable(const std::vector<RawValue>& points) {
        rows.emplace(table, 2, int32_t(points.size()), 0, 2);
        SetUpTable(*rows, points);
    }

    void Place(uint32_t x, uint32_t y) {
        view.cursorX = view.cursor2X = x;
        view.cursorY = view.cursor2Y = y;
        Select(x, y, x, y);
    }
    void Select(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2) {
        view.selX1 = x1;
        view.selY1 = y1;
        view.selX2 = x2;
        view.selY2 = y2;
    }

    // The handlers, as the control calls them; the guards are checked after each.
    bool Key(int32_t key, bool shift = false, bool ctrl = false) {
        return Checked(sheet.OnKeyDown(shift, ctrl, false, key));
    }
    bool KeyUp(int32_t key, bool shift = false, bool ctrl = false) {
        return Checked(sheet.OnKeyUp(shift, ctrl, false, key));
    }
    bool Char(char16_t c) { return Checked(sheet.OnChar(c)); }
    bool Command(int32_t id) { return Checked(sheet.OnCommand(id)); }
    bool Popup(int32_t id) { return Checked(sheet.OnPopupCommand(id)); }
    bool DoubleClick(platform::Point p) { return Checked(sheet.OnLButtonDblClk(p)); }
    bool BoxKey(int32_t key) { return Checked(sheet.EditBoxEnterOrEscape(key)); }
    bool BoxPage(int32_t key) { return Checked(sheet.EditBoxPageKey(key, false, false)); }

    // Types `text` as a user would: its first character opens the cell box, the rest is
    // typed into it, then `key` (Enter by default) ends the entry.
    bool TypeEntry(std::u16string_view text, int32_t key = platform::Key::Return) {
        Char(text.front());
        const platform::ScriptedControlSite::EditBox* box = CellBox();
        if (!box) {
            ADD_FAILURE() << "no cell box opened";
            return false;
        }
        site.TypeInEditBox(CZRKSpreadSheet::kCellEditBoxId, text);
        return BoxKey(key);
    }

    const platform::ScriptedControlSite::EditBox* CellBox() const {
        return site.FindEditBox(CZRKSpreadSheet::kCellEditBoxId);
    }
    const platform::ScriptedControlSite::EditBox* AxisBox() const {
        return site.FindEditBox(CZRKSpreadSheet::kAxisEditBoxId);
    }

    // The middle of the visible cell (x, y), of the heading of column x and of row y.
    platform::Point CellPoint(uint32_t x, uint32_t y) const {
        const auto& cells = sheet.Layout().cellAreaRect;
        const auto& m = sheet.Metrics();
        return {cells.left + int32_t(x - sheet.Scroll().firstVisibleColumn) * m.cellWidth +
                    m.cellWidth / 2,
                cells.top + int32_t(y - sheet.Scroll().firstVisibleRow) * m.cellHeight +
                    m.cellHeight / 2};
    }
    platform::Point ColumnHeadingPoint(uint32_t x) const {
        const auto& h = sheet.Layout().columnHeaderRect;
        return {CellPoint(x, sheet.Scroll().firstVisibleRow).x, (h.top + h.bottom) / 2};
    }
    platform::Point RowHeadingPoint(uint32_t y) const {
        const auto& h = sheet.Layout().rowHeaderRect;
        return {(h.left + h.right) / 2, CellPoint(sheet.Scroll().firstVisibleColumn, y).y};
    }

    void ExpectGuards() const {
        EXPECT_TRUE(map.GuardsIntact()) << "bytes beside the map's cells or flags changed";
        EXPECT_EQ(events.unused, 0) << "the sheet passes nothing on to the host";
        if (columns) {
            EXPECT_TRUE(columns->GuardsIntact()) << "bytes beside the column table changed";
        }
        if (rows) {
            EXPECT_TRUE(rows->GuardsIntact()) << "bytes beside the row table changed";
        }
    }

    ParameterTable table;
    GuardedParameter map;
    std::optional<GuardedParameter> columns;
    std::optional<GuardedParameter> rows;
    ViewState view;
    platform::ScriptedControlSite site;
    FakeSheetOwner owner;
    EditEvents events;
    CZRKSpreadSheet sheet{view, owner};
    bool painted = false;

private:
    bool Checked(bool result) const {
        ExpectGuards();
        return result;
    }
    void SetUpTable(GuardedParameter& t, const std::vector<RawValue>& points) {
        t.host.scalemax = 65535.0f;
        t.host.precision = 0;
        t.host.deprecision = 0;
        t.host.units = u"rpm";
        t.Describe();
        for (size_t k = 0; k < points.size(); ++k)
            t.SetCell(CellIndex(k), points[k]);
        Rebind();
    }
};

} // namespace zrk::test
