// The workbench's main window with real controls from the module, on the offscreen platform:
// what it shows, edits reaching the image and the file, the keys of mapping mode 1 answered,
// mapping hits at the operating point, an axis-line move followed by the maps on the same
// table, view settings kept between runs, and the question before unsaved changes are lost.
#include "host_test_support.h"

#include "host/cell_codec.h"
#include "host/event_log_panel.h"
#include "host/main_window.h"
#include "host/sample_calibration.h"
#include "tests/qt/modal_script.h"

#include <QMessageBox>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

#include <cmath>

namespace zrkhost::test {
namespace {

using platform::test::ClickButton;
using platform::test::ModalScript;

// A step of a ModalScript: presses a standard button of the message box on top.
ModalScript::Step Answer(QMessageBox::StandardButton which) {
    // The step leaves everything untouched and returns false when the widget on top is not a
    // message box or lacks the requested button; it returns true only once that button has been
    // clicked.
    return [which](QWidget* top) {
        auto* box = qobject_cast<QMessageBox*>(top);
        if (!box || !box->button(which))
            return false;
        box->button(which)->click();
        return true;
    };
}

// Each test gets a fresh scratch folder and builds its own window through Open, so no settings,
// saved files or window state carry over from one test to the next.
class WorkbenchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The user's settings live in the scratch folder for the whole test.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.Root());
    }

    // Both options are off by default. The view-settings test turns on persistViews so the views
    // are stored, and the closing tests turn on interactive so the unsaved-changes question is
    // asked. Waiting for exposure and then processing events lets the first paint finish before a
    // test grabs or presses anything.
    void Open(MainWindow::Options options = {.persistViews = false, .interactive = false}) {
        window = std::make_unique<MainWindow>(Controls(), options);
        window->ShowCalibration(std::make_unique<Calibration>(SampleCalibration()));
        window->resize(1280, 860);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();
    }

    // Looks a map's tab up by its name in the session and checks that its control was created; the
    // name goes into the failure message.
    MapTab& Tab(const std::string& name) {
        MapTab* tab = window->Session()->FindTab(name);
        EXPECT_TRUE(tab && tab->Created()) << name;
        return *tab;
    }

    // The map is selected in the window, and events are processed so the tab switch takes effect
    // before the tab is looked up.
    MapTab& Show(const std::string& name) {
        EXPECT_TRUE(window->SelectMap(name));
        QApplication::processEvents();
        return Tab(name);
    }

    // The key goes to the control's own widget. Events are processed afterwards so the event log,
    // the image and the window's modified mark all reflect the key before the test checks them.
    void Press(MapTab& tab, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(tab.ControlWidget(), key, modifiers);
        QApplication::processEvents();
    }

    // The tests compare this count exactly, so an event reported twice shows up as 2 instead of
    // passing.
    int Logged(const QString& text) { return window->EventLog().CountLinesWith(text); }

    const std::vector<uint8_t>& Image() { return window->Session()->Cal().image.Bytes(); }

    // Builds the flag word of one cell big-endian from the map's encoding width. With a width of
    // 2, cell 3 reads flags[6] and flags[7], giving flags[6] << 8 | flags[7]; with a width of 1 it
    // reads flags[3] alone.
    uint16_t Flags(size_t map, size_t cell) {
        const uint8_t* flags = window->Session()->Memory().MapFlags(map);
        const size_t bytes = window->Session()->Cal().description.maps[map].encoding.bytes;
        uint16_t word = 0;
        for (size_t i = 0; i < bytes; ++i)
            word = uint16_t(word << 8 | flags[cell * bytes + i]);
        return word;
    }

    ScratchFolder folder;
    std::unique_ptr<MainWindow> window;
};

