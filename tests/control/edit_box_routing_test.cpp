// The in-place edit boxes through the control's window: the keys a box hands back, a press
// elsewhere, a press on the frame, and the window's destroy. What the user typed is applied
// exactly once or, with Escape or a frame press, not at all.
#include "input_host.h"

#include <gtest/gtest.h>

namespace zrk::test {
namespace {

namespace Key = platform::Key;
using platform::MouseEvent;

constexpr int32_t kCellBox = CZRKSpreadSheet::kCellEditBoxId;

class EditBoxRouting : public ::testing::Test {
protected:
    EditBoxRouting() {
        host.Place(2, 3);
        host.Select(2, 3, 2, 3);
    }

    // Types '5' on the cursor cell (the box opens with it) and completes the text to "55".
    void OpenWith55() {
        host.Type(u'5');
        ASSERT_TRUE(host.site.HasEditBox(kCellBox));
        host.site.TypeInEditBox(kCellBox, u"55");
    }
    RawValue CursorCell() const { return host.map.Cell(host.map.Index(2, 3)); }

    InputHost host{6, 5};
};

TEST_F(EditBoxRouting, EnterAndTheLossOfFocusCommitOnceEscapeCancels) {
    OpenWith55();
    host.Window().OnEditBoxKey(kCellBox, Key::Return);
    EXPECT_EQ(CursorCell(), 55u);
    EXPECT_FALSE(host.site.HasEditBox(kCellBox));
    EXPECT_EQ(host.events.dataChanged.size(), 1u);
    // A second Enter (a late loss of focus) finds no box and changes nothing.
    host.Window().OnEditBoxKey(kCellBox, Key::Return);
    EXPECT_EQ(host.events.dataChanged.size(), 1u);

    host.Type(u'7');
    host.Window().OnEditBoxKey(kCellBox, Key::Escape);
    EXPECT_EQ(CursorCell(), 55u);
    EXPECT_FALSE(host.site.HasEditBox(kCellBox));
    EXPECT_EQ(host.events.dataChanged.size(), 1u);
}

TEST_F(EditBoxRouting, AnArrowCommitsAndThenMovesTheCursor) {
    OpenWith55();
    host.Window().OnEditBoxKey(kCellBox, Key::Right);
    EXPECT_EQ(CursorCell(), 55u);
    EXPECT_EQ(CursorAt(host.View()), (GridCell{3, 3}));
    EXPECT_FALSE(host.site.HasEditBox(kCellBox));
}

TEST_F(EditBoxRouting, PageKeysLeaveACellBoxOpenAndUnapplied) {
    OpenWith55();
    host.Window().OnEditBoxKey(kCellBox, Key::Prior);
    EXPECT_TRUE(host.site.HasEditBox(kCellBox));
    EXPECT_EQ(CursorCell(), 0u);
}

TEST_F(EditBoxRouting, APressElsewhereCommitsAPressOnTheFrameCancels) {
    OpenWith55();
    host.Mouse(MouseEvent::LeftDown, host.PlotPoint());
    host.Mouse(MouseEvent::LeftUp, host.PlotPoint());
    EXPECT_EQ(CursorCell(), 55u);

    host.Type(u'9');
    host.Mouse(MouseEvent::NonClientLeftDown, {0, 0});
    EXPECT_FALSE(host.site.HasEditBox(kCellBox));
    EXPECT_EQ(CursorCell(), 55u);
    EXPECT_EQ(host.events.dataChanged.size(), 1u);
}

TEST_F(EditBoxRouting, TheWindowsDestroyKeepsWhatWasTyped) {
    OpenWith55();
    host.Window().OnDestroy();
    EXPECT_EQ(CursorCell(), 55u);
    EXPECT_EQ(host.events.dataChanged.size(), 1u);
    EXPECT_EQ(host.control->Site(), nullptr);
}

} // namespace
} // namespace zrk::test
