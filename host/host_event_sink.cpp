/*
 * Turns every IZRKDisplayOUT1 call the control makes into a ControlEvent, which Raise passes
 * straight to the listener. ControlEvent::Text formats an event for the log, and MayChangeImage
 * picks out the events that may follow a change of cells or break-points. QueryInterface answers
 * only for IZRKDisplayOUT1 and IUnknown.
 */
#include "host_event_sink.h"

#include <cstdio>

namespace zrkhost {

using platform::HRESULT;
using Kind = ControlEvent::Kind;

std::string ControlEvent::Text() const {
    char text[160];
    switch (kind) {
    case Kind::LeftButtonDown:
    case Kind::LeftButtonUp:
    case Kind::RightButtonDown:
    case Kind::RightButtonUp: {
        // Indexed by int(kind): the four button kinds are Kind's first four enumerators, 0 to 3,
        // in this order, so reordering Kind would mismatch these names.
        static const char* const kNames[] = {"FireUnusedLeftButtonDown", "FireUnusedLeftButtonUp",
                                             "FireUnusedRightButtonDown",
                                             "FireUnusedRightButtonUp"};
        std::snprintf(text, sizeof text, "%s(%d, %d, %d)", kNames[int(kind)], a, b, c);
        break;
    }
    case Kind::Char:
    case Kind::KeyDown:
    case Kind::KeyUp: {
        const char* name = kind == Kind::Char      ? "FireUnusedChar"
                           : kind == Kind::KeyDown ? "FireUnusedKeyDown"
                                                   : "FireUnusedKeyUp";
        std::snprintf(text, sizeof text, "%s(shift %d, ctrl %d, alt %d, value %d)", name, a, b, c,
                      d);
        break;
    }
    case Kind::DataChanged:
        std::snprintf(text, sizeof text, "FireDataChanged(changed %d)", a);
        break;
    case Kind::CellAltered:
        std::snprintf(text, sizeof text, "FireCellAltered(pnumber %d, cellhigh %d, celllow %d)", a,
                      b, c);
        break;
    case Kind::IndexAltered:
        std::snprintf(text, sizeof text, "FireIndexAltered(pnumber %d, cell %d)", a, b);
        break;
    case Kind::FormatAltered:
        std::snprintf(text, sizeof text,
                      "FireFormatAltered(type %d, insertline %d, deleteline %d, scaling %g)", a, b,
                      c, double(scaling));
        break;
    }
    // Every Kind has a case, so text is always filled before it is copied; snprintf truncates a
    // line longer than the buffer.
    return text;
}

bool ControlEvent::MayChangeImage() const {
    // FireCellAltered with pnumber 0 reports a cell written while mapping (a nudge answered in
    // mode 1, a visited cell of mode 4); with -1 the cursor only followed the operating point.
    switch (kind) {
    case Kind::DataChanged:
    case Kind::IndexAltered:
    case Kind::FormatAltered:
        return true;
    case Kind::CellAltered:
        // Here a is pnumber: FireCellAltered(0, 0, 37) counts, FireCellAltered(-1, 0, 37) does
        // not, and any other pnumber of 0 or more also counts.
        return a >= 0;
    // Button and key events never change the image.
    default:
        return false;
    }
}

// A null out pointer is rejected before anything is written. An unknown iid sets *object to null
// and returns E_NOINTERFACE. No AddRef is made, since the counts are fixed at 1.
HRESULT HostEventSink::QueryInterface(const platform::IID& iid, void** object) {
    if (!object)
        return platform::E_POINTER;
    const bool known = iid == zrk::IID_IZRKDisplayOUT1 || iid == platform::IID_IUnknown;
    *object = known ? static_cast<zrk::IZRKDisplayOUT1*>(this) : nullptr;
    return known ? platform::S_OK : platform::E_NOINTERFACE;
}

// The listener runs synchronously inside the control's call; nothing it does is passed back, so
// the control always sees S_OK.
HRESULT HostEventSink::Raise(Kind kind, int32_t a, int32_t b, int32_t c, int32_t d, float scaling) {
    m_listener.OnControlEvent(ControlEvent{kind, a, b, c, d, scaling});
    return platform::S_OK;
}

HRESULT HostEventSink::FireUnusedLeftButtonDown(int32_t a, int32_t b, int32_t c) {
    return Raise(Kind::LeftButtonDown, a, b, c);
}
HRESULT HostEventSink::FireUnusedLeftButtonUp(int32_t a, int32_t b, int32_t c) {
    return Raise(Kind::LeftButtonUp, a, b, c);
}
HRESULT HostEventSink::FireUnusedRightButtonDown(int32_t a, int32_t b, int32_t c) {
    return Raise(Kind::RightButtonDown, a, b, c);
}
HRESULT HostEventSink::FireUnusedRightButtonUp(int32_t a, int32_t b, int32_t c) {
    return Raise(Kind::RightButtonUp, a, b, c);
}
HRESULT HostEventSink::FireUnusedChar(int32_t shift, int32_t ctrl, int32_t alt, int32_t value) {
    return Raise(Kind::Char, shift, ctrl, alt, value);
}
HRESULT HostEventSink::FireUnusedKeyDown(int32_t shift, int32_t ctrl, int32_t alt, int32_t value) {
    return Raise(Kind::KeyDown, shift, ctrl, alt, value);
}
HRESULT HostEventSink::FireUnusedKeyUp(int32_t shift, int32_t ctrl, int32_t alt, int32_t value) {
    return Raise(Kind::KeyUp, shift, ctrl, alt, value);
}
HRESULT HostEventSink::FireDataChanged(int32_t changed) {
    return Raise(Kind::DataChanged, changed);
}
HRESULT HostEventSink::FireCellAltered(int32_t pnumber, int32_t cellhigh, int32_t celllow) {
    return Raise(Kind::CellAltered, pnumber, cellhigh, celllow);
}
HRESULT HostEventSink::FireIndexAltered(int32_t pnumber, int32_t cell) {
    return Raise(Kind::IndexAltered, pnumber, cell);
}
HRESULT HostEventSink::FireFormatAltered(int16_t type, int32_t insertline, int32_t deleteline,
                                         float scaling) {
    // type is widened from int16_t into the int32_t field a; d stays 0 and scaling carries the
    // format's scale.
    return Raise(Kind::FormatAltered, type, insertline, deleteline, 0, scaling);
}

} // namespace zrkhost
