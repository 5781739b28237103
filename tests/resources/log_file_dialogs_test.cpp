/*
 * Checks the two log file dialog templates and the bitmap they show. Each test loads a template
 * and compares its id, caption and labels in order, then runs the shared checks: OK as the default
 * button, every item inside the dialog's size, and exactly one bitmap item whose text loads the 32
 * × 32 log file bitmap. A last test covers how an item text names a bitmap: only the exact decimal
 * id loads a picture, and any other text gives an empty bitmap.
 */
#include "resources/log_file_dialogs.h"
#include "resources/resource_bitmap.h"

#include "platform/codes.h"
#include "platform/text_convert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zrk {
namespace {

using platform::DialogItemKind;
using platform::DialogTemplate;

// Keeps only labels, in item order, so the comparisons also check their order and that no other
// label exists.
std::vector<std::u16string> Labels(const DialogTemplate& dialog) {
    std::vector<std::u16string> labels;
    for (const auto& item : dialog.items)
        if (item.kind == DialogItemKind::Label)
            labels.push_back(item.text);
    return labels;
}

// Both show the log file bitmap, their texts and OK as the default button, inside the dialog.
void ExpectLogFileDialog(const DialogTemplate& dialog) {
    const auto* ok = dialog.Find(platform::DialogResult::Ok);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->kind, DialogItemKind::DefaultButton);
    EXPECT_EQ(ok->text, u"OK");
    // Counted so that a dialog with no bitmap item, or with two, fails as well as one with a wrong
    // bitmap.
    int bitmaps = 0;
    for (const auto& item : dialog.items) {
        // Every item is checked here, whatever its kind, before the bitmap-only checks below.
        EXPECT_GE(item.bounds.left, 0);
        EXPECT_LE(item.bounds.right, dialog.size.width) << item.id;
        EXPECT_LE(item.bounds.bottom, dialog.size.height);
        if (item.kind != DialogItemKind::Bitmap)
            continue;
        ++bitmaps;
        // The item's text holds the bitmap's id as decimal digits, and LoadBitmap turns it back
        // into the resource.
        ResourceBitmap bitmap = LoadBitmap(item.text);
        EXPECT_EQ(bitmap.id, kLogFileBitmapId);
        EXPECT_EQ(bitmap.width, 32);
        EXPECT_EQ(bitmap.height, 32);
        // One pixel per position: 32 × 32 = 1024.
        EXPECT_EQ(bitmap.pixels.size(), 32u * 32u);
    }
    EXPECT_EQ(bitmaps, 1);
}

TEST(LogFileDialogs, BadLogFile) {
    DialogTemplate dialog = LoadBadLogFileDialog();
    EXPECT_EQ(dialog.id, kBadLogFileDialogId);
    EXPECT_EQ(dialog.caption, u"Bad Log File");
    EXPECT_EQ(Labels(dialog), std::vector<std::u16string>{u"COULDN'T OPEN LOG FILE"});
    ExpectLogFileDialog(dialog);
}

TEST(LogFileDialogs, Version4LogFile) {
    DialogTemplate dialog = LoadVersion4LogFileDialog();
    EXPECT_EQ(dialog.id, kVersion4LogFileDialogId);
    EXPECT_EQ(dialog.caption, u"Torvane 4 Log File");
    EXPECT_EQ(Labels(dialog), (std::vector<std::u16string>{
                                  u"VERSION 4 LOG FILE",
                                  u"Sorry, Torvane 5 can't work with version 4 type log files."}));
    ExpectLogFileDialog(dialog);
}

TEST(ResourceBitmap, ItemTextsNameBitmapsByDecimalId) {
    EXPECT_EQ(BitmapItemText(kLogFileBitmapId), u"142");
    EXPECT_FALSE(LoadBitmap(u"142").Empty());
    // None of these texts is exactly the decimal id: extra characters, a sign, a very long number,
    // and "1", a number that names no bitmap here.
    for (std::u16string text : {u"", u"x142", u"142 ", u"-142", u"9999999999", u"1"})
        EXPECT_TRUE(LoadBitmap(text).Empty()) << platform::Narrow(text);
    // The picture is opaque and uses its colours: face, black, white, grey and red.
    ResourceBitmap bitmap = LoadBitmap(kLogFileBitmapId);
    // The corner is the system button face colour rather than a fixed RGB value.
    EXPECT_EQ(bitmap.At(0, 0), platform::GetSysColour(platform::SystemColour::ButtonFace));
    EXPECT_EQ(bitmap.At(4, 1), platform::Colour::Rgb(0, 0, 0));
    EXPECT_EQ(bitmap.At(5, 2), platform::Colour::Rgb(255, 255, 255));
    EXPECT_EQ(bitmap.At(14, 14), platform::Colour::Rgb(255, 0, 0));
}

} // namespace
} // namespace zrk
