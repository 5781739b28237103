// RecordingWindowHandler: a WindowHandler that writes everything the window delivers into one
// log, in order, with the modifier state the site reports at each key down, so tests can
// compare whole sequences:
//
//   "down 39 shift", "char 97", "up 39", "left-down 10,20", "move 11,20", "timer 1",
//   "private", "scroll h 1 0", "edit 1 13", "activate", "destroy"
//
// Paints are counted, not logged. Hooks let a test act from inside a delivery.
#pragma once

#include "platform/control_site.h"
#include "platform/device_context.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::test {

class RecordingWindowHandler : public WindowHandler {
public:
    using Log = std::vector<std::string>;

    void OnPaint(DeviceContext& dc, const Rect& bounds) override {
        ++paints;
        lastBounds = bounds;
        if (onPaint)
            onPaint(dc, bounds);
    }
    void OnKeyDown(int32_t key) override {
        std::string entry = "down " + std::to_string(key);
        if (site && site->IsKeyDown(Key::Shift))
            entry += " shift";
        if (site && site->IsKeyDown(Key::Control))
            entry += " ctrl";
        if (site && site->IsKeyDown(Key::Menu))
            entry += " alt";
        log.push_back(entry);
    }
    void OnKeyUp(int32_t key) override { log.push_back("up " + std::to_string(key)); }
    void OnChar(char16_t c) override { log.push_back("char " + std::to_string(int(c))); }
    void OnMouse(MouseEvent event, Point at) override {
        static const char* const kNames[] = {"left-down", "left-up", "left-double",  "right-down",
                                             "right-up",  "move",    "nc-left-down", "nc-left-up"};
        log.push_back(std::string(kNames[int(event)]) + " " + std::to_string(at.x) + "," +
                      std::to_string(at.y));
        if (onMouse)
            onMouse(event, at);
    }
    void OnTimer(int32_t id) override {
        log.push_back("timer " + std::to_string(id));
        if (onTimer)
            onTimer(id);
    }
    void OnPrivateMessage() override { log.push_back("private"); }
    void OnScroll(ScrollBarKind kind, int32_t code, int32_t position) override {
        log.push_back(std::string("scroll ") + (kind == ScrollBarKind::Horizontal ? "h " : "v ") +
                      std::to_string(code) + " " + std::to_string(position));
        if (onScroll)
            onScroll(kind, code, position);
    }
    void OnEditBoxKey(int32_t editId, int32_t key) override {
        log.push_back("edit " + std::to_string(editId) + " " + std::to_string(key));
        if (onEditKey)
            onEditKey(editId, key);
    }
    void OnActivate() override { log.push_back("activate"); }
    void OnDestroy() override {
        log.push_back("destroy");
        if (onDestroy)
            onDestroy();
    }

    // The entries that start with `prefix`.
    Log Entries(const std::string& prefix) const {
        Log found;
        for (const auto& entry : log)
            if (entry.rfind(prefix, 0) == 0)
                found.push_back(entry);
        return found;
    }

    ControlSite* site = nullptr; // asked for the modifier state at each key down
    Log log;
    int paints = 0;
    Rect lastBounds;
    std::function<void(DeviceContext&, const Rect&)> onPaint;
    std::function<void(MouseEvent, Point)> onMouse;
    std::function<void(int32_t)> onTimer;
    std::function<void(ScrollBarKind, int32_t, int32_t)> onScroll;
    std::function<void(int32_t, int32_t)> onEditKey;
    std::function<void()> onDestroy;
};

} // namespace platform::test
