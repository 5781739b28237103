// The log import through the sheet, as the "import data" command runs it: hits written into
// the map with flag 0x04, the undo record, the event, the dialogs of the failures, progress and
// cancelling, the cell of a hit and the imported-data view. The map's cells and flag words lie
// between guard bytes, and the map's ncells is set far too high, so that only the sheet's own
// bounds keep a hit inside the map.
#include "sheet_test_support.h"

#include "tests/log/log_test_support.h"
#include "tests/support/recording_display_events.h"

#include "resources/command_ids.h"
#include "resources/log_file_dialogs.h"
#include "resources/sheet_popup_menus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace zrk::test {
namespace {

namespace DialogResult = platform::DialogResult;
namespace MessageBoxStyle = platform::MessageBoxStyle;

// Cells and flag words of a map between guard words.
class GuardedBuffers {
public:
    GuardedBuffers(size_t cells, uint16_t bytes)
        : m_words((cells * bytes + 1) / 2), m_cells(m_words + 2 * kGuardWords, kGuard),
          m_flags(m_words + 2 * kGuardWords, kGuard) {
        std::fill_n(cellWords(), m_words, uint16_t(0));
        std::fill_n(flagWords(), m_words, uint16_t(0));
    }
    uint16_t* cellWords() { return m_cells.data() + kGuardWords; }
    uint16_t* flagWords() { return m_flags.data() + kGuardWords; }
    bool Intact() const { return Intact(m_cells) && Intact(m_flags); }

private:
    static constexpr size_t kGuardWords = 32;
    static constexpr uint16_t kGuard = 0xA5C3;
    bool Intact(const std::vector<uint16_t>& words) const {
        for (size_t i = 0; i < kGuardWords; ++i)
            if (words[i] != kGuard || words[kGuardWords + m_words + i] != kGuard)
                return false;
        return true;
    }
    size_t m_words;
    std::vector<uint16_t> m_cells;
    std::vector<uint16_t> m_flags;
};

// A two-axis map of 8 columns ("AXIS|Speed", 0..70) by 6 rows ("AXIS|Load", 0..50), 2-byte
// cells scaled 0..100; the trim parameter "LOG|Torque" is the mapped value. ny = 0 makes a
// one-axis map of 8 cells.
class LogImport : public ::testing::Test {
protected:
    explicit LogImport(int32_t ny = 6) : f(8, ny), buffers(f.host.ncells, 2) {
        f.host.ncells = 100000; // the codec would write far beyond the map
        f.host.axisScaleMax[1] = 70.0f;
        f.host.axisScaleMax[0] = ny == 0 ? 70.0f : 50.0f;
        f.table.SetMapPointers(0, buffers.cellWords(), buffers.flagWords(), &f.host.lastupdate,
                               &f.host.lastwrite, f.host.device.c_str());
        f.sheet.SetOutInterface(&events);
    }
    ~LogImport() override { EXPECT_TRUE(buffers.Intact()) << "a write outside the map"; }

    std::u16string Write(const std::string& name, const std::string& text) {
        files.push_back(std::make_unique<TempFile>(name, text));
        return files.back()->Utf16Path();
    }
    float Value(uint32_t x, uint32_t y) const {
        float value = -1.0f;
        f.map->GetCellValue(f.sheet.IndexOf(x, y), value);
        return value;
    }
    RawValue Flags(uint32_t x, uint32_t y) const {
        RawValue flags = 0;
        f.map->ReadShadowCell(f.sheet.IndexOf(x, y), flags);
        return flags;
    }
    // Every cell's raw value and flag word, to show that nothing changed.
    std::vector<RawValue> Snapshot() const {
        std::vector<RawValue> all;
        for (uint32_t x = 0; x < f.sheet.ColumnCount(); ++x)
            for (uint32_t y = 0; y < f.sheet.RowCount(); ++y) {
                RawValue raw = 0;
                f.map->ReadRawCell(f.sheet.IndexOf(x, y), raw);
                all.push_back(raw);
                all.push_back(Flags(x, y));
            }
        return all;
    }

