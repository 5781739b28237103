// The control in a real X11 window: a virtual X server (Xvfb) shows it, keys come through the
// server (xdotool, XTEST) and a screenshot of the server's screen (xwd) is checked against what
// the window paints; a value typed through the server lands in the host's memory. Skipped only
// where Xvfb cannot start.
//
// The binary runs its own QApplication on the xcb platform, on the display of the Xvfb it
// starts; it does not share the offscreen application of the other Qt tests.
#include "image_probe.h"

#include "qt/qt_control_window.h"
#include "tests/control/control_window_support.h"
#include "tests/control/input_host.h"
#include "tests/support/recording_display_events.h"
#include "tests/support/xvfb_server.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

// The xcb platform's D-Bus connection keeps a buffer that the D-Bus library never frees.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace platform::test {
namespace {

using zrk::test::XvfbEnvironment;

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new XvfbEnvironment("zrk_x11_tests", "640x480x24"));

// A screenshot of the whole screen as xwd writes it: a big-endian header, the colour map, then
// ZPixmap lines of 3- or 4-byte pixels in the header's byte order, split by the colour masks.
// With windows of several visuals on the screen xwd writes a DirectColor image, whose channel
// values are looked up in its colour map.
class Screenshot {
public:
    static std::optional<Screenshot> Take(std::string& error) {
        QProcess xwd;
        xwd.start("xwd", {"-root", "-silent"});
        if (!xwd.waitForFinished(20000) || xwd.exitCode() != 0) {
            error = "xwd failed: " + xwd.readAllStandardError().toStdString();
            return std::nullopt;
        }
        Screenshot shot;
        shot.m_data = xwd.readAllStandardOutput();
        if (!shot.Parse(error))
            return std::nullopt;
        return shot;
    }

    Colour At(int x, int y) const {
        const auto* p =
            Bytes() + m_pixels + qsizetype(y) * m_bytesPerLine + qsizetype(x) * m_bytesPerPixel;
        uint32_t v = 0;
        for (uint32_t i = 0; i < m_bytesPerPixel; ++i)
            v |= uint32_t(p[i]) << 8 * (m_lsbFirst ? i : m_bytesPerPixel - 1 - i);
        return Colour::Rgb(m_maps[0][Channel(v, m_red)], m_maps[1][Channel(v, m_green)],
                           m_maps[2][Channel(v, m_blue)]);
    }

    // The part of the screen at `area` (global coordinates) as an image.
    QImage Crop(const QRect& area) const {
        QImage image(area.size(), QImage::Format_RGB32);
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x) {
                const Colour c = At(area.x() + x, area.y() + y);
                image.setPixel(x, y, qRgb(c.Red(), c.Green(), c.Blue()));
            }
        }
        return image;
    }

