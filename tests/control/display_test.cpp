// IZRKDisplayIN1 as a host calls it, and the rule that events reach only the events interface
// the host set last.
#include "control_host.h"

#include "platform/text_convert.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace zrk::test {
namespace {

using platform::BSTR;
using platform::S_OK;

TEST(DisplayIn, RedisplayRepaintsOnlyWhenAskedAlwaysOutsideMapping) {
    ControlHost host;
    EXPECT_EQ(host.display->Redisplay(0), S_OK);
    EXPECT_EQ(host.site.Invalidations(), 0);
    EXPECT_EQ(host.display->Redisplay(1), S_OK);
    EXPECT_EQ(host.display->Redisplay(-7), S_OK);
    EXPECT_EQ(host.site.Invalidations(), 2);
}

// The window's destroy message is the last the site sends: the control must not reach the
// destroyed window's services afterwards, whatever the host does next.
TEST(DisplayIn, TheWindowsDestroyDetachesItsSite) {
    ControlHost host;
    host.control->OnDestroy();
    EXPECT_EQ(host.control->Site(), nullptr);
    EXPECT_EQ(host.display->Redisplay(1), S_OK);
    EXPECT_EQ(host.display->SetFocusState(1), S_OK);
    EXPECT_EQ(host.site.Invalidations(), 0);
    EXPECT_EQ(host.site.FocusTaken(), 0);
}

TEST(DisplayIn, SupportCodesAreZero) {
    ControlHost host;
    int32_t code = 99;
    EXPECT_EQ(host.display->GetZRKInterfaceSupportCode(&code), S_OK);
    EXPECT_EQ(code, 0);
    code = 99;
    EXPECT_EQ(host.display->GetDataFormatSupportCode(&code), S_OK);
    EXPECT_EQ(code, 0);
}

// The host's old string is freed and replaced; AddressSanitizer reports a leak or a double
// free if either side gets it wrong.
TEST(DisplayIn, GetDescriptionReplacesTheHostsStringWithAnEmptyOne) {
    ControlHost host;
    BSTR text = platform::SysAllocString(u"left over from the host");
    EXPECT_EQ(host.display->GetDescription(&text), S_OK);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(platform::SysStringLen(text), 0u);
    EXPECT_EQ(host.display->GetDescription(&text), S_OK); // frees the empty one again
    platform::SysFreeString(text);

    BSTR none = nullptr;
    EXPECT_EQ(host.display->GetDescription(&none), S_OK);
    EXPECT_EQ(platform::SysStringLen(none), 0u);
    platform::SysFreeString(none);
}

TEST(DisplayIn, GetStateStringReplacesTheHostsStringLengthIncluded) {
    ControlHost host;
    BSTR text = platform::SysAllocString(u"x");
    EXPECT_EQ(host.display->GetStateString(&text), S_OK);
    const std::u16string expected = host.control->StateText();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(std::u16string(text, platform::SysStringLen(text)), expected);
    // The byte-length prefix counts the characters, without the terminating NUL.
    uint32_t bytes = 0;
    std::memcpy(&bytes, reinterpret_cast<const char*>(text) - 4, 4);
    EXPECT_EQ(bytes, expected.size() * 2);
    EXPECT_EQ(host.display->GetStateString(&text), S_OK);
    platform::SysFreeString(text);
}

TEST(DisplayIn, SetStateStringAppliesTheTextAndRepaints) {
    ControlHost host;
    EXPECT_EQ(host.display->SetStateString(u"md:3;bm:1;"), S_OK);
    EXPECT_EQ(host.View().layoutPosition, 3);
    EXPECT_EQ(host.View().bigMap, 1);
    EXPECT_EQ(host.control->StateText(), u"md:3;bm:1;");
    EXPECT_EQ(host.site.Invalidations(), 1);
    EXPECT_EQ(host.display->SetStateString(nullptr), S_OK); // an empty text changes nothing
    EXPECT_EQ(host.View().layoutPosition, 3);
}

TEST(DisplayIn, SetFocusStateTakesTheFocusWhateverItsArgument) {
    ControlHost host;
    EXPECT_EQ(host.display->SetFocusState(0), S_OK);
    EXPECT_EQ(host.display->SetFocusState(1), S_OK);
    EXPECT_EQ(host.site.FocusTaken(), 2);
}

TEST(DisplayIn, SetLanguageFolderDoesNothing) {
    ControlHost host;
    EXPECT_EQ(host.display->SetLanguageFolder(u"/usr/share/locale"), S_OK);
    EXPECT_EQ(host.display->SetLanguageFolder(nullptr), S_OK);
    EXPECT_EQ(host.site.Invalidations(), 0);
}

TEST(DisplayIn, ExecuteCommandWritesZeroForATextThatIsNoCommand) {
    ControlHost host;
    for (const char16_t* command : {u"Quickhelp", u"no such command", u"", u"set ss mode "}) {
        int16_t result = 77;
        EXPECT_EQ(host.display->ExecuteCommand(command, u"1", &result), S_OK);
        EXPECT_EQ(result, 0) << platform::Narrow(command);
    }
    int16_t result = 77;
    EXPECT_EQ(host.display->ExecuteCommand(nullptr, nullptr, &result), S_OK);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(host.control->SsMode(), 0);
}

TEST(DisplayIn, MinimumDimensions) {
    ControlHost host;
    int32_t x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    EXPECT_EQ(host.display->GetMinimumDimensions(&x1, &y1, &x2, &y2), S_OK);
    EXPECT_EQ((std::array{x1, y1, x2, y2}), (std::array{0, 0, 200, 100}));
}

TEST(DisplayIn, OptimalDimensionsFollowTheDesktop) {
    ControlHost host;
    int32_t x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    host.site.SetDesktopRect({0, 0, 1920, 1080});
    EXPECT_EQ(host.display->GetOptimalDimensions(&x1, &y1, &x2, &y2), S_OK);
    EXPECT_EQ((std::array{x1, y1, x2, y2}), (std::array{0, 70, 1920, 980}));
    // Width and height are right − left and bottom − top, wherever the desktop lies.
    host.site.SetDesktopRect({-1280, 100, 1280, 1540});
    host.display->GetOptimalDimensions(&x1, &y1, &x2, &y2);
    EXPECT_EQ((std::array{x1, y1, x2, y2}), (std::array{0, 70, 2560, 1340}));
    // Without a window, the stated default desktop of 1920 × 1080.
    host.control->AttachSite(nullptr);
    host.display->GetOptimalDimensions(&x1, &y1, &x2, &y2);
    EXPECT_EQ((std::array{x1, y1, x2, y2}), (std::array{0, 70, 1920, 980}));
}

TEST(DisplayIn, NullOutPointersAreRefusedAndNothingIsWritten) {
    ControlHost host;
    int32_t x = 5;
    EXPECT_EQ(host.display->GetZRKInterfaceSupportCode(nullptr), platform::E_POINTER);
    EXPECT_EQ(host.display->GetDataFormatSupportCode(nullptr), platform::E_POINTER);
    EXPECT_EQ(host.display->GetDescription(nullptr), platform::E_POINTER);
    EXPECT_EQ(host.display->GetStateString(nullptr), platform::E_POINTER);
    EXPECT_EQ(host.display->ExecuteCommand(u"x", u"", nullptr), platform::E_POINTER);
    EXPECT_EQ(host.display->GetMinimumDimensions(&x, &x, nullptr, &x), platform::E_POINTER);
    EXPECT_EQ(host.display->GetOptimalDimensions(&x, nullptr, &x, &x), platform::E_POINTER);
    EXPECT_EQ(x, 5);
}

// --- Events -----------------------------------------------------------------------------------

// A value drag in the graph raises FireDataChanged through the graph's events interface.
class EventsFixture : public testing::Test {
protected:
    void SetUp() override {
        map = &host.DescribeMap(8, 0);
        host.Paint({0, 0, 800, 400});
    }
    // Drags the current cell's value to the middle of the plot; true when a cell changed.
    bool DragValue() {
        CZRKActiveGraph& graph = host.control->Graph();
        const platform::Rect plot = graph.PlotRect();
        const auto before = map->Cell(0);
        graph.BeginDrag(GraphDrag::Left);
        graph.UpdateHoverValues(plot.left + 1, plot.top + (plot.Height() * (++drags % 4 + 1)) / 6);
        graph.EndDrags();
        return map->Cell(0) != before;
    }

