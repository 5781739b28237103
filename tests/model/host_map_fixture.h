// HostMap: a calibration map held the way a host holds it, in memory the test owns, and
// described to a ParameterTable through the host description operations.
//
//   zrk::test::HostMap host(/*nx*/ 12, /*ny*/ 16, /*bytes*/ 2);
//   host.scalemax = 6553.5f;                 // any value may change before or after Describe
//   zrk::ParameterTable table;
//   zrk::CZRKData_Parameter& map = host.Describe(table);
//   host.SetCell(host.Index(3, 5), 0x1234); // host memory, bypassing the codec
//   float value = 0;
//   map.GetCellValue(host.Index(3, 5), value);
//
// Every value the host passes lives in a public member; the record keeps pointers to them, so
// a change made after Describe shows at the record's next read, as with a real host. The
// object must stay where it was constructed (no copy or move) while the table uses it.
// Defaults: unsigned cells, not pre-scaled, scale 0..100 with 2 decimals, units "Nm",
// deformat 0 and deprecision 2, no string list (SetStrings adds one).
#pragma once

#include "model/parameter_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zrk::test {

class HostMap {
public:
    struct StringEntry {
        std::u16string text;
        uint64_t mask = 0;
        uint64_t compare = 0;
        uint32_t colour = 0;
    };

    // nx columns (axis 1) by ny rows (axis 0); ny == 0 describes a one-dimensional map of nx
    // cells (ndimensions 2).
    HostMap(int32_t nx, int32_t ny, uint16_t bytes)
        : ncells(ny == 0 ? nx : nx * ny), bytespercell(bytes),
          ndimensions(ny == 0 ? uint16_t(2) : uint16_t(3)) {
        axisPoints[0] = ny == 0 ? nx : ny;
        axisPoints[1] = nx;
        axisScaleMax[0] = float(axisPoints[0] - 1);
        axisScaleMax[1] = float(nx - 1);
        const size_t words = (size_t(ncells) * bytes + 1) / 2;
        m_cells.assign(words, 0);
        m_flags.assign(words, 0);
    }
    HostMap(const HostMap&) = delete;
    HostMap& operator=(const HostMap&) = delete;

    // --- The values behind the host's pointers --------------------------------------------
    std::u16string device = u"ECU";
    int32_t lastupdate = 0;
    int32_t lastwrite = 0;
    std::u16string pclass = u"MAP";
    std::u16string title = u"Torque demand";
    std::u16string legend = u"Demand";
    std::u16string description = u"Torque demand over load and speed";
    int32_t altcolour = 0;
    int32_t usealtcolour = 0;
    int32_t dummyvariable = 0;
    int16_t pagecode = 0;
    int16_t sectorcode = 0;
    int32_t address = 0x4000;
    int32_t ncells;
    uint16_t bytespercell;
    int16_t naddrbytes = 4;
    int32_t psigned = 0;
    int32_t isshadowed = 1;
    uint16_t deformat = 0;
    int16_t depriority = 0;
    uint16_t deprecision = 2;
    int16_t detransfer = 0;
    int32_t prescale = 0;
    uint32_t prescalemin = 0;
    uint32_t prescalemax = 0;
    std::u16string units = u"Nm";
    uint16_t precision = 2;
    float scalemin = 0.0f;
    float scalemax = 100.0f;
    float scaleres = 0.1f;
    int32_t scalepoints = 256;
    float displaymin = 0.0f;
    float displaymax = 100.0f;
    float displayres = 0.1f;
    int32_t displaypoints = 256;
    float trimmin = 0.0f;
    float trimmax = 0.0f;
    std::u16string trimtitle = u"Torque";
    std::u16string trimlegend = u"Trim";
    std::u16string trimunits = u"Nm";
    std::u16string trimclass = u"LOG";
    uint16_t ndimensions;
    int32_t usecolours = 0;

    // Per axis: entry 0 is axis 0 (rows, y), entry 1 is axis 1 (columns, x).
    int32_t axisPoints[2] = {0, 0};
    float axisScaleMin[2] = {0.0f, 0.0f};
    float axisScaleMax[2] = {0.0f, 0.0f};
    float axisScaleRes[2] = {1.0f, 1.0f};
    uint16_t axisPrecision[2] = {0, 0};
    std::u16string axisTitle[2] = {u"Load", u"Speed"};
    std::u16string axisClass[2] = {u"AXIS", u"AXIS"};
    std::u16string axisUnits[2] = {u"%", u"rpm"};

    // Replaces the string list (texts, masks, compare values and colours). Call Describe (or
    // DescribeStrings) afterwards: the host lists move when they change.
    void SetStrings(std::vector<StringEntry> entries) {
        m_strings = std::move(entries);
        m_stringPointers.clear();
        m_masks.clear();
        m_compares.clear();
        m_colours.clear();
        for (const auto& entry : m_strings) {
            m_stringPointers.push_back(entry.text.c_str());
            m_masks.push_back(uint32_t(entry.mask));
            m_masks.push_back(uint32_t(entry.mask >> 32));
            m_compares.push_back(uint32_t(entry.compare));
            m_compares.push_back(uint32_t(entry.compare >> 32));
            m_colours.push_back(entry.colour);
        }
        m_nstrings = uint16_t(m_strings.size());
    }