private:
    static uint8_t Channel(uint32_t pixel, uint32_t mask) {
        return mask ? uint8_t((pixel & mask) >> __builtin_ctz(mask)) : 0;
    }

    // Channel value to colour: the identity, or for DirectColor the colour map's entries
    // (pixel CARD32, red, green, blue CARD16, flags, pad).
    void ReadColourMap(uint32_t entries, uint32_t start) {
        for (auto& map : m_maps)
            for (int i = 0; i < 256; ++i)
                map[size_t(i)] = uint8_t(i);
        if (Field(13) != kDirectColor)
            return;
        for (uint32_t e = 0; e < entries; ++e) {
            const uint8_t* p = Bytes() + start + e * 12;
            const uint32_t pixel = uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
            m_maps[0][Channel(pixel, m_red)] = p[4];
            m_maps[1][Channel(pixel, m_green)] = p[6];
            m_maps[2][Channel(pixel, m_blue)] = p[8];
        }
    }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(m_data.constData()); }
    uint32_t Field(int index) const {
        const uint8_t* p = Bytes() + index * 4;
        return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    }

    bool Parse(std::string& error) {
        constexpr int kFields = 25;
        if (m_data.size() < kFields * 4 || Field(2) != 2) {
            error = "xwd wrote no ZPixmap image";
            return false;
        }
        const uint32_t width = Field(4);
        const uint32_t height = Field(5);
        m_lsbFirst = Field(7) == 0;
        m_bytesPerLine = Field(12);
        m_bytesPerPixel = Field(11) / 8; // bits per pixel (lines may be longer than needed)
        m_red = Field(14);
        m_green = Field(15);
        m_blue = Field(16);
        m_pixels = Field(0) + Field(19) * 12; // header, then 12 bytes per colour-map entry
        const bool complete =
            uint64_t(m_data.size()) >= m_pixels + uint64_t(m_bytesPerLine) * height;
        const bool colourVisual = Field(13) == kTrueColor || Field(13) == kDirectColor;
        const bool pixelsFit = uint64_t(width) * m_bytesPerPixel <= m_bytesPerLine;
        if ((m_bytesPerPixel != 3 && m_bytesPerPixel != 4) || !pixelsFit || !colourVisual ||
            !complete) {
            error = "xwd wrote an unexpected image (visual class " + std::to_string(Field(13)) +
                    ", " + std::to_string(m_bytesPerLine) + " bytes per line of " +
                    std::to_string(width) + ")";
            return false;
        }
        ReadColourMap(Field(19), Field(0));
        return true;
    }

    static constexpr uint32_t kTrueColor = 4;
    static constexpr uint32_t kDirectColor = 5;

    QByteArray m_data;
    std::array<std::array<uint8_t, 256>, 3> m_maps{};
    bool m_lsbFirst = true;
    uint32_t m_bytesPerLine = 0;
    uint32_t m_bytesPerPixel = 0;
    uint32_t m_red = 0, m_green = 0, m_blue = 0;
    uint32_t m_pixels = 0;
};

// Runs an xdotool command against the server (keys through XTEST to the focused window).
::testing::AssertionResult XdoTool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start("xdotool", arguments);
    if (!xdotool.waitForFinished(20000))
        return ::testing::AssertionFailure() << "xdotool did not finish";
    if (xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0)
        return ::testing::AssertionFailure()
               << "xdotool failed: " << xdotool.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

// The control, described through IZRKParameterExchange, in a real window at (40, 30): a 12 × 8
// map of tenths (DescribeTenthsMap) between guard bytes.
class X11WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbEnvironment::skipReason.empty())
            GTEST_SKIP() << XvfbEnvironment::skipReason;
        zrk::test::DescribeTenthsMap(map, host);
        host.display->SetOutInterface(&events);
        ASSERT_NO_FATAL_FAILURE(zrk::test::ShowInWindow(host, {560, 400}, window, {40, 30}));
    }
    void TearDown() override {
        if (window)
            zrk::test::CloseWindow(host, window);
        EXPECT_TRUE(map.GuardsIntact());
    }

    zrk::CZRKSpreadSheet& Sheet() { return host.control->Sheet(); }

    // Takes screenshots until `check` holds (bounded); the last one is kept in `shot`.
    bool ScreenShows(const std::function<bool()>& check) {
        for (int attempt = 0; attempt < 50; ++attempt) {
            QTest::qWait(100);
            std::string error;
            shot = Screenshot::Take(error);
            if (!shot) {
                ADD_FAILURE() << error;
                return false;
            }
            SaveWindowShot();
            if (check())
                return true;
        }
        return false;
    }

    // The window as the screen shows it, saved under the build folder for a person to look at.
    void SaveWindowShot() const {
        QDir().mkpath(ZRK_X11_SNAPSHOT_DIR);
        const QRect area(OnScreen(0, 0), window->size());
        shot->Crop(area).save(QStringLiteral(ZRK_X11_SNAPSHOT_DIR "/x11_window.png"), "PNG");
    }

    // A point of the window's client area on the screen.
    QPoint OnScreen(int x, int y) const { return window->mapToGlobal(QPoint(x, y)); }

    // The background of cell (x, y) on the screen, two pixels inside its top left corner.
    Colour CellBack(uint32_t x, uint32_t y) {
        const Point middle = zrk::test::CellMiddle(Sheet(), x, y);
        const auto& m = Sheet().Metrics();
        const QPoint at = OnScreen(middle.x - m.cellWidth / 2 + 2, middle.y - m.cellHeight / 2 + 2);
        return shot->At(at.x(), at.y());
    }

    // The pixels of `area` (client coordinates) that differ between the screen and the
    // window's last paint; the distinct colours of the screen there go to `seen`.
    int DifferentPixels(const Rect& area, std::set<uint32_t>& seen) const {
        const QImage painted = window->Surface();
        int different = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const QPoint at = OnScreen(x, y);
                const Colour screen = shot->At(at.x(), at.y());
                seen.insert(screen.Value());
                different += screen != At(painted, x, y);
            }
        }
        return different;
    }

    zrk::test::GuardedHostMap map{12, 8, 2}; // host memory outlives the control
    zrk::test::RecordingDisplayEvents events;
    zrk::test::ControlHost host;
    std::unique_ptr<QtControlWindow> window;
    std::optional<Screenshot> shot;
};

