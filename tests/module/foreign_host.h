// What a host written elsewhere has: the public header, the module file, dlopen. Shared by the
// module's and the SDK's tests and by the load benchmark.
//
//   zrk::test::ModuleLibrary module(ZRK_MODULE_PATH);          // dlopen, the four entry points
//   auto control = module.CreateControl<zrk::IZRKControlWindow>(zrk::IID_IZRKControlWindow);
//   zrk::test::ForeignMap map(16, 16);                          // host memory
//   map.Describe(*exchange);                                    // IZRKParameterExchange
#pragma once

#include "api/zrk_interfaces.h"

#include <dlfcn.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zrk::test {

// The module loaded with dlopen, and its four entry points.
class ModuleLibrary {
public:
    explicit ModuleLibrary(const std::string& path)
        : m_handle(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        if (m_handle == nullptr)
            throw std::runtime_error(::dlerror());
        getClassObject = Symbol<DllGetClassObjectFunction>("DllGetClassObject");
        canUnloadNow = Symbol<DllCanUnloadNowFunction>("DllCanUnloadNow");
        registerServer = Symbol<DllRegisterServerFunction>("DllRegisterServer");
        unregisterServer = Symbol<DllUnregisterServerFunction>("DllUnregisterServer");
    }
    // The module stays loaded: a test process may still hold its objects.
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    template <typename F> F Symbol(const char* name) const {
        return reinterpret_cast<F>(::dlsym(m_handle, name));
    }

    platform::ComPtr<platform::IClassFactory> Factory(const platform::CLSID& clsid) const {
        platform::ComPtr<platform::IClassFactory> factory;
        getClassObject(clsid, platform::IID_IClassFactory, factory.PutVoid());
        return factory;
    }

    // A new control through its class factory, as interface `I`; null when refused.
    template <typename I> platform::ComPtr<I> CreateControl(const platform::IID& iid) const {
        platform::ComPtr<I> object;
        if (auto factory = Factory(CLSID_ZRKAXMapEditor))
            factory->CreateInstance(nullptr, iid, object.PutVoid());
        return object;
    }

    DllGetClassObjectFunction getClassObject = nullptr;
    DllCanUnloadNowFunction canUnloadNow = nullptr;
    DllRegisterServerFunction registerServer = nullptr;
    DllUnregisterServerFunction unregisterServer = nullptr;

private:
    void* m_handle;
};

// A two-axis map of nx columns (speed) × ny rows (load) of 16-bit cells holding tenths of a
// newton metre, in memory the host owns, described in slot 0.
class ForeignMap {
public:
    ForeignMap(int32_t nx, int32_t ny)
        : ncells(nx * ny), m_cells(size_t(nx * ny)), m_flags(size_t(nx * ny)) {
        axisPoints[0] = ny;
        axisPoints[1] = nx;
        axisMax[0] = float(10 + 5 * (ny - 1));
        axisMax[1] = float(800 + 400 * (nx - 1));
        // Cells are stored most significant byte first.
        for (int32_t x = 0; x < nx; ++x)
            for (int32_t y = 0; y < ny; ++y) {
                const uint16_t raw = uint16_t(100 + 37 * x + 53 * y);
                auto* bytes = reinterpret_cast<uint8_t*>(&m_cells[size_t(x * ny + y)]);
                bytes[0] = uint8_t(raw >> 8);
                bytes[1] = uint8_t(raw);
            }
    }
    ForeignMap(const ForeignMap&) = delete;
    ForeignMap& operator=(const ForeignMap&) = delete;

    void Describe(IZRKParameterExchange& px, int16_t slot = 0) {
        px.SetMapPointers(slot, m_cells.data(), m_flags.data(), &lastupdate, &lastwrite, u"ECU");
        px.SetHeaderInfo(slot, u"MAP", u"Torque demand", u"Torque", u"Torque over speed and load",
                         &zero, &zero, &zero);
        px.SetAddressInfo(slot, &pagecode, &pagecode, &zero);
        px.SetDataInfo(slot, &ncells, &bytespercell, &naddrbytes, &zero, &isshadowed, &deformat,
                       &depriority, &precision, &detransfer);
        px.SetPreScaleInfo(slot, &zero, &zeroUnsigned, &zeroUnsigned);
        px.SetScaleInfo_General(slot, u"Nm", &precision);
        px.SetScaleInfo_Scaling(slot, &scaleMin, &scaleMax, &scaleRes, &scalePoints);
        px.SetScaleInfo_Display(slot, &scaleMin, &displayMax, &displayRes, &scalePoints);
        px.SetAxisInfo(slot, &ndimensions);
        for (int16_t axis = 0; axis < 2; ++axis) {
            px.SetAxisHeaderInfo(slot, axis, u"AXIS", kAxisTitles[axis], kAxisTitles[axis]);
            px.SetAxisScaleInfo_General(slot, axis, kAxisUnits[axis], &axisPrecision);
            px.SetAxisScaleInfo_Scaling(slot, axis, &axisMin[axis], &axisMax[axis], &axisRes[axis],
                                        &axisPoints[axis]);
            px.SetAxisScaleInfo_Display(slot, axis, &axisMin[axis], &axisMax[axis], &axisRes[axis],
                                        &axisPoints[axis]);
        }
    }

    uint16_t* Cells() { return m_cells.data(); }
    // The host's cell and flag words as they are now (two bytes a cell, most significant
    // first).
    const std::vector<uint16_t>& CellWords() const { return m_cells; }
    const std::vector<uint16_t>& FlagWords() const { return m_flags; }

private:
    static constexpr const char16_t* kAxisTitles[2] = {u"Load", u"Speed"};
    static constexpr const char16_t* kAxisUnits[2] = {u"%", u"rpm"};

    int32_t lastupdate = 0, lastwrite = 0, zero = 0, isshadowed = 1;
    uint32_t zeroUnsigned = 0;
    int16_t pagecode = 0, naddrbytes = 4, depriority = 0, detransfer = 0;
    int32_t ncells;
    uint16_t bytespercell = 2, deformat = 0, precision = 1, ndimensions = 3, axisPrecision = 0;
    float scaleMin = 0.0f, scaleMax = 6553.5f, scaleRes = 0.1f;
    float displayMax = 400.0f, displayRes = 50.0f;
    int32_t scalePoints = 65536;
    int32_t axisPoints[2] = {0, 0};
    float axisMin[2] = {10.0f, 800.0f};
    float axisMax[2] = {0.0f, 0.0f};
    float axisRes[2] = {5.0f, 400.0f};
    std::vector<uint16_t> m_cells;
    std::vector<uint16_t> m_flags;
};

} // namespace zrk::test
