// Snapshots of the whole control painted by the Qt backend through OnDraw, written as PNG files
// under the build folder (ZRK_CONTROL_SNAPSHOT_DIR) for a person to look at: the four layout
// positions, the graph alone in 3D (ssMode 2) and an incomplete description. A few pixel
// probes hold the pictures to the layout: the splitter bar's frame and the incomplete panel.
#include "control_host.h"

#include "qt/qt_device_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace zrk::test {
namespace {

using platform::Colour;
using platform::GetSysColour;
using platform::Rect;
using platform::SystemColour;

constexpr Rect kBounds{0, 0, 1000, 640};

Colour At(const platform::QtDeviceContext& dc, int32_t x, int32_t y) {
    const QRgb rgb = dc.Image().pixel(x, y);
    return Colour::Rgb(uint8_t(qRed(rgb)), uint8_t(qGreen(rgb)), uint8_t(qBlue(rgb)));
}

// A 16 × 12 torque map over speed (500 … 6500 rpm) and load (10 … 98 %).
void DescribeTorqueMap(ControlHost& host) {
    HostMap& map = host.DescribeMap(16, 12);
    map.axisScaleMin[1] = 500.0f;
    map.axisScaleRes[1] = 400.0f;
    map.axisScaleMax[1] = 6500.0f;
    map.axisScaleMin[0] = 10.0f;
    map.axisScaleRes[0] = 8.0f;
    map.axisScaleMax[0] = 98.0f;
    for (uint32_t x = 0; x < 16; ++x) {
        for (uint32_t y = 0; y < 12; ++y) {
            const float shape = 0.35f + 0.65f * std::sin(2.6f * float(x) / 15.0f);
            const float value = std::round(30.0f + 190.0f * float(y) / 11.0f * shape);
            host.Slot(0)->SetCellValue(map.Index(x, y), value, true);
        }
    }
    host.View().cursorX = host.View().cursor2X = 6;
    host.View().cursorY = host.View().cursor2Y = 4;
    host.View().selX1 = 5, host.View().selX2 = 8;
    host.View().selY1 = 3, host.View().selY2 = 5;
}

std::unique_ptr<platform::QtDeviceContext> Snapshot(ControlHost& host, const std::string& name) {
    auto window = std::make_unique<platform::QtDeviceContext>(kBounds.GetSize());
    host.control->OnDraw(*window, kBounds, kBounds);
    std::filesystem::create_directories(ZRK_CONTROL_SNAPSHOT_DIR);
    const std::string path = std::string(ZRK_CONTROL_SNAPSHOT_DIR) + "/" + name + ".png";
    EXPECT_TRUE(window->SavePng(path)) << path;
    return window;
}

// The bar's top row is the highlight, its bottom row the dark shadow, its middle button face.
void ExpectSplitterAt(const platform::QtDeviceContext& dc, const Rect& bar) {
    const int32_t x = bar.left + bar.Width() / 2;
    EXPECT_EQ(At(dc, x, bar.top), GetSysColour(SystemColour::ButtonHighlight));
    EXPECT_EQ(At(dc, x, bar.top + 2), GetSysColour(SystemColour::ButtonFace));
    EXPECT_EQ(At(dc, x, bar.bottom - 1), GetSysColour(SystemColour::DarkShadow3D));
}

TEST(ControlSnapshot, GraphAboveSpreadsheet) {
    ControlHost host;
    DescribeTorqueMap(host);
    host.View().displayLines = 2;
    const auto dc = Snapshot(host, "position0_graph_above");
    // 12 rows: H = 17 × 12 + 54 = 258 of 640 is 0.403: the split line is at 640 − 258 = 382
    // and the spreadsheet starts below the bar.
    EXPECT_EQ(host.control->SheetArea(), (Rect{0, 385, 1000, 640}));
    ExpectSplitterAt(*dc, host.control->SplitterBar());
}

TEST(ControlSnapshot, SpreadsheetAboveGraph) {
    ControlHost host;
    DescribeTorqueMap(host);
    host.View().layoutPosition = 1;
    host.View().graph3D = 1;
    const auto dc = Snapshot(host, "position1_sheet_above");
    EXPECT_EQ(host.control->SheetArea().top, 0);
    ExpectSplitterAt(*dc, host.control->SplitterBar());
}

TEST(ControlSnapshot, GraphOnly) {
    ControlHost host;
    DescribeTorqueMap(host);
    host.View().layoutPosition = 2;
    host.View().displayLines = 3;
    Snapshot(host, "position2_graph_only");
    EXPECT_EQ(host.control->GraphArea(), kBounds);
}

TEST(ControlSnapshot, SpreadsheetOnly) {
    ControlHost host;
    DescribeTorqueMap(host);
    host.View().layoutPosition = 3;
    Snapshot(host, "position3_sheet_only");
    EXPECT_EQ(host.control->SheetArea(), kBounds);
}

TEST(ControlSnapshot, SsModeTwoShowsTheSurfaceAlone) {
    ControlHost host;
    DescribeTorqueMap(host);
    host.control->SetSsMode(2);
    Snapshot(host, "ssmode2_surface");
    EXPECT_EQ(host.View().graph3D, 1);
    EXPECT_EQ(host.View().displayLines, 3);
    EXPECT_EQ(host.control->GraphArea(), kBounds);
}

TEST(ControlSnapshot, IncompleteDescription) {
    ControlHost host;
    const uint16_t one = 1;
    host.exchange->SetHeaderInfo(0, u"", u"Map", u"", u"", nullptr, nullptr, nullptr);
    host.exchange->SetAxisInfo(0, &one);
    const auto dc = Snapshot(host, "incomplete_map");
    EXPECT_EQ(At(*dc, 5, 5), GetSysColour(SystemColour::ButtonFace));
    EXPECT_EQ(At(*dc, 995, 635), GetSysColour(SystemColour::ButtonFace));
    // Down the middle: the background, then the panel's grey frame, then its white inside.
    const int32_t x = kBounds.Width() / 2;
    int32_t y = 0;
    while (y < kBounds.bottom && At(*dc, x, y) == GetSysColour(SystemColour::ButtonFace))
        ++y;
    ASSERT_LT(y, kBounds.Height() / 2);
    EXPECT_EQ(At(*dc, x, y), GetSysColour(SystemColour::ButtonShadow));
    EXPECT_EQ(At(*dc, x, y + 1), Colour::Rgb(0xFF, 0xFF, 0xFF));
}

} // namespace
} // namespace zrk::test