TEST_F(WorkbenchTest, ShowsEveryMapWithItsControlPaintingInTheWindow) {
    Open();
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("maps"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 5);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Fuel base"));
    EXPECT_EQ(tabs->tabText(4), QStringLiteral("Torque limit"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("built-in sample (not saved)[*] - zrkhost"));

    // The window as a picture: where the control lies, its own rendering, pixel for pixel
    // (its scroll bars, children of its window, aside).
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The folder is created first because QImage::save does not create missing folders.
    QDir().mkpath(ZRK_HOST_SNAPSHOT_DIR);
    shot.save(QStringLiteral(ZRK_HOST_SNAPSHOT_DIR "/main_window.png"));
    MapTab& fuel = Tab("Fuel base");
    QWidget* control = fuel.ControlWidget();
    ASSERT_GT(control->width(), 600);
    ASSERT_GT(control->height(), 400);
    // The control's own rendering at its current size is the reference that the grabbed window
    // pixels must match.
    const QImage rendered = fuel.Render(control->size());
    QRegion scrollBars;
    for (QScrollBar* bar : control->findChildren<QScrollBar*>())
        if (bar->isVisible())
            scrollBars += bar->geometry();
    // This moves the control's top-left corner into window coordinates, so that shot pixel
    // origin+(x,y) and rendered pixel (x,y) refer to the same spot.
    const QPoint origin = control->mapTo(window.get(), QPoint(0, 0));
    int different = 0;
    std::set<QRgb> colours;
    for (int y = 0; y < control->height(); ++y)
        for (int x = 0; x < control->width(); ++x) {
            if (scrollBars.contains(QPoint(x, y)))
                continue;
            const QRgb pixel = shot.pixel(origin + QPoint(x, y));
            different += pixel != rendered.pixel(x, y);
            colours.insert(pixel);
        }
    EXPECT_EQ(different, 0);
    // Ten or more distinct colours show that something besides a plain background was painted.
    EXPECT_GT(colours.size(), 10u) << "cells, headers, texts, the graph";
}

TEST_F(WorkbenchTest, AnEditMarksTheCalibrationModifiedAndSaveWritesItBack) {
    Open();
    // Saving as engine.json also writes the image to engine.bin, which is the file this test reads
    // back.
    ASSERT_TRUE(window->SaveAs(QString::fromStdString(folder.Path("engine.json"))));
    EXPECT_FALSE(window->isWindowModified());
    const std::vector<uint8_t> saved = ReadBytes(folder.Path("engine.bin"));

    MapTab& fuel = Show("Fuel base");
    Press(fuel, Qt::Key_PageUp);
    EXPECT_EQ(Logged(QStringLiteral("Fuel base: FireDataChanged(changed 1)")), 1);
    EXPECT_TRUE(window->isWindowModified());
    // The first cell of the map whose data starts at 0x100, read from the image as it was saved.
    const uint32_t before = Cell16(saved, 0x100, 0);
    EXPECT_GT(Cell16(Image(), 0x100, 0), before);
    EXPECT_EQ(ReadBytes(folder.Path("engine.bin")), saved) << "nothing written before Save";

    ASSERT_TRUE(window->Save());
    EXPECT_FALSE(window->isWindowModified());
    const std::vector<uint8_t> written = ReadBytes(folder.Path("engine.bin"));
    EXPECT_EQ(written, Image());
    // Only bytes 0x100 and 0x101, the two bytes of the edited cell, may differ from the saved
    // file.
    for (size_t i = 0; i < written.size(); ++i)
        if (i != 0x100 && i != 0x101) {
            ASSERT_EQ(written[i], saved[i]) << i;
        }
}

TEST_F(WorkbenchTest, TheKeysOfMappingModeOneAreAnsweredWithPagingCommands) {
    Open();
    MapTab& fuel = Show("Fuel base");
    // StartMapping returns 1 here when the mode starts; the test stops if it does not.
    ASSERT_EQ(fuel.Control().StartMapping(1), 1);
    const uint32_t before = Cell16(Image(), 0x100, 0);

    Press(fuel, Qt::Key_PageUp, Qt::ShiftModifier);
    // In mode 1 the key reaches the host as an unused key-down and a key-up. Each of them is
    // answered with a paging command, and the cell change is reported as an altered cell.
    EXPECT_EQ(Logged(QStringLiteral("FireUnusedKeyDown(shift 1, ctrl 0, alt 0, value 33)")), 1);
    EXPECT_EQ(Logged(QStringLiteral("ExecuteCommand(\"page up\", \"10\")")), 1);
    EXPECT_EQ(Logged(QStringLiteral("FireUnusedKeyUp(shift 1, ctrl 0, alt 0, value 33)")), 1);
    EXPECT_EQ(Logged(QStringLiteral("ExecuteCommand(\"page up release\", \"10\")")), 1);
    EXPECT_EQ(Logged(QStringLiteral("FireCellAltered(pnumber 0, cellhigh 0, celllow 0)")), 1);
    // Shift+Page Up: a step of 0.1 ms, 99 counts in the codec's single precision.
    EXPECT_EQ(Cell16(Image(), 0x100, 0), before + 99);
    EXPECT_EQ(Flags(0, 0) & 0x08, 0x08) << "changed while mapping";
    EXPECT_TRUE(window->isWindowModified()) << "no FireDataChanged in mode 1: the cell report";

    // Ctrl+F11 is answered with a plain page down, without the shifted argument.
    Press(fuel, Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(Logged(QStringLiteral("ExecuteCommand(\"page down\", \"00\")")), 1);
    // The Shift step added 99 counts and the plain step removes 9, which leaves before + 90.
    EXPECT_EQ(Cell16(Image(), 0x100, 0), before + 99 - 9) << "F11: a plain Page Down, 0.01 ms";
}

TEST_F(WorkbenchTest, MappingHitsWriteTheMeasuredValueWhereTheEngineRuns) {
    Open();
    MapTab& fuel = Show("Fuel base");
    EngineDriver& engine = window->Engine();
    // The cell under the operating point, as the control's cursor follows it (halves up).
    const auto cursorCell = [&] {
        const auto index = [](double value, double first, double step) {
            // Adding 0.5 before the floor rounds to the nearest index, with halves going up: 2.5
            // becomes 3.
            return int(std::floor((value - first) / step + 0.5));
        };
        const double rpm = window->Session()->Memory().ReadSite(0);
        const double load = window->Session()->Memory().ReadSite(1);
        return index(rpm, 500, 500) * 16 + index(load, 0, 10);
    };

    // Mode 3 is combined with automatic hits from the engine driver, so each engine step can write
    // the measured value into the cell under the operating point.
    ASSERT_EQ(fuel.Control().StartMapping(3), 1);
    engine.SetAutomaticHits(true);
    for (int i = 0; i < 201; ++i) // idle for 5 s, then away
        engine.Step();
    const int cell = cursorCell();
    const uint8_t* live = window->Session()->Memory().LiveCell(0);
    // The cell holds the live value's two bytes, high byte first, unchanged.
    EXPECT_EQ(Cell16(Image(), 0x100, size_t(cell)), uint32_t(live[0] << 8 | live[1]))
        << "the live value's raw copy";
    EXPECT_EQ(Flags(0, size_t(cell)) & 0x08, 0x08);
    // Reports with pnumber -1 appear each time the cursor moves, so more than three of them show
    // it followed the operating point.
    EXPECT_GT(Logged(QStringLiteral("FireCellAltered(pnumber -1")), 3) << "the cursor followed";
    EXPECT_TRUE(window->isWindowModified());
    engine.SetAutomaticHits(false);
    fuel.Control().StopMapping();

    // Mode 4: the visited cell is reported once the operating point has left it, after the
    // call that moved the cursor returned.
    ASSERT_EQ(fuel.Control().StartMapping(4), 1);
    // The cell is captured before the hit, because the operating point moves away from it later.
    const int visited = cursorCell();
    fuel.Control().Hit();
    // Right after the hit only flag 0x20 is required; 0x08 is checked once the report has been
    // made.
    EXPECT_EQ(Flags(0, size_t(visited)) & 0x20, 0x20);
    const QString report =
        QStringLiteral("FireCellAltered(pnumber 0, cellhigh 0, celllow %1)").arg(visited);
    // The engine is stepped, at most 400 times, until the cursor leaves the visited cell.
    for (int i = 0; i < 400 && cursorCell() == visited; ++i)
        engine.Step();
    ASSERT_NE(cursorCell(), visited);
    QApplication::processEvents();
    EXPECT_EQ(Logged(report), 1);
    // After the report the cell carries both flags: 0x08 and 0x20.
    EXPECT_EQ(Flags(0, size_t(visited)) & 0x28, 0x28);
}

TEST_F(WorkbenchTest, AnAxisLineMoveIsFollowedByTheMapsOnTheSameTable) {
    Open();
    const CalibrationDescription& d = window->Session()->Cal().description;
    const std::vector<uint8_t> before = Image();
    MapTab& fuel = Show("Fuel base");
    Press(fuel, Qt::Key_Down); // row 1: load 10 %
    // Insert a row after it, at the middle of its gap, and let the last row go.
    ModalScript script({[](QWidget* top) { return ClickButton(top, QStringLiteral("Insert")); }});
    Press(fuel, Qt::Key_Insert);
    // Waits up to 5000 ms for the dialog to be answered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.StepsDone() == 1; }, 5000));
    EXPECT_FALSE(script.TimedOut());
    ASSERT_EQ(Logged(QStringLiteral("Fuel base: FireFormatAltered(type 1, insertline 1, "
                                    "deleteline 15, scaling 0.5)")),
              1);
    // The maps over load follow (their rows' table), the others do not.
    EXPECT_EQ(Logged(QStringLiteral("Ignition advance: ExecuteCommand(\"format operation\", "
                                    "\"1,1,15,0.5,\") = 0")),
              1);
    EXPECT_EQ(Logged(QStringLiteral("Injection mode: ExecuteCommand(\"format operation\"")), 1);
    EXPECT_EQ(Logged(QStringLiteral("Torque limit: ExecuteCommand")), 0);
    EXPECT_EQ(Logged(QStringLiteral("Warm-up enrichment: ExecuteCommand")), 0);

    // The load table now holds 0, 10, 15, 20, ... 140; the ignition map's rows moved with it:
    // the new row 2 between the old rows 1 and 2, rows 3 to 15 the old rows 2 to 14.
    const AxisDescription& load = *d.FindAxis("load");
    // The load table stores values times 100: 15 % at index 2 reads as 1500, and 140 % at index 15
    // reads as 14000.
    EXPECT_EQ(Cell16(Image(), load.offset, 2), 1500u);
    EXPECT_EQ(Cell16(Image(), load.offset, 15), 14000u);
    const MapDescription& ignition = d.maps[1];
    // The ignition map has one byte per cell, stored column by column with 16 rows: cell (x, y)
    // sits at x*16+y.
    const auto degrees = [&](const std::vector<uint8_t>& image, int x, int y) {
        return RawToValue(ignition.encoding, image[ignition.offset + size_t(x * 16 + y)]);
    };
    for (int x = 0; x < 16; ++x) {
        // The inserted row is checked against the mean of its neighbours, within half a degree,
        // which is the 0.5 scaling logged above.
        EXPECT_NEAR(degrees(Image(), x, 2), (degrees(before, x, 1) + degrees(before, x, 2)) / 2,
                    0.5)
            << x;
        for (int y = 3; y < 16; ++y)
            EXPECT_EQ(degrees(Image(), x, y), degrees(before, x, y - 1)) << x << "," << y;
    }
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(WorkbenchTest, ViewSettingsAreKeptPerMapBetweenRuns) {
    Open({.persistViews = true, .interactive = false});
    // The state string is given a non-default value for all three settings, so each one can be
    // recognised after the restart.
    Tab("Fuel base").Control().ApplyStateString(u"md:2;3d:1;lm:3;");
    // Destroying the window ends the run; the views are written to the INI file under the scratch
    // folder that SetUp chose.
    window.reset(); // the run ends: the views are stored
    EXPECT_TRUE(QFile::exists(folder.Root() + QStringLiteral("/zrk-workbench/zrkhost.ini")));

    Open({.persistViews = true, .interactive = false});
    const std::u16string fuel = Tab("Fuel base").Control().StateString();
    EXPECT_NE(fuel.find(u"md:2;"), std::u16string::npos);
    EXPECT_NE(fuel.find(u"3d:1;"), std::u16string::npos);
    EXPECT_NE(fuel.find(u"lm:3;"), std::u16string::npos);
    const std::u16string ignition = Tab("Ignition advance").Control().StateString();
    // Ignition advance still shows md:0, so the Fuel base state was not applied to every map.
    EXPECT_NE(ignition.find(u"md:0;"), std::u16string::npos) << "each map its own";
}

TEST_F(WorkbenchTest, ClosingWithUnsavedChangesAsksFirst) {
    Open({.persistViews = false, .interactive = true});
    ASSERT_TRUE(window->SaveAs(QString::fromStdString(folder.Path("engine.json"))));
    const std::vector<uint8_t> saved = ReadBytes(folder.Path("engine.bin"));
    Press(Show("Fuel base"), Qt::Key_PageUp);
    ASSERT_TRUE(window->isWindowModified());

    {
        // Answering Cancel makes close() return false and keeps the window open. Each script sits
        // in its own block so it is finished before the next question comes.
        ModalScript script({Answer(QMessageBox::Cancel)});
        EXPECT_FALSE(window->close());
        EXPECT_EQ(script.StepsDone(), 1u);
    }
    EXPECT_TRUE(window->isVisible());
    {
        ModalScript script(
            {[](QWidget* top) { return ClickButton(top, QStringLiteral("&Discard changes")); }});
        // Discarding lets the window close without writing, so engine.bin still holds the bytes
        // saved before the edit.
        EXPECT_TRUE(window->close());
        EXPECT_EQ(script.StepsDone(), 1u);
    }
    EXPECT_EQ(ReadBytes(folder.Path("engine.bin")), saved);
}

TEST_F(WorkbenchTest, ClosingCanSaveTheChangesFirst) {
    Open({.persistViews = false, .interactive = true});
    ASSERT_TRUE(window->SaveAs(QString::fromStdString(folder.Path("engine.json"))));
    Press(Show("Ignition advance"), Qt::Key_PageUp);
    const std::vector<uint8_t> edited = Image();
    // Choosing Save on the closing question writes the edited image to engine.bin before the
    // window closes.
    ModalScript script({[](QWidget* top) { return ClickButton(top, QStringLiteral("&Save")); }});
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ReadBytes(folder.Path("engine.bin")), edited);
}

} // namespace
} // namespace zrkhost::test
