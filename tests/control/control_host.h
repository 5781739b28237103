// ControlHost: a test host holding one control the way a real host does: created through
// CZRKAXMapEditorCtrl::Create, described through IZRKParameterExchange, driven through
// IZRKDisplayIN1, its window services played by a ScriptedControlSite.
//
//   zrk::test::ControlHost host;
//   host.DescribeMap(16, 12);                 // slot 0: 16 columns × 12 rows
//   host.AddScalar(1);                        // slot 1: a scalar (a site parameter)
//   auto dc = host.Paint({0, 0, 800, 400});   // LayoutAndDraw into a recording surface
//
// The host's memory (the HostMap objects) is declared before the control so that it outlives
// it, as a host's must.
#pragma once

#include "tests/model/host_map_fixture.h"

#include "api/com.h"
#include "api/zrk_interfaces.h"
#include "control/zrk_axmapeditor_ctrl.h"
#include "platform/headless/recording_device_context.h"
#include "platform/headless/scripted_control_site.h"

#include <memory>
#include <string>
#include <vector>

namespace zrk::test {

// A host's event sink that counts what it receives.
class EventSink : public IZRKDisplayOUT1 {
public:
    platform::HRESULT QueryInterface(const platform::IID&, void** object) override {
        *object = nullptr;
        return platform::E_NOINTERFACE;
    }
    platform::ULONG AddRef() override { return 1; }
    platform::ULONG Release() override { return 1; }
    platform::HRESULT FireUnusedLeftButtonDown(int32_t, int32_t, int32_t) override {
        return Count();
    }
    platform::HRESULT FireUnusedLeftButtonUp(int32_t, int32_t, int32_t) override { return Count(); }
    platform::HRESULT FireUnusedRightButtonDown(int32_t, int32_t, int32_t) override {
        return Count();
    }
    platform::HRESULT FireUnusedRightButtonUp(int32_t, int32_t, int32_t) override {
        return Count();
    }
    platform::HRESULT FireUnusedChar(int32_t, int32_t, int32_t, int32_t) override {
        return Count();
    }
    platform::HRESULT FireUnusedKeyDown(int32_t, int32_t, int32_t, int32_t) override {
        return Count();
    }
    platform::HRESULT FireUnusedKeyUp(int32_t, int32_t, int32_t, int32_t) override {
        return Count();
    }
    platform::HRESULT FireDataChanged(int32_t) override {
        ++dataChanged;
        return Count();
    }
    platform::HRESULT FireCellAltered(int32_t, int32_t, int32_t) override { return Count(); }
    platform::HRESULT FireIndexAltered(int32_t, int32_t) override { return Count(); }
    platform::HRESULT FireFormatAltered(int16_t, int32_t, int32_t, float) override {
        return Count();
    }

    int events = 0;
    int dataChanged = 0;

private:
    platform::HRESULT Count() {
        ++events;
        return platform::S_OK;
    }
};

class ControlHost {
public:
    ControlHost() {
        control = CZRKAXMapEditorCtrl::Create();
        control->QueryInterface(IID_IZRKParameterExchange, exchange.PutVoid());
        control->QueryInterface(IID_IZRKDisplayIN1, display.PutVoid());
        control->AttachSite(&site);
    }
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    // A map of nx columns × ny rows (ny 0: a one-axis map of nx cells) described in slot 0,
    // with 1-byte cells on the scale 0..255.
    HostMap& DescribeMap(int32_t nx, int32_t ny) {
        HostMap& map = Hold(nx, ny, 1);
        map.scalemax = 255.0f;
        map.displaymax = 255.0f;
        map.displayres = 51.0f;
        map.precision = 0;
        map.deprecision = 0;
        map.DescribeThrough(*exchange.Get(), 0);
        return map;
    }
    // A scalar parameter (a site or a live value) in `slot`.
    HostMap& AddScalar(int16_t slot) {
        HostMap& scalar = Hold(1, 0, 2);
        scalar.ndimensions = 0;
        scalar.DescribeThrough(*exchange.Get(), slot);
        return scalar;
    }
    // A one-dimensional break-point table of `points` entries in `slot`, with that legend.
    HostMap& AddTable(int16_t slot, int32_t points, std::u16string legend) {
        HostMap& table = Hold(points, 0, 2);
        table.legend = std::move(legend);
        table.scalemax = 6553.5f;
        table.DescribeThrough(*exchange.Get(), slot);
        return table;
    }
    // A record holding texts only: it has no dimension count.
    void AddRecordWithoutDimensions(int16_t slot) {
        exchange->SetHeaderInfo(slot, u"", u"Loose", u"Loose", u"", nullptr, nullptr, nullptr);
    }

    platform::RecordingDeviceContext Paint(const platform::Rect& area) {
        platform::RecordingDeviceContext dc(area.GetSize());
        control->LayoutAndDraw(dc, area);
        return dc;
    }

    CZRKData_Parameter* Slot(int32_t pnumber) { return control->Table().slot(pnumber); }
    ViewState& View() { return control->View(); }

    std::vector<std::unique_ptr<HostMap>> parameters;
    platform::ScriptedControlSite site;
    platform::ComPtr<CZRKAXMapEditorCtrl> control;
    platform::ComPtr<IZRKParameterExchange> exchange;
    platform::ComPtr<IZRKDisplayIN1> display;

private:
    HostMap& Hold(int32_t nx, int32_t ny, uint16_t bytes) {
        parameters.push_back(std::make_unique<HostMap>(nx, ny, bytes));
        return *parameters.back();
    }
};

} // namespace zrk::test
