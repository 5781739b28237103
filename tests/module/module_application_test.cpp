// The embedding calls that need Qt, in a host that has not (yet) made the Qt application they
// need: each answers E_UNEXPECTED and does nothing; the calls that need no Qt answer as ever.
#include "tests/module/foreign_host.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::HRESULT;

// Slots 1, 5, 6 and 7 of IZRKControlWindow: with `painting`, only RenderToImage works.
void ExpectQtCalls(zrk::IZRKControlWindow& window, bool painting) {
    std::vector<uint32_t> pixels(16 * 16, 0x12345678u);
    const HRESULT render = painting ? platform::S_OK : platform::E_UNEXPECTED;
    EXPECT_EQ(window.CreateControlWindow(nullptr, 0, 0, 100, 100), platform::E_UNEXPECTED);
    EXPECT_EQ(window.RenderToImage(pixels.data(), 16, 16, 16 * 4), render);
    EXPECT_EQ(window.AboutBox(), platform::E_UNEXPECTED);
    EXPECT_EQ(window.ShowProperties(), platform::E_UNEXPECTED);
}

TEST(ModuleWithoutQtApplication, WindowPaintingAndDialogsAnswerUnexpected) {
    const zrk::test::ModuleLibrary module(ZRK_MODULE_PATH);
    auto window = module.CreateControl<zrk::IZRKControlWindow>(zrk::IID_IZRKControlWindow);
    ASSERT_TRUE(window);
    int argc = 1;
    char name[] = "host";
    char* argv[] = {name, nullptr};

    {
        SCOPED_TRACE("no application");
        ExpectQtCalls(*window.Get(), false);
        void* widget = reinterpret_cast<void*>(1);
        EXPECT_EQ(window->GetControlWidget(&widget), platform::S_OK);
        EXPECT_EQ(widget, nullptr);
        EXPECT_EQ(window->SetControlBounds(0, 0, 10, 10), platform::S_OK);
        EXPECT_EQ(window->DestroyControlWindow(), platform::S_OK);
    }
    {
        SCOPED_TRACE("a core application");
        QCoreApplication app(argc, argv);
        ExpectQtCalls(*window.Get(), false);
    }
    {
        SCOPED_TRACE("a GUI application without widgets: painting only");
        QGuiApplication app(argc, argv);
        ExpectQtCalls(*window.Get(), true);
        window.Reset(); // the control's fonts go while their application is there
    }
    EXPECT_EQ(module.canUnloadNow(), platform::S_OK);
}

} // namespace
