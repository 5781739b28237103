// Child edit boxes of the control window: look, text, selection and the keys they hand on.
#include "image_probe.h"
#include "window_fixture.h"

#include "platform/codes.h"
#include "qt/qt_edit_box.h"
#include "qt/qt_font_cache.h"

namespace platform::test {
namespace {

using Log = RecordingWindowHandler::Log;

constexpr int32_t kBox = 7;
const Font kBoxFont{u"Arial bold", 90, false};

class EditBoxTest : public WindowFixture {
protected:
    QtEditBox* Open(std::u16string_view text, EditBoxStyle style = {}) {
        EXPECT_TRUE(site().CreateEditBox(kBox, {47, 18, 93, 35}, kBoxFont, text, style));
        site().FocusEditBox(kBox);
        QtEditBox* box = site().FindEditBox(kBox);
        EXPECT_NE(box, nullptr);
        EXPECT_TRUE(box && box->hasFocus());
        return box;
    }
};

TEST_F(EditBoxTest, CoversItsRectangleWithTheFontAndColours) {
    QtEditBox* box = Open(u"12.50");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->geometry(), QRect(47, 18, 46, 17));
    EXPECT_EQ(box->font().pixelSize(), 12) << "the 96-dpi size of the cells' text";
    EXPECT_TRUE(box->font().bold());
    EXPECT_EQ(box->font(), QtFontCache::ToQFont(kBoxFont));
    EXPECT_FALSE(box->hasFrame());
    EXPECT_EQ(site().EditBoxText(kBox), u"12.50");

    // The background shows RGB(0, 0, 127) clear of the text.
    const QImage shown = box->grab().toImage();
    EXPECT_EQ(At(shown, shown.width() - 2, shown.height() - 2), Colour::Rgb(0, 0, 127));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(255, 255, 255));
}

TEST_F(EditBoxTest, SelectAllCaretToEndAndText) {
    QtEditBox* box = Open(u"250");
    site().EditBoxSelectAll(kBox);
    EXPECT_EQ(box->selectedText(), "250");
    site().EditBoxCaretToEnd(kBox);
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_EQ(box->cursorPosition(), 3);

    // Typing replaces or extends it as in any edit box, and stays in the box.
    QTest::keyClicks(box, "+%10");
    EXPECT_EQ(site().EditBoxText(kBox), u"250+%10");
    site().SetEditBoxText(kBox, u"#H1F");
    EXPECT_EQ(site().EditBoxText(kBox), u"#H1F");
    EXPECT_TRUE(handler.log.empty()) << "typed keys never reach the window";
}

TEST_F(EditBoxTest, HandsOnEnterEscapePagingAndArrows) {
    Open(u"1");
    const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Enter,    Qt::Key_Escape,
                            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left,
                            Qt::Key_Up,     Qt::Key_Right,    Qt::Key_Down};
    for (Qt::Key key : keys)
        QTest::keyClick(site().FindEditBox(kBox), key);
    EXPECT_EQ(handler.log, (Log{"edit 7 13", "edit 7 13", "edit 7 27", "edit 7 33", "edit 7 34",
                                "edit 7 37", "edit 7 38", "edit 7 39", "edit 7 40"}));
    EXPECT_EQ(site().EditBoxText(kBox), u"1") << "handed-on keys do not edit";
}

TEST_F(EditBoxTest, ArrowsEditWhileNotAsked) {
    EditBoxStyle style;
    style.forwardArrows = false;
    QtEditBox* box = Open(u"123", style);
    site().EditBoxCaretToEnd(kBox);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Tab); // kept by the box
    EXPECT_EQ(site().EditBoxText(kBox), u"13");
    EXPECT_TRUE(handler.log.empty());
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_PageDown);
    EXPECT_EQ(handler.log, Log{"edit 7 34"});
}

TEST_F(EditBoxTest, LosingTheFocusIsEnter) {
    Open(u"3");
    window->setFocus(); // e.g. a click on the window
    EXPECT_EQ(handler.log, Log{"edit 7 13"});
}

TEST_F(EditBoxTest, TheControlMayDestroyTheBoxFromItsOwnKey) {
    // As the control commits: read the text, destroy the box, take the focus back.
    std::u16string committed;
    handler.onEditKey = [&](int32_t id, int32_t key) {
        if (key != Key::Return)
            return;
        committed = site().EditBoxText(id);
        site().DestroyEditBox(id);
        site().TakeFocus();
    };
    QtEditBox* box = Open(u"");
    QTest::keyClicks(box, "=-5");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(committed, u"=-5");
    EXPECT_FALSE(site().HasEditBox(kBox));
    EXPECT_EQ(site().EditBoxText(kBox), u"");
    EXPECT_EQ(handler.log, Log{"edit 7 13"}) << "its loss of focus commits nothing more";
    EXPECT_TRUE(window->hasFocus());
    QTest::qWait(10); // the box is deleted from the event loop
    EXPECT_TRUE(window->findChildren<QtEditBox*>().isEmpty());
}

TEST_F(EditBoxTest, ANewBoxReplacesTheOneOfItsIdAndTheFocusComesBack) {
    Open(u"first");
    Open(u"second");
    EXPECT_EQ(site().EditBoxText(kBox), u"second");
    EXPECT_TRUE(handler.log.empty()) << "the replaced box commits nothing";
    site().DestroyEditBox(kBox);
    EXPECT_TRUE(window->hasFocus()) << "the focus does not wander into the host";
    EXPECT_TRUE(handler.log.empty());
    site().DestroyEditBox(kBox); // nothing left: no effect
}

} // namespace
} // namespace platform::test