    ControlHost host;
    HostMap* map = nullptr;
    int drags = 0;
};

TEST_F(EventsFixture, WithoutAnEventsInterfaceEditingWorksSilently) {
    EXPECT_TRUE(DragValue());
}

TEST_F(EventsFixture, AnEventReachesTheInterfaceSetBeforeIt) {
    EventSink sink;
    host.display->SetOutInterface(&sink);
    EXPECT_EQ(host.control->OutInterface(), &sink);
    ASSERT_TRUE(DragValue());
    EXPECT_EQ(sink.dataChanged, 1);
}

// The host may destroy a replaced sink at once: without a paint in between, the next event
// goes to the new one, and none goes anywhere once the host cleared it.
TEST_F(EventsFixture, NoEventReachesAReplacedOrClearedInterface) {
    EventSink first;
    EventSink second;
    host.display->SetOutInterface(&first);
    host.Paint({0, 0, 800, 400});
    host.display->SetOutInterface(&second);
    ASSERT_TRUE(DragValue());
    EXPECT_EQ(first.events, 0);
    EXPECT_EQ(second.dataChanged, 1);

    host.display->SetOutInterface(nullptr);
    ASSERT_TRUE(DragValue());
    host.Paint({0, 0, 800, 400});
    ASSERT_TRUE(DragValue());
    EXPECT_EQ(first.events, 0);
    EXPECT_EQ(second.events, 1);
}

} // namespace
} // namespace zrk::test
