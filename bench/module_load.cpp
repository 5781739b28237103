// The host's first picture, as one whole process: a headless host starts its QGuiApplication
// (offscreen), loads the module with dlopen, asks its class factory for a control, describes a
// 16 × 16 map in its own memory and has the control render itself at 1280 × 800 into that
// memory. Time the process from outside (e.g. /usr/bin/time, or several runs for a median).
//
//   zrk_module_load [MODULE] [--times]
//
// --times prints the steps' own durations (steady clock, milliseconds) to stderr. The exit
// status is 0 only when the picture was rendered.
#include "tests/module/foreign_host.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

int main(int argc, char** argv) {
    const auto start = Clock::now();
    const char* modulePath = ZRK_MODULE_PATH;
    bool times = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--times") == 0)
            times = true;
        else
            modulePath = argv[i];
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int appArgc = 1;
    char name[] = "zrk_module_load";
    char* appArgv[] = {name, nullptr};
    QGuiApplication app(appArgc, appArgv);
    const auto appReady = Clock::now();

    const zrk::test::ModuleLibrary module(modulePath);
    const auto loaded = Clock::now();
    auto exchange =
        module.CreateControl<zrk::IZRKParameterExchange>(zrk::IID_IZRKParameterExchange);
    platform::ComPtr<zrk::IZRKControlWindow> window;
    if (!exchange ||
        exchange->QueryInterface(zrk::IID_IZRKControlWindow, window.PutVoid()) != platform::S_OK)
        return 1;
    zrk::test::ForeignMap map(16, 16);
    map.Describe(*exchange.Get());
    const auto described = Clock::now();

    constexpr int32_t kWidth = 1280, kHeight = 800;
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    const platform::HRESULT hr = window->RenderToImage(pixels.data(), kWidth, kHeight, kWidth * 4);
    const auto rendered = Clock::now();
    if (hr != platform::S_OK || pixels[size_t(kWidth) * kHeight / 2] >> 24 != 0xFFu)
        return 1;
    if (times)
        std::fprintf(stderr,
                     "application %.1f ms, dlopen %.1f ms, control and map %.1f ms, first render "
                     "%.1f ms, total %.1f ms\n",
                     Milliseconds(start, appReady), Milliseconds(appReady, loaded),
                     Milliseconds(loaded, described), Milliseconds(described, rendered),
                     Milliseconds(start, rendered));
    // The control and its fonts go while the application is there.
    window.Reset();
    exchange.Reset();
    return 0;
}