    SheetFixture f;
    GuardedBuffers buffers;
    RecordingDisplayEvents events;
    std::vector<std::unique_ptr<TempFile>> files;
};

const std::string kHeader = kTwoAxisLogHeader + "[Data]\r\n";

std::string Record(const std::string& name, double speed, double load, double torque) {
    return "[" + name + "]\r\nSpeed = " + std::to_string(speed) +
           "\r\nLoad = " + std::to_string(load) + "\r\nTorque = " + std::to_string(torque) +
           "\r\nLambda = 0.98\r\n[End]\r\n";
}

TEST_F(LogImport, WritesEachRecordIntoItsCellAndMarksIt) {
    // Speed 35 of 0..70 over 8 columns is column 4; Load 20 of 0..50 over 6 rows is row 2.4,
    // so row 2; Load 30 is row 3.6, so row 4.
    const std::u16string path =
        Write("two.log", kHeader + Record("0.01", 35, 20, 25) + Record("0.02", 10, 30, 75));
    f.map->WriteShadowCell(f.sheet.IndexOf(4, 2), CellFlag::Tagged);
    f.view.selX1 = f.view.selX2 = 1;
    f.view.selY1 = 2, f.view.selY2 = 3;

    ASSERT_TRUE(f.sheet.ImportLogFile(path));

    EXPECT_NEAR(Value(4, 2), 25.0f, 0.001f);
    EXPECT_EQ(Flags(4, 2), CellFlag::Tagged | CellFlag::LogHit) << "other flags are kept";
    EXPECT_NEAR(Value(1, 4), 75.0f, 0.001f); // 10 / 70 * 8 = 1.14
    EXPECT_EQ(Flags(1, 4), CellFlag::LogHit);
    EXPECT_EQ(Flags(0, 0), 0u);
    EXPECT_EQ(events.dataChanged, std::vector<int32_t>{1});
    EXPECT_EQ(f.sheet.LastLogPath(), path);
    ASSERT_EQ(f.sheet.HitList().Count(), 2u);
    EXPECT_EQ(f.sheet.HitList().Hit(0).auxiliaryText, u"Lambda = 0.98\n");
    EXPECT_TRUE(f.site.Dialogs().empty());
    EXPECT_TRUE(f.site.MessageBoxes().empty());

    // The selection is back; the undo record covers the whole map and takes the import back.
    EXPECT_EQ(f.view.selX1, 1u);
    EXPECT_EQ(f.view.selY2, 3u);
    ASSERT_EQ(f.sheet.UndoCount(), 1u);
    EXPECT_EQ(f.sheet.UndoList().front()->values.size(), 48u);
    f.sheet.Undo();
    EXPECT_EQ(Value(4, 2), 0.0f);
    EXPECT_EQ(Flags(4, 2), CellFlag::Tagged);

    // The control window showed the progress from start to end.
    ASSERT_EQ(f.site.Progresses().size(), 1u);
    const auto& progress = f.site.Progresses().front();
    EXPECT_TRUE(progress.ended);
    EXPECT_FALSE(progress.cancelled);
    EXPECT_EQ(progress.text, path);
    ASSERT_FALSE(progress.steps.empty());
    EXPECT_EQ(progress.steps.back(), progress.total);
}

TEST_F(LogImport, ImportingAgainAppendsTheSameHitsAndWritesOnlyThatFile) {
    const std::u16string first = Write("first.log", kHeader + Record("a", 35, 20, 25));
    const std::u16string second = Write("second.log", kHeader + Record("b", 0, 0, 50));
    ASSERT_TRUE(f.sheet.ImportLogFile(first));
    ASSERT_TRUE(f.sheet.ImportLogFile(second));
    ASSERT_TRUE(f.sheet.ImportLogFile(first));
    EXPECT_EQ(f.sheet.HitList().Count(), 3u);
    EXPECT_EQ(events.dataChanged.size(), 3u);

    // ApplyLogHits writes the hits of one file only, both copies of it.
    f.map->SetCellValue(f.sheet.IndexOf(4, 2), 1.0f, true);
    f.map->SetCellValue(f.sheet.IndexOf(0, 0), 1.0f, true);
    ASSERT_TRUE(f.sheet.ApplyLogHits(first));
    EXPECT_NEAR(Value(4, 2), 25.0f, 0.001f);
    EXPECT_NEAR(Value(0, 0), 1.0f, 0.001f);
}

TEST_F(LogImport, ClipsSilently) {
    ASSERT_TRUE(f.sheet.ImportLogFile(Write("clip.log", kHeader + Record("r", 0, 0, 250))));
    EXPECT_EQ(Value(0, 0), 100.0f);
    EXPECT_TRUE(f.site.MessageBoxes().empty());
}

// With 8 columns over 0..70: g = X / 70 * 8, truncated and rounded up from a half; at or past
// the top, or a whole column below the bottom, a hit is outside the map and is skipped.
TEST_F(LogImport, HitCellIndexRoundsToTheNearestLineAndSkipsHitsOutside) {
    struct Case {
        float x;
        std::optional<uint32_t> column;
    };
    const Case cases[] = {
        {35.0f, 4},             // g = 4.0
        {39.4f, 5},             // g = 4.5
        {39.3f, 4},             // g = 4.49
        {0.0f, 0},              // the bottom
        {-4.0f, 0},             // g = -0.46 truncates to 0
        {-8.75f, std::nullopt}, // g = -1
        {65.0f, 7},             // g = 7.43: the last column
        {69.9f, 7},             // g = 7.99: no rounding past the last column
        {70.0f, std::nullopt},  // g = 8.0: the top
        {1e30f, std::nullopt},  // far beyond
        {-std::numeric_limits<float>::max(), std::nullopt},
    };
    for (const Case& c : cases) {
        auto cell = f.sheet.HitCellIndex(c.x, 20.0f);
        SCOPED_TRACE(c.x);
        ASSERT_EQ(cell.has_value(), c.column.has_value());
        if (!cell)
            continue;
        EXPECT_EQ(cell->x, *c.column);
        EXPECT_EQ(cell->y, 2u);
        EXPECT_EQ(cell->index, cell->x * 6 + 2);
    }
    // The vertical axis by the same rule; a range of no width, or none, places nothing.
    EXPECT_EQ(f.sheet.HitCellIndex(35.0f, 50.0f), std::nullopt);
    EXPECT_EQ(f.sheet.HitCellIndex(35.0f, 45.9f)->y, 5u);
    f.host.axisScaleMax[0] = 0.0f;
    EXPECT_EQ(f.sheet.HitCellIndex(35.0f, 0.0f), std::nullopt);
    f.host.axisScaleMin[0] = -std::numeric_limits<float>::infinity();
    f.host.axisScaleMax[0] = std::numeric_limits<float>::infinity();
    EXPECT_EQ(f.sheet.HitCellIndex(35.0f, 0.0f), std::nullopt) << "NaN position";
}

TEST_F(LogImport, HitsOutsideTheMapAreNotWritten) {
    const auto before = Snapshot();
    const std::u16string path = Write(
        "outside.log", kHeader + Record("top", 70, 20, 25) + Record("right", 1e9, 20, 25) +
                           Record("below", -9, 20, 25) + Record("high", 35, 50, 25) +
                           "[huge]\r\nSpeed = 35\r\nLoad = 1e999\r\nTorque = 25\r\n[End]\r\n");
    ASSERT_TRUE(f.sheet.ImportLogFile(path)) << "the import itself succeeds";
    EXPECT_EQ(f.sheet.HitList().Count(), 5u);
    EXPECT_EQ(Snapshot(), before);
}

// Failures: the stated dialog or none, the result false, no hit kept and no cell changed.
struct FailureCase {
    const char* name;
    std::string text; // the file's contents; empty: no file
    enum { Missing, Directory, Contents } path;
    int32_t dialog; // 0: none
    bool undoSaved;
};

class LogImportFailure : public LogImport, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LogImportFailure, EndsWithTheStatedResultAndNoWrite) {
    const FailureCase& c = GetParam();
    std::u16string path;
    if (c.path == FailureCase::Missing)
        path = Write("gone.log", "") + u".missing";
    else if (c.path == FailureCase::Directory)
        path = std::filesystem::temp_directory_path().u16string();
    else
        path = Write("bad.log", c.text);
    const auto before = Snapshot();
    f.view.selX1 = f.view.selX2 = 2;
    f.view.selY1 = 0, f.view.selY2 = 5;
    f.sheet.SaveUndo(); // an earlier edit's undo record: one column

