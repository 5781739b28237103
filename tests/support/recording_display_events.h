// RecordingDisplayEvents: a host's IZRKDisplayOUT1 for tests, recording the events that carry
// map changes and the keys passed on with their arguments, and counting the others.
#pragma once

#include "api/zrk_interfaces.h"

#include <vector>

namespace zrk::test {

// Every event returns 0. Each of the four map events appends its arguments, in order of arrival,
// to its own vector. Each FireUnused... event raises `unused`, and the two key events also record
// their arguments in unusedKeys.
struct RecordingDisplayEvents : IZRKDisplayOUT1 {
    struct CellAltered {
        int32_t pnumber, cellhigh, celllow;
        // The defaulted equality lets a test compare a whole recorded list against the expected
        // entries with EXPECT_EQ.
        bool operator==(const CellAltered&) const = default;
    };
    struct IndexAltered {
        int32_t pnumber, cell;
        bool operator==(const IndexAltered&) const = default;
    };
    struct FormatAltered {
        int16_t type;
        int32_t insertline, deleteline;
        float scaling;
        bool operator==(const FormatAltered&) const = default;
    };
    // A key passed on: FireUnusedKeyDown (down) or FireUnusedKeyUp.
    struct UnusedKey {
        bool down;
        int32_t shift, ctrl, alt, value;
        bool operator==(const UnusedKey&) const = default;
    };

    // QueryInterface returns 0 without writing its out pointer, and AddRef and Release always
    // return 1, so no reference is counted and nothing frees an instance.
    HRESULT QueryInterface(platform::REFIID, void**) override { return 0; }
    platform::ULONG AddRef() override { return 1; }
    platform::ULONG Release() override { return 1; }
    HRESULT FireUnusedLeftButtonDown(int32_t, int32_t, int32_t) override { return Unused(); }
    HRESULT FireUnusedLeftButtonUp(int32_t, int32_t, int32_t) override { return Unused(); }
    HRESULT FireUnusedRightButtonDown(int32_t, int32_t, int32_t) override { return Unused(); }
    HRESULT FireUnusedRightButtonUp(int32_t, int32_t, int32_t) override { return Unused(); }
    HRESULT FireUnusedChar(int32_t, int32_t, int32_t, int32_t) override { return Unused(); }
    // A key is both stored in unusedKeys and counted through Unused, so None also sees key events.
    HRESULT FireUnusedKeyDown(int32_t shift, int32_t ctrl, int32_t alt, int32_t value) override {
        unusedKeys.push_back({true, shift, ctrl, alt, value});
        return Unused();
    }
    HRESULT FireUnusedKeyUp(int32_t shift, int32_t ctrl, int32_t alt, int32_t value) override {
        unusedKeys.push_back({false, shift, ctrl, alt, value});
        return Unused();
    }
    // Each call is kept, so repeated notifications with the same argument appear as repeated
    // entries.
    HRESULT FireDataChanged(int32_t changed) override {
        dataChanged.push_back(changed);
        return 0;
    }
    HRESULT FireCellAltered(int32_t pnumber, int32_t cellhigh, int32_t celllow) override {
        cellsAltered.push_back({pnumber, cellhigh, celllow});
        return 0;
    }
    HRESULT FireIndexAltered(int32_t pnumber, int32_t cell) override {
        indexesAltered.push_back({pnumber, cell});
        return 0;
    }
    HRESULT FireFormatAltered(int16_t type, int32_t insertline, int32_t deleteline,
                              float scaling) override {
        formatsAltered.push_back({type, insertline, deleteline, scaling});
        return 0;
    }

    // True when nothing at all was raised.
    bool None() const {
        return dataChanged.empty() && cellsAltered.empty() && indexesAltered.empty() &&
               formatsAltered.empty() && unused == 0;
    }
    // Assigning a fresh instance empties every vector and zeroes the count in one step.
    void Clear() { *this = RecordingDisplayEvents(); }

    std::vector<int32_t> dataChanged; // the `changed` argument of each FireDataChanged
    std::vector<CellAltered> cellsAltered;
    std::vector<IndexAltered> indexesAltered;
    std::vector<FormatAltered> formatsAltered;
    std::vector<UnusedKey> unusedKeys;
    int unused = 0; // the FireUnused... events: mouse, characters and keys passed on

private:
    // Shared by every FireUnused... override, so `unused` counts mouse, character and key events
    // together.
    HRESULT Unused() {
        ++unused;
        return 0;
    }
};

} // namespace zrk::test
