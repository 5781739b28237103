// RecordingDisplayEvents: a host's IZRKDisplayOUT1 for tests, recording the events that carry
// map changes and ignoring the rest.
#pragma once

#include "control/zrk_interfaces.h"

#include <vector>

namespace zrk::test {

struct RecordingDisplayEvents : IZRKDisplayOUT1 {
    HRESULT QueryInterface(platform::REFIID, void**) override { return 0; }
    platform::ULONG AddRef() override { return 1; }
    platform::ULONG Release() override { return 1; }
    HRESULT FireUnusedLeftButtonDown(int32_t, int32_t, int32_t) override { return 0; }
    HRESULT FireUnusedLeftButtonUp(int32_t, int32_t, int32_t) override { return 0; }
    HRESULT FireUnusedRightButtonDown(int32_t, int32_t, int32_t) override { return 0; }
    HRESULT FireUnusedRightButtonUp(int32_t, int32_t, int32_t) override { return 0; }
    HRESULT FireUnusedChar(int32_t, int32_t, int32_t, int32_t) override { return 0; }
    HRESULT FireUnusedKeyDown(int32_t, int32_t, int32_t, int32_t) override { return 0; }
    HRESULT FireUnusedKeyUp(int32_t, int32_t, int32_t, int32_t) override { return 0; }
    HRESULT FireDataChanged(int32_t changed) override {
        dataChanged.push_back(changed);
        return 0;
    }
    HRESULT FireCellAltered(int32_t, int32_t, int32_t) override { return 0; }
    HRESULT FireIndexAltered(int32_t, int32_t) override { return 0; }
    HRESULT FireFormatAltered(int16_t, int32_t, int32_t, float) override { return 0; }

    std::vector<int32_t> dataChanged; // the `changed` argument of each FireDataChanged
};

} // namespace zrk::test
