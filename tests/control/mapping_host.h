// MappingHost: a ControlHost set up the way a host maps an engine: a map in slot 0, the site
// parameters after it (two-axis map: vertical site in slot 1, horizontal in slot 2; one-axis
// map: the site in slot 1), then the live-value pair, and an events interface that logs every
// event in order. The sites read back exactly the value set (2-byte cells on 0..65535), the live
// values are 2-byte cells, the map's cells 1 byte.
//
//   MappingHost host(/*nx*/ 14, /*ny*/ 10);
//   host.SetColumnRange(500, 7000);
//   host.Command(u"start mapping", u"3");          // mode 4
//   host.MoveTo(3000, 0);                          // Redisplay(0)
//   host.site.PumpPostedMessages(*host.control);   // the host's message loop
#pragma once

#include "control_host.h"

#include "api/zrk_interfaces.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace zrk::test {

struct EventRecord {
    std::string name;
    std::vector<int32_t> args;
    bool operator==(const EventRecord&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const EventRecord& e) {
    os << e.name << "(";
    for (size_t i = 0; i < e.args.size(); ++i)
        os << (i ? ", " : "") << e.args[i];
    return os << ")";
}

// An EventSink that also keeps every event, with its arguments, in the order raised. A test may
// set `onCellAltered` to call back into the control from inside the event, as hosts may.
class EventLog : public EventSink {
public:
    platform::HRESULT FireUnusedKeyDown(int32_t s, int32_t c, int32_t a, int32_t v) override {
        log.push_back({"KeyDown", {s, c, a, v}});
        return EventSink::FireUnusedKeyDown(s, c, a, v);
    }
    platform::HRESULT FireUnusedKeyUp(int32_t s, int32_t c, int32_t a, int32_t v) override {
        log.push_back({"KeyUp", {s, c, a, v}});
        return EventSink::FireUnusedKeyUp(s, c, a, v);
    }
    platform::HRESULT FireDataChanged(int32_t changed) override {
        log.push_back({"DataChanged", {changed}});
        return EventSink::FireDataChanged(changed);
    }
    platform::HRESULT FireCellAltered(int32_t p, int32_t high, int32_t low) override {
        log.push_back({"CellAltered", {p, high, low}});
        if (onCellAltered)
            onCellAltered(p, low);
        return EventSink::FireCellAltered(p, high, low);
    }
    // A mark the test puts between host calls, to show which call an event came from.
    void Mark(std::string what) { log.push_back({std::move(what), {}}); }

    std::vector<EventRecord> log;
    std::function<void(int32_t pnumber, int32_t cell)> onCellAltered;
};

inline EventRecord CellAltered(int32_t pnumber, int32_t cell) {
    return {"CellAltered", {pnumber, 0, cell}};
}

class MappingHost : public ControlHost {
public:
    // ny 0: a one-axis map of nx cells. Paints once, as a host's window does, so that the
    // parameters are bound.
    MappingHost(int32_t nx, int32_t ny, bool withLiveValues = true) : map(DescribeMap(nx, ny)) {
        const bool twoAxes = ny != 0;
        int16_t slot = 1;
        if (twoAxes)
            verticalSite = &AddSite(slot++);
        horizontalSite = &AddSite(slot++);
        if (withLiveValues) {
            live = &AddScalar(slot++);
            live2 = &AddScalar(slot++);
        }
        display->SetOutInterface(&events);
        Paint({0, 0, 800, 400});
    }
    ~MappingHost() { display->SetOutInterface(nullptr); } // the log goes before the control

    // The display range of the columns (axis 1 of a two-axis map, axis 0 of a one-axis map) and
    // of the rows.
    void SetColumnRange(float minimum, float maximum) {
        const int axis = map.ndimensions == 3 ? 1 : 0;
        map.axisScaleMin[axis] = minimum;
        map.axisScaleMax[axis] = maximum;
    }
    void SetRowRange(float minimum, float maximum) {
        map.axisScaleMin[0] = minimum;
        map.axisScaleMax[0] = maximum;
    }

    // The host's operating point: its site values, then Redisplay(0).
    void MoveTo(float horizontal, float vertical = 0.0f) {
        SetSite(*horizontalSite, horizontal);
        if (verticalSite)
            SetSite(*verticalSite, vertical);
        display->Redisplay(0);
    }
    // The raw count nearest to `value` on the site's scale 0..scalemax (0..65535 unless the
    // test changes it).
    static void SetSite(HostMap& site, double value) {
        site.SetCell(0, RawValue(std::llround(value * 65535.0 / site.scalemax)));
    }

    int16_t Command(const char16_t* command, const char16_t* parameters = u"") {
        int16_t result = -1;
        display->ExecuteCommand(command, parameters, &result);
        return result;
    }
    int Pump() { return site.PumpPostedMessages(*control.Get()); }

    GridCell Cursor() { return {View().cursorX, View().cursorY}; }
    RawValue Flags(uint32_t x, uint32_t y) const { return map.Flags(map.Index(x, y)); }
    RawValue Cell(uint32_t x, uint32_t y) const { return map.Cell(map.Index(x, y)); }
    int32_t Index(uint32_t x, uint32_t y) const { return int32_t(map.Index(x, y)); }

    HostMap& map;
    HostMap* verticalSite = nullptr;
    HostMap* horizontalSite = nullptr;
    HostMap* live = nullptr;
    HostMap* live2 = nullptr;
    EventLog events;

private:
    // A scalar whose value is its raw count: 2-byte cells scaled 0..65535.
    HostMap& AddSite(int16_t slot) {
        HostMap& site = AddScalar(slot);
        site.scalemax = 65535.0f;
        return site;
    }
};

} // namespace zrk::test