    EXPECT_FALSE(f.sheet.ImportLogFile(path));

    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(f.sheet.HitList().Count(), 0u);
    EXPECT_TRUE(events.dataChanged.empty());
    EXPECT_TRUE(f.site.MessageBoxes().empty());
    if (c.dialog == 0) {
        EXPECT_TRUE(f.site.Dialogs().empty());
    } else {
        ASSERT_EQ(f.site.Dialogs().size(), 1u);
        EXPECT_EQ(f.site.Dialogs().front().templateId, c.dialog);
    }
    ASSERT_EQ(f.sheet.UndoCount(), 1u);
    EXPECT_EQ(f.sheet.UndoList().front()->values.size(), c.undoSaved ? 48u : 6u);
    EXPECT_EQ(f.sheet.LastLogPath(), c.path == FailureCase::Contents ? path : u"");
}

const std::vector<FailureCase> kFailures = {
    {"MissingFile", "", FailureCase::Missing, kBadLogFileDialogId, false},
    {"Directory", "", FailureCase::Directory, kBadLogFileDialogId, false},
    {"Version4", kHeader + "Begin Logfile marker\r\n" + Record("r", 35, 20, 25),
     FailureCase::Contents, kVersion4LogFileDialogId, true},
    {"ParametersTheMapDoesNotHave",
     "Mapping Parameters = 3\nParameter = LOG|Boost\nParameter = AXIS|Speed\n"
     "Parameter = AXIS|Load\n[Data]\n" +
         Record("r", 35, 20, 25),
     FailureCase::Contents, 0, true},
    {"NoYParameter",
     "Mapping Parameters = 2\nParameter = LOG|Torque\nParameter = AXIS|Speed\n[Data]\n" +
         Record("r", 35, 20, 25),
     FailureCase::Contents, 0, true},
    {"Empty", "", FailureCase::Contents, 0, true},
    {"Binary", std::string("\x7f\x45\x4c\x46\x02\x01\x01\0\0\0[\xff\xfe=\x01,\0\n\x9c=]", 21),
     FailureCase::Contents, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, LogImportFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogImport, TheVersion4DialogShowsItsTexts) {
    Write("v4.log", "Begin Logfile marker\n");
    ASSERT_FALSE(f.sheet.ImportLogFile(files.back()->Utf16Path()));
    ASSERT_EQ(f.site.Dialogs().size(), 1u);
    EXPECT_EQ(f.site.Dialogs().front().caption, u"Torvane 4 Log File");
    EXPECT_EQ(f.site.Dialogs().front().result, DialogResult::Cancel) << "closed by the script";
    EXPECT_TRUE(f.site.Progresses().front().ended) << "the progress closed before the dialog";
}

TEST_F(LogImport, TruncatedAndUnclosedRecordsAreNotKept) {
    const std::string whole = kHeader + Record("a", 35, 20, 25) + Record("b", 10, 30, 75);
    const std::string cut = whole.substr(0, whole.size() - 12); // inside the last record
    ASSERT_TRUE(f.sheet.ImportLogFile(Write("cut.log", cut)));
    EXPECT_EQ(f.sheet.HitList().Count(), 1u);
    EXPECT_NEAR(Value(4, 2), 25.0f, 0.001f);
    EXPECT_EQ(Value(1, 4), 0.0f);

    const std::string unclosed =
        kHeader + "[x]\r\nSpeed = 10\r\nTorque = 90\r\n" + Record("b", 10, 30, 75);
    ASSERT_TRUE(f.sheet.ImportLogFile(Write("unclosed.log", unclosed)));
    EXPECT_EQ(f.sheet.HitList().Count(), 2u);
    EXPECT_EQ(f.sheet.HitList().Hit(1).recordName, u"b");
}

TEST_F(LogImport, CancellingTheProgressAbandonsTheImportBeforeAnyWrite) {
    std::string text = kHeader;
    while (text.size() < 2 * CZRKFileTokeniser::kReadBlockSize)
        text += Record("r", 35, 20, 25);
    const auto before = Snapshot();
    f.site.CancelProgressAtStep(1);
    EXPECT_FALSE(f.sheet.ImportLogFile(Write("long.log", text)));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(f.sheet.HitList().Count(), 0u);
    EXPECT_TRUE(events.dataChanged.empty());
    ASSERT_EQ(f.site.Progresses().size(), 1u);
    EXPECT_TRUE(f.site.Progresses().front().cancelled);
    EXPECT_EQ(f.site.Progresses().front().steps.size(), 1u) << "reading stops at once";
    EXPECT_TRUE(f.site.Dialogs().empty());

    f.site.CancelProgressAtStep(0);
    EXPECT_TRUE(f.sheet.ImportLogFile(files.back()->Utf16Path()));
}

// A backend runs its event loop while the progress shows; a host that imports again from an
// event handler then is refused, and the running import goes on unharmed.
TEST_F(LogImport, NoImportRunsInsideAnotherOne) {
    struct ReenteringSite : platform::ScriptedControlSite {
        bool StepProgress(uint64_t done, uint64_t total) override {
            if (sheet && path) {
                nestedResults.push_back(sheet->ImportLogFile(*path));
                nestedResults.push_back(sheet->LoadLogFile(*path));
            }
            return ScriptedControlSite::StepProgress(done, total);
        }
        CZRKSpreadSheet* sheet = nullptr;
        const std::u16string* path = nullptr;
        std::vector<bool> nestedResults;
    } site;
    const std::u16string path = Write("outer.log", kHeader + Record("r", 35, 20, 25));
    site.sheet = &f.sheet;
    site.path = &path;
    f.owner.site = &site;
    ASSERT_TRUE(f.sheet.ImportLogFile(path));
    EXPECT_EQ(site.nestedResults, (std::vector<bool>{false, false}));
    EXPECT_EQ(f.sheet.HitList().Count(), 1u);
    EXPECT_NEAR(Value(4, 2), 25.0f, 0.001f);
    EXPECT_EQ(events.dataChanged.size(), 1u);
}

// The host may destroy the control's window from an event handled during a progress step; the
// window's site is detached then, and the import must neither touch it again nor write.
TEST_F(LogImport, AWindowDestroyedDuringTheReadAbandonsTheImport) {
    struct VanishingSite : platform::ScriptedControlSite {
        bool StepProgress(uint64_t done, uint64_t total) override {
            if (owner)
                owner->site = nullptr; // what the control's destroy does to its owner's site
            return ScriptedControlSite::StepProgress(done, total);
        }
        FakeSheetOwner* owner = nullptr;
    } site;
    std::string text = kHeader;
    while (text.size() < 2 * CZRKFileTokeniser::kReadBlockSize)
        text += Record("r", 35, 20, 25);
    site.owner = &f.owner;
    f.owner.site = &site;
    const auto before = Snapshot();
    EXPECT_FALSE(f.sheet.ImportLogFile(Write("vanish.log", text)));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(f.sheet.HitList().Count(), 0u);
    ASSERT_EQ(site.Progresses().size(), 1u);
    EXPECT_EQ(site.Progresses().front().steps.size(), 1u) << "no step after the window went";
    EXPECT_FALSE(site.Progresses().front().ended) << "the gone window's progress is left alone";
}

TEST_F(LogImport, WithoutAWindowImportsWithoutProgressOrDialogs) {
    f.owner.site = nullptr;
    EXPECT_FALSE(f.sheet.ImportLogFile(u"/no/such/file.log"));
    ASSERT_TRUE(f.sheet.ImportLogFile(Write("plain.log", kHeader + Record("r", 35, 20, 25))));
    EXPECT_NEAR(Value(4, 2), 25.0f, 0.001f);
    EXPECT_FALSE(f.sheet.ShowImportedData());
    EXPECT_TRUE(f.site.Progresses().empty());
    EXPECT_TRUE(f.site.Dialogs().empty());
}

TEST_F(LogImport, WithoutAMapNothingIsRead) {
    f.sheet.SetMap(nullptr, true);
    EXPECT_FALSE(f.sheet.ImportLogFile(Write("nomap.log", kHeader + Record("r", 35, 20, 25))));
    EXPECT_FALSE(f.sheet.LoadLogFile(files.back()->Utf16Path()));
    EXPECT_FALSE(f.sheet.ApplyLogHits(files.back()->Utf16Path()));
    EXPECT_FALSE(f.sheet.ShowImportedData());
    EXPECT_EQ(f.sheet.HitCellIndex(35.0f, 20.0f), std::nullopt);
}

TEST_F(LogImport, ShowImportedDataShowsEveryHitOnTheCursorCell) {
    const std::u16string first =
        Write("first.log", kHeader + Record("0.01", 35, 20, 25) + Record("0.02", 10, 30, 75) +
                               Record("0.03", 36, 20.5, 30));
    const std::u16string second = Write("second.log", kHeader + Record("9.99", 35, 20, 40));
    ASSERT_TRUE(f.sheet.ImportLogFile(first));
    ASSERT_TRUE(f.sheet.ImportLogFile(second));

    f.view.cursorX = 0, f.view.cursorY = 0;
    EXPECT_TRUE(f.sheet.ShowImportedData());
    EXPECT_TRUE(f.site.MessageBoxes().empty()) << "a cell without hits shows nothing";

    f.view.cursorX = 4, f.view.cursorY = 2;
    EXPECT_TRUE(f.sheet.ShowImportedData());
    ASSERT_EQ(f.site.MessageBoxes().size(), 3u) << "both files' hits, in list order";
    const auto& box = f.site.MessageBoxes().front();
    EXPECT_EQ(box.caption, u"Imported Data");
    EXPECT_EQ(box.style, MessageBoxStyle::IconInformation | MessageBoxStyle::Ok);
    EXPECT_EQ(box.text, u"Imported from:\t" + first +
                            u"\nDate:\t\t12/01/2000\n"
                            u"Time Hit:\t\t10:30:00 0.01\n"
                            u"X =\t\t35.000\n"
                            u"Y =\t\t20.000\n"
                            u"Value =\t\t25.000\n\n"
                            u"Auxillary Data:\n\n"
                            u"Lambda = 0.98\n\n");
    EXPECT_NE(f.site.MessageBoxes()[1].text.find(u"0.03"), std::u16string::npos);
    EXPECT_NE(f.site.MessageBoxes()[2].text.find(second), std::u16string::npos);
}

// The menu item "View Imported Cell Data" and the cell menu's "Imported Data..." show the
// same boxes; neither asks for a repaint, and while mapping the menu item is unavailable.
TEST_F(LogImport, BothMenuEntriesReachTheImportedDataView) {
    ASSERT_TRUE(f.sheet.ImportLogFile(Write("menu.log", kHeader + Record("0.01", 35, 20, 25))));
    f.view.cursorX = 4, f.view.cursorY = 2;
    EXPECT_FALSE(f.sheet.OnCommand(CommandId::ViewImportedCellData));
    EXPECT_FALSE(f.sheet.OnPopupCommand(PopupCommandId::ImportedData));
    EXPECT_EQ(f.site.MessageBoxes().size(), 2u);

    f.view.mappingMode = 2;
    f.sheet.OnCommand(CommandId::ViewImportedCellData);
    EXPECT_EQ(f.site.MessageBoxes().size(), 2u);
}

class LogImportOneAxis : public LogImport {
protected:
    LogImportOneAxis() : LogImport(0) {}
};

TEST_F(LogImportOneAxis, UsesAxisZeroForXAndNeedsNoY) {
    // A one-axis map's input is axis 0 ("AXIS|Load" in the fixture).
    const std::u16string path = Write("one.log", "Mapping Parameters = 2\n"
                                                 "Parameter = LOG|Torque\n"
                                                 "Parameter = AXIS|Load\n"
                                                 "[Data]\n[r]\nLoad = 35\nTorque = 60\n[End]\n");
    ASSERT_TRUE(f.sheet.ImportLogFile(path));
    EXPECT_NEAR(Value(4, 0), 60.0f, 0.001f);
    EXPECT_EQ(Flags(4, 0), CellFlag::LogHit);
    EXPECT_EQ(f.sheet.UndoList().front()->values.size(), 8u);

    f.view.cursorX = 4;
    f.view.cursorY = 3; // ignored in a one-axis map
    EXPECT_TRUE(f.sheet.ShowImportedData());
    EXPECT_EQ(f.site.MessageBoxes().size(), 1u);
}

} // namespace
} // namespace zrk::test
