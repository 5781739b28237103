// The host's IZRKDisplayOUT1: what one control tells the workbench. Every event becomes a
// ControlEvent handed to a listener, on the user-interface thread and inside the control's
// call, so the listener may call back into the control (a real host answers the mapping keys
// that way).
//
// The control holds the sink without a reference: the sink must outlive the control's use of
// it (the map tab clears it with SetOutInterface(nullptr) before it goes).
#pragma once

#include "api/zrk_interfaces.h"

#include <cstdint>
#include <string>

namespace zrkhost {

struct ControlEvent {
    enum class Kind {
        LeftButtonDown,
        LeftButtonUp,
        RightButtonDown,
        RightButtonUp,
        Char,
        KeyDown,
        KeyUp,
        DataChanged,
        CellAltered,
        IndexAltered,
        FormatAltered,
    };
    Kind kind = Kind::DataChanged;
    // The event's arguments in order: (shift, ctrl, alt, key) for the key events, (pnumber,
    // cellhigh, celllow) for CellAltered, (type, insertline, deleteline) and `scaling` for
    // FormatAltered, and so on.
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    int32_t d = 0;
    float scaling = 0.0f;

    // The event as the event log shows it, e.g. "FireCellAltered(pnumber -1, cellhigh 0,
    // celllow 37)".
    std::string Text() const;
    // True for the events that follow a change of cell values or break-points.
    bool MayChangeImage() const;
};

class HostEventSink final : public zrk::IZRKDisplayOUT1 {
public:
    class Listener {
    public:
        virtual void OnControlEvent(const ControlEvent& event) = 0;

    protected:
        ~Listener() = default;
    };

    explicit HostEventSink(Listener& listener) : m_listener(listener) {}
    HostEventSink(const HostEventSink&) = delete;
    HostEventSink& operator=(const HostEventSink&) = delete;

    // IUnknown: the sink lives as long as its owner, not by reference counts.
    platform::HRESULT QueryInterface(const platform::IID& iid, void** object) override;
    platform::ULONG AddRef() override { return 1; }
    platform::ULONG Release() override { return 1; }

    platform::HRESULT FireUnusedLeftButtonDown(int32_t a, int32_t b, int32_t c) override;
    platform::HRESULT FireUnusedLeftButtonUp(int32_t a, int32_t b, int32_t c) override;
    platform::HRESULT FireUnusedRightButtonDown(int32_t a, int32_t b, int32_t c) override;
    platform::HRESULT FireUnusedRightButtonUp(int32_t a, int32_t b, int32_t c) override;
    platform::HRESULT FireUnusedChar(int32_t shift, int32_t ctrl, int32_t alt,
                                     int32_t value) override;
    platform::HRESULT FireUnusedKeyDown(int32_t shift, int32_t ctrl, int32_t alt,
                                        int32_t value) override;
    platform::HRESULT FireUnusedKeyUp(int32_t shift, int32_t ctrl, int32_t alt,
                                      int32_t value) override;
    platform::HRESULT FireDataChanged(int32_t changed) override;
    platform::HRESULT FireCellAltered(int32_t pnumber, int32_t cellhigh, int32_t celllow) override;
    platform::HRESULT FireIndexAltered(int32_t pnumber, int32_t cell) override;
    platform::HRESULT FireFormatAltered(int16_t type, int32_t insertline, int32_t deleteline,
                                        float scaling) override;

private:
    platform::HRESULT Raise(ControlEvent::Kind kind, int32_t a, int32_t b = 0, int32_t c = 0,
                            int32_t d = 0, float scaling = 0.0f);

    Listener& m_listener;
};

} // namespace zrkhost
