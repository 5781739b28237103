// The slots a map is described in: their order and roles as the control binds them by
// position, and every cell pointer handed over lying wholly inside host memory.
#include "host/map_parameters.h"
#include "host/sample_calibration.h"

#include <gtest/gtest.h>

#include <map>

namespace zrkhost {
namespace {

using platform::HRESULT;

// Records what a control would be told, slot by slot.
class RecordingExchange final : public zrk::IZRKParameterExchange {
public:
    // The defaults mark fields that no call set: -1 for the sector code and address, 0xFFFF for
    // ndimensions. described becomes true only in SetMapPointers.
    struct Slot {
        const uint8_t* datamap = nullptr;
        const uint8_t* shadowmap = nullptr;
        std::u16string pclass, title, legend;
        int16_t sectorcode = -1;
        int32_t address = -1;
        int32_t ncells = 0;
        uint16_t bytes = 0;
        uint16_t ndimensions = 0xFFFF;
        std::u16string trimclass, trimtitle;
        std::map<int16_t, std::u16string> axisTitle, axisLegend;
        std::map<int16_t, int32_t> axisPoints;
        bool described = false;
    };
    // Slots are keyed by parameter number. Every setter that names a number creates its slot
    // through operator[], so the size counts every number any call used.
    std::map<int16_t, Slot> slots;

    // QueryInterface refuses every interface, and AddRef and Release always return 1, so the
    // test's own scope decides the object's lifetime.
    HRESULT QueryInterface(const platform::IID&, void**) override {
        return platform::E_NOINTERFACE;
    }
    platform::ULONG AddRef() override { return 1; }
    platform::ULONG Release() override { return 1; }

