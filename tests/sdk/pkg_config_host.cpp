// A host built with nothing but `pkg-config --cflags --libs zrkaxmapeditor`: it creates the
// control through the registry, describes nothing, asks for its minimum size and for the
// embedding interface, and prints what it got. Exit status 0 when all of that worked.
#include "api/zrk_interfaces.h"
#include "api/zrk_sdk.h"

#include <cstdio>

int main() {
    platform::ComPtr<zrk::IZRKDisplayIN1> display;
    const platform::HRESULT hr =
        zrk::CreateInstance(zrk::kControlProgId, zrk::IID_IZRKDisplayIN1, display.PutVoid());
    if (platform::Failed(hr)) {
        std::printf("CreateInstance: %s %s\n", zrk::ResultName(hr), zrk::LastErrorDetail().c_str());
        return 1;
    }
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    display->GetMinimumDimensions(&x1, &y1, &x2, &y2);
    platform::ComPtr<zrk::IZRKControlWindow> window;
    const platform::HRESULT embedding =
        display->QueryInterface(zrk::IID_IZRKControlWindow, window.PutVoid());
    std::printf("minimum %d %d %d %d, embedding %s\n", x1, y1, x2, y2, zrk::ResultName(embedding));
    return x2 == 200 && y2 == 100 && embedding == platform::S_OK ? 0 : 1;
}
