// zrkhost as a user meets it: started on a virtual X server (Xvfb) with a calibration file,
// driven only through the server (xdotool's keys, XTEST) to open maps, nudge cells, save and
// quit, with the saved image checked byte for byte and a screenshot of the window taken from
// the server. Skipped only where Xvfb cannot start.
//
// This binary runs its own QApplication on the xcb platform of that server, to read the
// screen; zrkhost runs as a process of its own.
#include "host_test_support.h"

#include "host/calibration_files.h"
#include "host/sample_calibration.h"
#include "tests/support/xvfb_server.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <set>

// The xcb platform's D-Bus connection keeps a buffer that the D-Bus library never frees.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace zrkhost::test {
namespace {

// Big enough for the workbench's window.
[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new zrk::test::XvfbEnvironment("zrk_host_x11_tests", "1600x1000x24"));

// Runs xdotool and returns what it printed.
std::string Xdotool(const QStringList& arguments, int timeoutMs = 20000) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(timeoutMs)) {
        xdotool.kill();
        xdotool.waitForFinished();
        ADD_FAILURE() << "xdotool " << arguments.join(' ').toStdString() << " did not finish";
        return {};
    }
    EXPECT_EQ(xdotool.exitCode(), 0) << "xdotool " << arguments.join(' ').toStdString() << ": "
                                     << xdotool.readAllStandardError().toStdString();
    return xdotool.readAllStandardOutput().trimmed().toStdString();
}

class HostX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!zrk::test::XvfbEnvironment::skipReason.empty())
            GTEST_SKIP() << zrk::test::XvfbEnvironment::skipReason;
        Calibration sample = SampleCalibration();
        std::string error;
        ASSERT_TRUE(SaveCalibrationAs(sample, folder.Path("engine.json"), error)) << error;
        original = sample.image.Bytes();
        WriteBytes(folder.Path("lsan.supp"), "leak:libdbus-1.so\n");

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"),
                   QString::fromStdString(folder.Path("config")));
        env.insert(QStringLiteral("ZRK_REGISTRY_DIR"),
                   QString::fromStdString(folder.Path("registry")));
        env.insert(QStringLiteral("LSAN_OPTIONS"),
                   QStringLiteral("suppressions=") +
                       QString::fromStdString(folder.Path("lsan.supp")));
        host.setProcessEnvironment(env);
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host.start(QStringLiteral(ZRKHOST_PATH),
                   {QString::fromStdString(folder.Path("engine.json")), QStringLiteral("--module"),
                    QStringLiteral(ZRK_MODULE_PATH)});
        ASSERT_TRUE(host.waitForStarted());
        window = FindWindow("engine.json");
        ASSERT_FALSE(window.empty()) << "the main window never showed";
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), Window()});
        QTest::qWait(500); // its first paint
    }

    void TearDown() override {
        if (host.state() == QProcess::NotRunning)
            return;
        host.kill();
        host.waitForFinished();
    }

    // The id of the first visible window whose name holds `name`, waited for.
    std::string FindWindow(const char* name, int timeoutMs = 60000) {
        return Xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                        QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                        QLatin1String(name)},
                       timeoutMs);
    }

    QString Window() const {
        return QString::fromStdString(window).section(QLatin1Char('\n'), 0, 0);
    }

    void Keys(const QStringList& keys) {
        Xdotool(
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} +
            keys);
    }

    std::string Title() { return Xdotool({QStringLiteral("getwindowname"), Window()}); }

    // Waits until the title shows (or no longer shows) unsaved changes.
    bool TitleShowsModified(bool modified) {
        return QTest::qWaitFor([&] { return (Title().find("*") != std::string::npos) == modified; },
                               20000);
    }

    ScratchFolder folder;
    std::vector<uint8_t> original;
    QProcess host;
    std::string window;
};

TEST_F(HostX11Test, KeysThroughTheServerEditMapsAndSaveWritesTheImage) {
    EXPECT_EQ(Title(), "engine.json - zrkhost");
    // Ctrl+2: the ignition map; its cursor to column 2, row 1; two nudges up.
    Keys({QStringLiteral("ctrl+2"), QStringLiteral("Right"), QStringLiteral("Right"),
          QStringLiteral("Down"), QStringLiteral("Prior"), QStringLiteral("Prior")});
    ASSERT_TRUE(TitleShowsModified(true)) << Title();
    // Ctrl+1: the fuel map; its first cell one nudge down.
    Keys({QStringLiteral("ctrl+1"), QStringLiteral("Next")});

    // The window on the screen, as the X server has it.
    QTest::qWait(300);
    const QRegularExpressionMatch geometry =
        QRegularExpression(QStringLiteral("Position: (\\d+),(\\d+).*Geometry: (\\d+)x(\\d+)"),
                           QRegularExpression::DotMatchesEverythingOption)
            .match(
                QString::fromStdString(Xdotool({QStringLiteral("getwindowgeometry"), Window()})));
    ASSERT_TRUE(geometry.hasMatch());
    const QRect area(geometry.captured(1).toInt(), geometry.captured(2).toInt(),
                     geometry.captured(3).toInt(), geometry.captured(4).toInt());
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QImage shot = screen.copy(area).convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(ZRK_HOST_SNAPSHOT_DIR);
    shot.save(QStringLiteral(ZRK_HOST_SNAPSHOT_DIR "/x11_main_window.png"));
    EXPECT_EQ(area.size(), QSize(1280, 860));
    std::set<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 20u) << "menus, tabs, the map, the panels";

    Keys({QStringLiteral("ctrl+s")});
    ASSERT_TRUE(TitleShowsModified(false)) << Title();
    const std::vector<uint8_t> saved = ReadBytes(folder.Path("engine.bin"));
    ASSERT_EQ(saved.size(), original.size());
    const size_t ignitionCell = 0x300 + 2 * 16 + 1; // one byte a cell, column-major
    EXPECT_EQ(saved[ignitionCell], uint8_t(original[ignitionCell] + 2));
    EXPECT_EQ(Cell16(saved, 0x100, 0), Cell16(original, 0x100, 0) - 9);
    for (size_t i = 0; i < saved.size(); ++i)
        if (i != ignitionCell && i != 0x100 && i != 0x101) {
            ASSERT_EQ(saved[i], original[i]) << i;
        }

    // Another edit, then quitting: the question comes; Escape keeps the workbench open,
    // "Discard changes" closes it without writing.
    Keys({QStringLiteral("Prior")});
    ASSERT_TRUE(TitleShowsModified(true));
    Keys({QStringLiteral("ctrl+shift+q")});
    ASSERT_FALSE(FindWindow("Unsaved changes", 15000).empty())
        << "focus " << Xdotool({QStringLiteral("getwindowfocus")}) << ", window " << window;
    Keys({QStringLiteral("Escape")});
    QTest::qWait(500);
    EXPECT_EQ(host.state(), QProcess::Running);
    // Without a window manager nobody hands the focus back when the question closes.
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), Window()});
    Keys({QStringLiteral("ctrl+shift+q")});
    ASSERT_FALSE(FindWindow("Unsaved changes", 15000).empty());
    Keys({QStringLiteral("alt+d")});
    ASSERT_TRUE(host.waitForFinished(30000));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0);
    EXPECT_EQ(ReadBytes(folder.Path("engine.bin")), saved);
}

} // namespace
} // namespace zrkhost::test