TEST_F(X11WindowTest, TheScreenShowsTheControlAndKeysThroughTheServerDriveIt) {
    const auto& colours = Sheet().Colours();
    ASSERT_TRUE(ScreenShows([&] { return CellBack(0, 0) == colours.cursorBack; }))
        << "the cursor cell never showed";

    // Not blank: the sheet's cells and the graph on the screen are, pixel for pixel, the
    // picture the window painted, texts, lines and markers included.
    std::set<uint32_t> cellColours, graphColours;
    EXPECT_EQ(DifferentPixels(Sheet().Layout().cellAreaRect, cellColours), 0);
    EXPECT_EQ(DifferentPixels(host.control->GraphArea(), graphColours), 0);
    EXPECT_GE(cellColours.size(), 4u) << "cell, line and cursor backs and text";
    EXPECT_GE(graphColours.size(), 4u) << "background, plot, lines and scales";
    EXPECT_EQ(CellBack(1, 0), colours.lineBack) << "the cursor's line";
    EXPECT_EQ(CellBack(3, 2), colours.cellBack);

    // Keys through the X server move the cursor, and the screen follows.
    ASSERT_TRUE(XdoTool({"key", "--delay", "30", "Right", "Right", "Down"}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return zrk::test::CursorAt(host.View()) == zrk::GridCell{2, 1};
        },
        10000));
    ASSERT_TRUE(ScreenShows([&] { return CellBack(2, 1) == colours.cursorBack; }))
        << "the moved cursor never showed";
    EXPECT_EQ(CellBack(0, 0), colours.cellBack);
    EXPECT_EQ(CellBack(0, 1), colours.lineBack);

    // A value typed through the server: the first key opens the edit box, the rest goes to
    // the box, Enter stores it. 42.5 in tenths, most significant byte first, in that cell only.
    const std::vector<uint8_t> before = map.CellBuffer();
    ASSERT_TRUE(XdoTool({"type", "--delay", "30", "42.5"}));
    ASSERT_TRUE(XdoTool({"key", "Return"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.dataChanged.empty(); }, 10000))
        << "the entry was never stored";
    std::vector<uint8_t> expected = before;
    const size_t at = zrk::test::GuardedHostMap::kGuardBytes + 2 * map.Index(2, 1);
    expected[at] = 0x01;
    expected[at + 1] = 0xA9;
    EXPECT_EQ(map.CellBuffer(), expected);
    EXPECT_EQ(events.dataChanged, std::vector<int32_t>{1});
    EXPECT_TRUE(map.GuardsIntact());
    EXPECT_TRUE(ScreenShows([&] {
        std::set<uint32_t> seen;
        return DifferentPixels(Sheet().Layout().cellAreaRect, seen) == 0;
    })) << "the screen never showed the stored value";

    // Ctrl+Z through the server puts the bytes back. xdotool's "ctrl+z" lets go of Ctrl before
    // Z, as quick typing does: the sheet undoes on Z's release all the same.
    ASSERT_TRUE(XdoTool({"key", "ctrl+z"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return map.CellBuffer() == before; }, 10000));
    EXPECT_TRUE(map.GuardsIntact());
}

} // namespace
} // namespace platform::test
