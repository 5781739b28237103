// One map's control as the workbench holds it: the control created through the SDK, its map
// described slot by slot, the host's event sink, and the host's side of the mapping modes.
//
// Lifetime: the calibration and the host memory outlive the MapControl, and the MapControl
// outlives nothing of the control: its destructor clears the event sink, takes the control's
// window down (which commits an open in-place entry) and releases the control, so that no
// pointer into host memory survives it.
#pragma once

#include "calibration.h"
#include "control_source.h"
#include "host_event_sink.h"
#include "host_memory.h"
#include "map_parameters.h"
#include "mapping_commands.h"

#include "api/zrk_interfaces.h"

#include <memory>
#include <string>

namespace zrkhost {

class MapControl;

// What the workbench's panels learn from a control: every event, and every command sent to it.
class MapControlObserver {
public:
    virtual void OnControlEvent(MapControl& control, const ControlEvent& event) = 0;
    virtual void OnCommandSent(MapControl& control, const HostCommand& command, int16_t result) = 0;

protected:
    ~MapControlObserver() = default;
};

class MapControl final : private HostEventSink::Listener {
public:
    // Check Created() afterwards; Error() says why a control could not be made.
    MapControl(const ControlSource& source, Calibration& calibration, HostMemory& memory,
               size_t mapIndex, MapControlObserver* observer = nullptr);
    ~MapControl();
    MapControl(const MapControl&) = delete;
    MapControl& operator=(const MapControl&) = delete;

    bool Created() const { return m_window.Get() != nullptr; }
    const std::string& Error() const { return m_error; }
    size_t MapIndex() const { return m_mapIndex; }
    const MapDescription& Map() const;

    zrk::IZRKControlWindow& Window() { return *m_window.Get(); }
    zrk::IZRKDisplayIN1& Display() { return *m_display.Get(); }

    // ExecuteCommand; the result, and the command, reach the observer.
    int16_t Execute(const HostCommand& command);
    void Redisplay(bool always);
    std::u16string StateString();
    void ApplyStateString(const std::u16string& state);

    // The mapping mode the workbench started (1 to 4), or 0.
    int MappingMode() const { return m_mappingMode; }
    int16_t StartMapping(int mode);
    void StopMapping();
    int16_t Hit();

private:
    // The control takes up its description when it paints (and sets its graph's viewing limits
    // from the map at its first paint, over any a state string set before): one render at
    // creation, so that commands and state strings act on the described map at once.
    void Prime();
    void OnControlEvent(const ControlEvent& event) override;

    Calibration& m_calibration;
    size_t m_mapIndex;
    MapControlObserver* m_observer;
    MapParameters m_parameters;
    HostEventSink m_sink{*this};
    platform::ComPtr<zrk::IZRKParameterExchange> m_exchange;
    platform::ComPtr<zrk::IZRKDisplayIN1> m_display;
    platform::ComPtr<zrk::IZRKControlWindow> m_window;
    std::string m_error;
    int m_mappingMode = 0;
};

} // namespace zrkhost