    // The pointers are kept as byte pointers so the bounds check can add byte counts to them.
    HRESULT SetMapPointers(int16_t p, uint16_t* datamap, uint16_t* shadowmap, const int32_t*,
                           const int32_t*, const char16_t*) override {
        slots[p].datamap = reinterpret_cast<const uint8_t*>(datamap);
        slots[p].shadowmap = reinterpret_cast<const uint8_t*>(shadowmap);
        slots[p].described = true;
        return 0;
    }
    HRESULT SetHeaderInfo(int16_t p, const char16_t* pclass, const char16_t* title,
                          const char16_t* legend, const char16_t*, const int32_t*, const int32_t*,
                          const int32_t*) override {
        slots[p].pclass = pclass;
        slots[p].title = title;
        slots[p].legend = legend;
        return 0;
    }
    HRESULT SetAddressInfo(int16_t p, const int16_t*, const int16_t* sectorcode,
                           const int32_t* address) override {
        // These setters read through the pointers they are given, so each call must pass values to
        // read.
        slots[p].sectorcode = *sectorcode;
        slots[p].address = *address;
        return 0;
    }
    HRESULT SetDataInfo(int16_t p, const int32_t* ncells, const uint16_t* bytes, const int16_t*,
                        const int32_t*, const int32_t*, const uint16_t*, const int16_t*,
                        const uint16_t*, const int16_t*) override {
        slots[p].ncells = *ncells;
        slots[p].bytes = *bytes;
        return 0;
    }
    // Setters whose values no test checks only return 0.
    HRESULT SetPreScaleInfo(int16_t, const int32_t*, const uint32_t*, const uint32_t*) override {
        return 0;
    }
    HRESULT SetScaleInfo_General(int16_t, const char16_t*, const uint16_t*) override { return 0; }
    HRESULT SetScaleInfo_Scaling(int16_t, const float*, const float*, const float*,
                                 const int32_t*) override {
        return 0;
    }
    HRESULT SetScaleInfo_Display(int16_t, const float*, const float*, const float*,
                                 const int32_t*) override {
        return 0;
    }
    HRESULT SetStringInfo(int16_t, const uint16_t*, const char16_t* const*, const uint32_t*,
                          const uint32_t*) override {
        return 0;
    }
    HRESULT SetStringColourInfo(int16_t, const int32_t*, const uint32_t*) override { return 0; }
    HRESULT SetTrimInfo(int16_t p, const float*, const float*, const char16_t* trimtitle,
                        const char16_t*, const char16_t*, const char16_t* trimclass) override {
        slots[p].trimtitle = trimtitle;
        slots[p].trimclass = trimclass;
        return 0;
    }
    HRESULT SetAxisInfo(int16_t p, const uint16_t* ndimensions) override {
        slots[p].ndimensions = *ndimensions;
        return 0;
    }
    HRESULT SetAxisHeaderInfo(int16_t p, int16_t a, const char16_t*, const char16_t* title,
                              const char16_t* legend) override {
        slots[p].axisTitle[a] = title;
        slots[p].axisLegend[a] = legend;
        return 0;
    }
    HRESULT SetAxisScaleInfo_General(int16_t, int16_t, const char16_t*, const uint16_t*) override {
        return 0;
    }
    HRESULT SetAxisScaleInfo_Scaling(int16_t p, int16_t a, const float*, const float*, const float*,
                                     const int32_t* points) override {
        slots[p].axisPoints[a] = *points;
        return 0;
    }
    HRESULT SetAxisScaleInfo_Display(int16_t, int16_t, const float*, const float*, const float*,
                                     const int32_t*) override {
        return 0;
    }
    HRESULT SetAxisStringInfo(int16_t, int16_t, const uint16_t*, const char16_t* const*,
                              const uint32_t*, const uint32_t*) override {
        return 0;
    }
    HRESULT SetAxisStringColourInfo(int16_t, int16_t, const int32_t*, const uint32_t*) override {
        return 0;
    }
};

// The calibration is declared before memory, so it is built first and memory's initializer can
// read its description. Moving memory above it would read a calibration not yet built. The
// constructor describes one map by index into the exchange.
struct Described {
    explicit Described(size_t map) : memory(calibration.description) {
        MapParameters parameters(calibration, memory, map);
        parameters.DescribeTo(exchange);
    }
    Calibration calibration = SampleCalibration();
    HostMemory memory;
    RecordingExchange exchange;
};

// The two-axis fuel map fills seven slots: 0 for the map, 1 and 2 for the sites, 3 and 4 for the
// live pair, 5 and 6 for the tables. ndimensions is 3 for the map, 2 for a table and 0 for a
// scalar.
TEST(MapParameters, DescribeATwoAxisMapInTheBindingOrder) {
    Described fuel(0);
    const auto& s = fuel.exchange.slots;
    ASSERT_EQ(s.size(), 7u);
    EXPECT_EQ(s.at(0).ndimensions, 3);
    EXPECT_EQ(s.at(0).ncells, 256);
    // The map's 256 cells, 16 by 16, start at offset 0x100 of the image.
    EXPECT_EQ(s.at(0).datamap, fuel.calibration.image.Data() + 0x100);
    EXPECT_EQ(s.at(0).axisTitle.at(0), u"Engine load") << "axis 0: the rows";
    EXPECT_EQ(s.at(0).axisTitle.at(1), u"Engine speed") << "axis 1: the columns";
    EXPECT_EQ(s.at(0).axisPoints.at(0), 16);
    EXPECT_EQ(s.at(0).trimtitle, u"Base injection time measured");
    // Sites: the vertical (rows') first.
    EXPECT_EQ(s.at(1).ndimensions, 0);
    EXPECT_EQ(s.at(1).title, u"Engine load");
    EXPECT_EQ(s.at(2).title, u"Engine speed");
    // The live pair: one memory and one address, so the control shows it once.
    EXPECT_EQ(s.at(3).ndimensions, 0);
    // Slots 3 and 4 share memory, address and sector code, which is why the control shows the live
    // pair once.
    EXPECT_EQ(s.at(3).datamap, s.at(4).datamap);
    EXPECT_EQ(s.at(3).address, s.at(4).address);
    EXPECT_EQ(s.at(3).sectorcode, s.at(4).sectorcode);
    EXPECT_EQ(s.at(3).title, u"Base injection time");
    EXPECT_EQ(s.at(4).title, s.at(0).trimtitle);
    EXPECT_EQ(s.at(4).bytes, s.at(0).bytes) << "a hit copies its raw value into a cell";
    // Tables: vertical, then horizontal, each one-dimensional with the map axis's legend.
    EXPECT_EQ(s.at(5).ndimensions, 2);
    EXPECT_EQ(s.at(5).legend, s.at(0).axisLegend.at(0));
    EXPECT_EQ(s.at(6).legend, s.at(0).axisLegend.at(1));
    // The horizontal table starts at the image's first byte.
    EXPECT_EQ(s.at(6).datamap, fuel.calibration.image.Data());
}

// The one-axis warm-up map, index 2, fills five slots: the map, one site, the live pair at slots 2
// and 3, and one table.
TEST(MapParameters, DescribeAOneAxisMapInTheBindingOrder) {
    Described warmUp(2);
    const auto& s = warmUp.exchange.slots;
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s.at(0).ndimensions, 2);
    EXPECT_EQ(s.at(0).ncells, 12);
    EXPECT_EQ(s.at(1).title, u"Coolant temperature");
    EXPECT_EQ(s.at(1).ndimensions, 0);
    EXPECT_EQ(s.at(2).datamap, s.at(3).datamap);
    EXPECT_EQ(s.at(4).ndimensions, 2);
    EXPECT_EQ(s.at(4).title, u"Coolant temperature");
}

// For each of maps 0 to 4, every slot must have received both pointers. Each non-scalar slot must
// span from datamap to datamap plus ncells times bytes wholly inside the image.
TEST(MapParameters, HandOverOnlyMemoryTheHostOwnsWhole) {
    for (size_t map = 0; map < 5; ++map) {
        Described described(map);
        const uint8_t* image = described.calibration.image.Data();
        const uint8_t* imageEnd = image + described.calibration.image.Size();
        for (const auto& [pnumber, slot] : described.exchange.slots) {
            // The count is widened to size_t before the multiply; the fuel map's 256 cells of 2
            // bytes each give 512.
            const size_t bytes = size_t(slot.ncells) * slot.bytes;
            ASSERT_TRUE(slot.described && slot.datamap && slot.shadowmap)
                << "map " << map << " slot " << pnumber;
            // A scalar slot points into HostMemory rather than the image, so the image bounds do
            // not apply to it.
            if (slot.ndimensions == 0)
                continue; // a scalar: one cell of HostMemory
            EXPECT_GE(slot.datamap, image) << "map " << map << " slot " << pnumber;
            EXPECT_LE(slot.datamap + bytes, imageEnd) << "map " << map << " slot " << pnumber;
        }
    }
}

} // namespace
} // namespace zrkhost
