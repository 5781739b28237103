// GuardedHostMap: a HostMap whose cells and flag words the control reaches in buffers with guard
// bytes before and after them, described through anything with the host description operations
// (a ParameterTable, or a control's IZRKParameterExchange). A write that strays outside the map
// changes a guard byte.
//
//   zrk::test::GuardedHostMap map(8, 6, 2);
//   map.host.scalemax = 6553.5f;             // the description lives in `host`
//   map.DescribeThrough(*exchange.Get());    // every host operation, then the guarded buffers
//   map.SetCell(2, 3, 425);
//   ... edit through the control ...
//   EXPECT_TRUE(map.GuardsIntact());
#pragma once

#include "tests/model/host_map_fixture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zrk::test {

class GuardedHostMap {
public:
    static constexpr size_t kGuardBytes = 64;
    static constexpr uint8_t kGuardByte = 0xA5;

    // nx columns by ny rows (ny 0: a one-axis map of nx cells); cells and flags start at 0.
    GuardedHostMap(int32_t nx, int32_t ny, uint16_t bytes)
        : host(nx, ny, bytes), m_mapBytes(size_t(host.ncells) * bytes),
          m_cells(2 * kGuardBytes + m_mapBytes, kGuardByte),
          m_flags(2 * kGuardBytes + m_mapBytes, kGuardByte) {
        std::fill_n(m_cells.begin() + kGuardBytes, m_mapBytes, 0);
        std::fill_n(m_flags.begin() + kGuardBytes, m_mapBytes, 0);
    }
    GuardedHostMap(const GuardedHostMap&) = delete;
    GuardedHostMap& operator=(const GuardedHostMap&) = delete;

    // Every host description operation for slot `pnumber`, the map pointers naming the guarded
    // buffers.
    template <typename Exchange> void DescribeThrough(Exchange& exchange, int16_t pnumber = 0) {
        host.DescribeThrough(exchange, pnumber);
        exchange.SetMapPointers(pnumber, Words(m_cells), Words(m_flags), &host.lastupdate,
                                &host.lastwrite, host.device.c_str());
    }

    CellIndex Index(uint32_t x, uint32_t y) const { return host.Index(x, y); }
    RawValue Cell(uint32_t x, uint32_t y) const { return Load(m_cells, Index(x, y)); }
    void SetCell(uint32_t x, uint32_t y, RawValue raw) { Store(m_cells, Index(x, y), raw); }
    RawValue Flags(uint32_t x, uint32_t y) const { return Load(m_flags, Index(x, y)); }
    void SetFlags(uint32_t x, uint32_t y, RawValue raw) { Store(m_flags, Index(x, y), raw); }

    // The whole buffers, guards included: a comparison of two of these sees every byte.
    const std::vector<uint8_t>& CellBuffer() const { return m_cells; }
    const std::vector<uint8_t>& FlagBuffer() const { return m_flags; }

    // True when no byte outside the cells and flag words has changed.
    bool GuardsIntact() const { return Intact(m_cells) && Intact(m_flags); }

    HostMap host;

private:
    // The map's first word: the buffers are 2-byte aligned vectors of bytes, and the guards an
    // even number of bytes.
    uint16_t* Words(std::vector<uint8_t>& buffer) {
        static_assert(kGuardBytes % 2 == 0);
        return reinterpret_cast<uint16_t*>(buffer.data() + kGuardBytes);
    }
    RawValue Load(const std::vector<uint8_t>& buffer, CellIndex i) const {
        const uint8_t* cell = buffer.data() + kGuardBytes + size_t(i) * host.bytespercell;
        RawValue raw = 0;
        for (int b = 0; b < host.bytespercell; ++b)
            raw = raw << 8 | cell[b];
        return raw;
    }
    void Store(std::vector<uint8_t>& buffer, CellIndex i, RawValue raw) {
        uint8_t* cell = buffer.data() + kGuardBytes + size_t(i) * host.bytespercell;
        for (int b = host.bytespercell - 1; b >= 0; --b, raw >>= 8)
            cell[b] = uint8_t(raw);
    }
    bool Intact(const std::vector<uint8_t>& buffer) const {
        for (size_t i = 0; i < buffer.size(); ++i) {
            const bool inMap = i >= kGuardBytes && i < kGuardBytes + m_mapBytes;
            if (!inMap && buffer[i] != kGuardByte)
                return false;
        }
        return true;
    }

    size_t m_mapBytes;
    std::vector<uint8_t> m_cells;
    std::vector<uint8_t> m_flags;
};

} // namespace zrk::test
