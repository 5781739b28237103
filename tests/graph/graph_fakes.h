// What the graph talks to besides the host's map, for tests of its mouse, keys and drags:
//
//   GuardedMap guarded(rig);            // the map's cells and flags moved between guard bytes
//   RecordingEvents events;             // the host's event interface
//   SheetLink sheet(rig);               // a real spreadsheet behind the graph's sheet link
//   rig.graph.SetHostEvents(&events);
//   rig.graph.SetSheetLink(&sheet);
//   ... drag ...
//   EXPECT_TRUE(guarded.GuardsIntact());
#pragma once

#include "api/zrk_interfaces.h"
#include "graph/graph_sheet_link.h"
#include "graph_rig.h"
#include "tests/sheet/sheet_test_support.h"
#include "tests/support/recording_display_events.h"

#include <cstdint>
#include <vector>

namespace zrk::test {

// The host's outgoing interface, recording what it receives.
using RecordingEvents = RecordingDisplayEvents;

// The graph's sheet link served by a real spreadsheet bound to the rig's map and view state,
// so that the undo record a drag asks for is the sheet's own and Undo writes it back.
class SheetLink : public GraphSheetLink {
public:
    explicit SheetLink(GraphRig& rig) : sheet(rig.view, owner) { BindMap(sheet, *rig.map); }
    void ShowCurrentCell() override { ++shown; }
    void SaveUndo() override {
        ++undoSaves;
        sheet.SaveUndo();
    }

    FakeSheetOwner owner;
    CZRKSpreadSheet sheet;
    int shown = 0;
    int undoSaves = 0;
};

// The rig's cells and flag words copied into buffers with guard bytes before and after, and the
// map record pointed at them: a write outside the map changes a guard byte. Read the cells
// through Cell() (the rig's HostMap keeps its own, no longer used, copy).
class GuardedMap {
public:
    static constexpr size_t kGuardBytes = 64;
    static constexpr uint8_t kGuard = 0xA5;

    explicit GuardedMap(GraphRig& rig)
        : m_rig(rig), m_bytes(size_t(rig.host.ncells) * rig.host.bytespercell),
          m_cells(Words(), Pattern()), m_flags(Words(), Pattern()) {
        for (int32_t i = 0; i < rig.host.ncells; ++i) {
            SetRaw(m_cells, CellIndex(i), rig.host.Cell(CellIndex(i)));
            SetRaw(m_flags, CellIndex(i), rig.host.Flags(CellIndex(i)));
        }
        rig.table.SetMapPointers(0, m_cells.data() + kGuardBytes / 2,
                                 m_flags.data() + kGuardBytes / 2, &rig.host.lastupdate,
                                 &rig.host.lastwrite, rig.host.device.c_str());
        rig.Bind();
    }
    GuardedMap(const GuardedMap&) = delete;
    GuardedMap& operator=(const GuardedMap&) = delete;

    RawValue Cell(CellIndex index) const { return Raw(m_cells, index); }
    RawValue Flags(CellIndex index) const { return Raw(m_flags, index); }
    // Every cell's raw value, in index order.
    std::vector<RawValue> Cells() const {
        std::vector<RawValue> cells;
        for (int32_t i = 0; i < m_rig.host.ncells; ++i)
            cells.push_back(Cell(CellIndex(i)));
        return cells;
    }

    bool GuardsIntact() const { return Intact(m_cells) && Intact(m_flags); }

private:
    size_t Words() const { return (kGuardBytes * 2 + m_bytes + 1) / 2; }
    static uint16_t Pattern() { return uint16_t(kGuard << 8 | kGuard); }
    static const uint8_t* Bytes(const std::vector<uint16_t>& words) {
        return reinterpret_cast<const uint8_t*>(words.data());
    }
    RawValue Raw(const std::vector<uint16_t>& words, CellIndex index) const {
        const uint8_t* cell = Bytes(words) + kGuardBytes + size_t(index) * m_rig.host.bytespercell;
        RawValue raw = 0;
        for (int i = 0; i < m_rig.host.bytespercell; ++i)
            raw = raw << 8 | cell[i];
        return raw;
    }
    void SetRaw(std::vector<uint16_t>& words, CellIndex index, RawValue raw) {
        auto* cell = reinterpret_cast<uint8_t*>(words.data()) + kGuardBytes +
                     size_t(index) * m_rig.host.bytespercell;
        for (int i = m_rig.host.bytespercell - 1; i >= 0; --i, raw >>= 8)
            cell[i] = uint8_t(raw);
    }
    bool Intact(const std::vector<uint16_t>& words) const {
        const uint8_t* bytes = Bytes(words);
        const size_t total = words.size() * 2;
        for (size_t i = 0; i < total; ++i) {
            const bool inMap = i >= kGuardBytes && i < kGuardBytes + m_bytes;
            if (!inMap && bytes[i] != kGuard)
                return false;
        }
        return true;
    }

    GraphRig& m_rig;
    size_t m_bytes;
    std::vector<uint16_t> m_cells;
    std::vector<uint16_t> m_flags;
};

} // namespace zrk::test
