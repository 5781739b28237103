// A real log import through the control window's site: a generated multi-megabyte log read by
// the sheet's ImportLogFile shows its progress dialog; Cancel, pressed from a timer inside the
// import's event loop, abandons it before any cell is written. Left alone, the same import
// writes its hits.
#include "window_fixture.h"

#include "tests/log/log_test_support.h"
#include "tests/sheet/sheet_test_support.h"
#include "tests/support/recording_display_events.h"

#include "qt/qt_progress.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace zrk::test {
namespace {

// A log for the fixture's map (8 columns of "AXIS|Speed" 0..7 by 6 rows of "AXIS|Load" 0..5,
// trim "LOG|Torque" 0..100): records that visit every cell in turn, until `bytes` are written.
std::string GenerateLog(size_t bytes) {
    std::string text = kTwoAxisLogHeader + "[Data]\r\n";
    text.reserve(bytes + 256);
    char record[160];
    for (long i = 0; text.size() < bytes; ++i) {
        const int length = std::snprintf(
            record, sizeof record,
            "[%ld]\r\nSpeed = %ld\r\nLoad = %ld\r\nTorque = %ld.5\r\nLambda = 0.98\r\n[End]\r\n", i,
            i % 8, (i / 8) % 6, 10 + i % 80);
        text.append(record, size_t(length));
    }
    return text;
}

class QtLogImport : public platform::test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        f.owner.site = &window->Site();
        f.sheet.SetOutInterface(&events);
    }

    // Every cell's raw value and flag word.
    std::vector<RawValue> Snapshot() const {
        std::vector<RawValue> all;
        for (uint32_t x = 0; x < f.sheet.ColumnCount(); ++x)
            for (uint32_t y = 0; y < f.sheet.RowCount(); ++y) {
                RawValue raw = 0;
                RawValue flags = 0;
                f.map->ReadRawCell(f.sheet.IndexOf(x, y), raw);
                f.map->ReadShadowCell(f.sheet.IndexOf(x, y), flags);
                all.push_back(raw);
                all.push_back(flags);
            }
        return all;
    }

    // The progress dialog while it shows, or null.
    QProgressDialog* ShownProgress() const {
        for (auto* dialog : window->findChildren<QProgressDialog*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }

    SheetFixture f{8, 6};
    RecordingDisplayEvents events;
};

// 16 MB take about two seconds to read in the sanitized debug build that the tests run in, so
// the dialog shows (half a second in at the latest) long before the end; the wait for it is
// bounded by the file. A build that reads far faster ends the import before anything shows,
// which the test reports as such.
constexpr size_t kLogBytes = 16u << 20;

TEST_F(QtLogImport, CancelAbandonsTheImportBeforeAnyCellChanges) {
    const TempFile log("qt_cancel.log", GenerateLog(kLogBytes));
    const auto before = Snapshot();
    QElapsedTimer clock;
    clock.start();
    qint64 pressedAtMs = -1;
    QString title;
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
        QProgressDialog* dialog = ShownProgress();
        if (!dialog || pressedAtMs >= 0)
            return;
        title = dialog->windowTitle();
        pressedAtMs = clock.elapsed();
        dialog->findChild<QPushButton*>()->click();
    });
    presser.start(10);

    EXPECT_FALSE(f.sheet.ImportLogFile(log.Utf16Path()));
    const qint64 importMs = clock.elapsed();
    presser.stop();

    ASSERT_GE(pressedAtMs, 0) << "the import ended before its progress showed, after " << importMs
                              << " ms";
    EXPECT_EQ(title, "Import Log File");
    EXPECT_EQ(Snapshot(), before) << "no cell changed";
    EXPECT_EQ(f.sheet.HitList().Count(), 0u) << "no hit kept";
    EXPECT_TRUE(events.dataChanged.empty());
    EXPECT_EQ(window->QtSite().Progress(), nullptr);
    EXPECT_TRUE(window->findChildren<QProgressDialog*>().isEmpty()) << "the dialog is gone";
    std::cout << "cancelled after " << pressedAtMs << " ms; the import returned after " << importMs
              << " ms\n";
}

TEST_F(QtLogImport, LeftAloneTheSameImportWritesItsHits) {
    const TempFile log("qt_whole.log", GenerateLog(kLogBytes));
    const auto before = Snapshot();
    QElapsedTimer clock;
    clock.start();
    bool shown = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] { shown = shown || ShownProgress(); });
    watcher.start(10);

    EXPECT_TRUE(f.sheet.ImportLogFile(log.Utf16Path()));
    watcher.stop();

    EXPECT_TRUE(shown) << "a long import shows its progress";
    EXPECT_NE(Snapshot(), before);
    EXPECT_GT(f.sheet.HitList().Count(), 0u);
    EXPECT_EQ(events.dataChanged, std::vector<int32_t>{1});
    EXPECT_TRUE(window->findChildren<QProgressDialog*>().isEmpty()) << "the dialog is gone";
    std::cout << "imported " << (kLogBytes >> 20) << " MB in " << clock.elapsed() << " ms\n";
}

} // namespace
} // namespace zrk::test