    // Describes the whole map in slot `pnumber` through every host operation; returns the
    // slot's record.
    CZRKData_Parameter& Describe(ParameterTable& table, int16_t pnumber = 0) {
        DescribeThrough(table, pnumber);
        return *table.slot(pnumber);
    }

    // The same calls made on anything with the host description operations: a ParameterTable
    // or a control's IZRKParameterExchange.
    template <typename Exchange> void DescribeThrough(Exchange& table, int16_t pnumber = 0) {
        table.SetMapPointers(pnumber, m_cells.data(), m_flags.data(), &lastupdate, &lastwrite,
                             device.c_str());
        table.SetHeaderInfo(pnumber, pclass.c_str(), title.c_str(), legend.c_str(),
                            description.c_str(), &altcolour, &usealtcolour, &dummyvariable);
        table.SetAddressInfo(pnumber, &pagecode, &sectorcode, &address);
        table.SetDataInfo(pnumber, &ncells, &bytespercell, &naddrbytes, &psigned, &isshadowed,
                          &deformat, &depriority, &deprecision, &detransfer);
        table.SetPreScaleInfo(pnumber, &prescale, &prescalemin, &prescalemax);
        table.SetScaleInfo_General(pnumber, units.c_str(), &precision);
        table.SetScaleInfo_Scaling(pnumber, &scalemin, &scalemax, &scaleres, &scalepoints);
        table.SetScaleInfo_Display(pnumber, &displaymin, &displaymax, &displayres, &displaypoints);
        table.SetTrimInfo(pnumber, &trimmin, &trimmax, trimtitle.c_str(), trimlegend.c_str(),
                          trimunits.c_str(), trimclass.c_str());
        table.SetAxisInfo(pnumber, &ndimensions);
        for (int16_t axis = 0; axis < int16_t(ndimensions - 1); ++axis) {
            table.SetAxisHeaderInfo(pnumber, axis, axisClass[axis].c_str(), axisTitle[axis].c_str(),
                                    axisTitle[axis].c_str());
            table.SetAxisScaleInfo_General(pnumber, axis, axisUnits[axis].c_str(),
                                           &axisPrecision[axis]);
            table.SetAxisScaleInfo_Scaling(pnumber, axis, &axisScaleMin[axis], &axisScaleMax[axis],
                                           &axisScaleRes[axis], &axisPoints[axis]);
            table.SetAxisScaleInfo_Display(pnumber, axis, &axisScaleMin[axis], &axisScaleMax[axis],
                                           &axisScaleRes[axis], &axisPoints[axis]);
        }
        DescribeStrings(table, pnumber);
    }

    template <typename Exchange> void DescribeStrings(Exchange& table, int16_t pnumber = 0) {
        if (m_strings.empty())
            return;
        table.SetStringInfo(pnumber, &m_nstrings, m_stringPointers.data(), m_masks.data(),
                            m_compares.data());
        table.SetStringColourInfo(pnumber, &usecolours, m_colours.data());
    }

    // --- Host memory, read and written directly (most significant byte first) -----------
    CellIndex Index(uint32_t x, uint32_t y) const {
        return ndimensions == 3 ? x * uint32_t(axisPoints[0]) + y : x;
    }
    RawValue Cell(CellIndex index) const { return Load(m_cells, index); }
    void SetCell(CellIndex index, RawValue raw) { Store(m_cells, index, raw); }
    RawValue Flags(CellIndex index) const { return Load(m_flags, index); }
    void SetFlags(CellIndex index, RawValue flags) { Store(m_flags, index, flags); }
    const uint8_t* CellBytes() const { return reinterpret_cast<const uint8_t*>(m_cells.data()); }
    uint16_t* datamap() { return m_cells.data(); }
    uint16_t* shadowmap() { return m_flags.data(); }

private:
    RawValue Load(const std::vector<uint16_t>& words, CellIndex index) const {
        const auto* bytes =
            reinterpret_cast<const uint8_t*>(words.data()) + size_t(index) * bytespercell;
        RawValue raw = 0;
        for (int i = 0; i < bytespercell; ++i)
            raw = (raw << 8) | bytes[i];
        return raw;
    }
    void Store(std::vector<uint16_t>& words, CellIndex index, RawValue raw) {
        auto* bytes = reinterpret_cast<uint8_t*>(words.data()) + size_t(index) * bytespercell;
        for (int i = bytespercell - 1; i >= 0; --i, raw >>= 8)
            bytes[i] = uint8_t(raw);
    }

    std::vector<uint16_t> m_cells;
    std::vector<uint16_t> m_flags;
    std::vector<StringEntry> m_strings;
    std::vector<const char16_t*> m_stringPointers;
    std::vector<uint32_t> m_masks;
    std::vector<uint32_t> m_compares;
    std::vector<uint32_t> m_colours;
    uint16_t m_nstrings = 0;
};

} // namespace zrk::test
