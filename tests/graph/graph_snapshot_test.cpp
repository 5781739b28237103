// Snapshots of the graph painted by the Qt backend, written as PNG files for review into
// <build>/tests/graph/snapshots/, with a few pixel checks that the backend drew what the
// recording tests assert call by call.
#include "graph_rig.h"
#include "qt/qt_device_context.h"
#include "tests/support/bind_roles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace zrk::test {
namespace {

using platform::Colour;

std::string SnapshotPath(const std::string& name) {
    const std::filesystem::path dir = ZRK_GRAPH_SNAPSHOT_DIR;
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

// A crop of a snapshot enlarged four times, pixel for pixel, for looking at edges and lines.
void SaveZoomed(const platform::QtDeviceContext& dc, const platform::Rect& crop,
                const std::string& name) {
    const QImage part = dc.Image().copy(crop.left, crop.top, crop.Width(), crop.Height());
    const QImage zoomed = part.scaled(part.width() * 4, part.height() * 4, Qt::IgnoreAspectRatio,
                                      Qt::FastTransformation);
    EXPECT_TRUE(zoomed.save(QString::fromStdString(SnapshotPath(name)), "PNG")) << name;
}

Colour PixelAt(const platform::QtDeviceContext& dc, int32_t x, int32_t y) {
    const QRgb rgb = dc.Image().pixel(x, y);
    return Colour::Rgb(uint8_t(qRed(rgb)), uint8_t(qGreen(rgb)), uint8_t(qBlue(rgb)));
}

// A scalar parameter labelling an axis or the output.
struct Label {
    Label(std::u16string t, std::u16string u, uint16_t p)
        : title(std::move(t)), units(std::move(u)), precision(p) {
        record.title = title.c_str();
        record.units = units.c_str();
        record.precision = &precision;
    }
    std::u16string title;
    std::u16string units;
    uint16_t precision;
    CZRKData_Parameter record;
};

// A torque-like map: rising with speed (columns) and load (rows), with a gentle ripple.
float MapValue(uint32_t x, uint32_t y, uint32_t nx, uint32_t ny) {
    const float speed = float(x) / float(nx - 1);
    const float load = ny > 1 ? float(y) / float(ny - 1) : 0.5f;
    return std::round(30.0f + 170.0f * load * (0.35f + 0.65f * std::sin(speed * 2.6f)) +
                      12.0f * std::sin(float(x) * 0.9f));
}

class SnapshotRig {
public:
    SnapshotRig(int32_t nx, int32_t ny)
        : rig(nx, ny), speed(u"Engine speed", u"rpm", 0), load(u"Load", u"%", 0),
          torque(u"Torque", u"Nm", 0) {
        const uint32_t rows = ny == 0 ? 1 : uint32_t(ny);
        for (uint32_t x = 0; x < uint32_t(nx); ++x)
            for (uint32_t y = 0; y < rows; ++y)
                rig.SetValue(x, y, MapValue(x, y, uint32_t(nx), rows));
        std::vector<uint16_t> rpm;
        for (int32_t i = 0; i < nx; ++i)
            rpm.push_back(uint16_t(800 + i * 5200 / (nx - 1)));
        CZRKData_Parameter& table = rig.MakeTable(7, rpm, tableHolder);
        tableHolder->precision = 0;
        BindAxisTables(rig.graph, nullptr, &table);
        BindSites(rig.graph, &load.record, &speed.record);
        BindLiveValues(rig.graph, &torque.record, nullptr);
        rig.limitsPending = 1;
        rig.Bind(); // horizontal limits: the table's scale, 0..65535
    }

    // Paints into a fresh 1280 × 400 image (or `size`) and writes it.
    std::unique_ptr<platform::QtDeviceContext> Paint(const std::string& name,
                                                     platform::Size size = {1280, 400}) {
        auto dc = std::make_unique<platform::QtDeviceContext>(size);
        rig.graph.Draw(*dc, {0, 0, size.width, size.height});
        EXPECT_TRUE(dc->SavePng(SnapshotPath(name))) << name;
        return dc;
    }

    GraphRig rig;
    std::unique_ptr<HostMap> tableHolder;
    Label speed;
    Label load;
    Label torque;
};

TEST(GraphSnapshotTest, OneAxisMap) {
    SnapshotRig s(16, 0);
    s.rig.view.cursorX = 6;
    s.rig.view.selX1 = 4;
    s.rig.view.selX2 = 7;
    s.rig.host.SetFlags(s.rig.host.Index(10, 0), 0x02);
    s.rig.graph.UpdateHoverValues(700, 150);
    const auto dc = s.Paint("one_axis");
    // The plot background and the graph background are both the face colour.
    EXPECT_EQ(PixelAt(*dc, 60, 35), platform::GetSysColour(platform::SystemColour::ButtonFace));
}

TEST(GraphSnapshotTest, TwoAxisMapIn2DByLineMode) {
    for (uint8_t mode = 0; mode <= 3; ++mode) {
        SnapshotRig s(16, 12);
        s.rig.view.displayLines = mode;
        s.rig.view.cursorX = 5;
        s.rig.view.cursorY = 6;
        s.rig.view.selX1 = 5;
        s.rig.view.selX2 = 5;
        s.rig.view.selY1 = s.rig.view.selY2 = 6;
        s.rig.host.SetFlags(s.rig.host.Index(9, 6), 0x01);
        s.rig.host.SetFlags(s.rig.host.Index(11, 6), 0x08);
        const auto dc = s.Paint("two_axis_2d_mode" + std::to_string(mode));
        if (mode == 2)
            SaveZoomed(*dc, {700, 130, 900, 240}, "two_axis_2d_mode2_lines_x4");
        // The current line's marker at break-point 2 of row 6 is filled with its colour.
        const float value = MapValue(2, 6, 16, 12);
        const int32_t x = 55 + 2 * 1210 / 15;
        const int32_t y = int32_t(375 - value / 255.0f * 347);
        EXPECT_EQ(PixelAt(*dc, x, y), Colour(0x0000FF)) << int(mode);
    }
}

TEST(GraphSnapshotTest, ThreeDSlices) {
    SnapshotRig s(16, 12);
    s.rig.view.graph3D = 1;
    s.rig.view.displayLines = 2;
    s.rig.view.cursorX = 8;
    s.rig.view.cursorY = 6;
    s.rig.view.selX1 = s.rig.view.selX2 = 8;
    s.rig.view.selY1 = s.rig.view.selY2 = 6;
    const auto dc = s.Paint("two_axis_3d_slices");
    SaveZoomed(*dc, {40, 300, 240, 400}, "two_axis_3d_slices_floor_x4");
    SaveZoomed(*dc, {0, 0, 200, 20}, "two_axis_3d_slices_strip_x4");
    // The left wall, below its top edge.
    EXPECT_EQ(PixelAt(*dc, 60, 300), Colour(0xD0D0D0));
}

TEST(GraphSnapshotTest, ThreeDSurfaceWithSelectionAndZone) {
    SnapshotRig s(16, 12);
    s.rig.view.graph3D = 1;
    s.rig.view.displayLines = 3;
    s.rig.view.cursorX = 12;
    s.rig.view.cursorY = 3;
    s.rig.view.selX1 = 2;
    s.rig.view.selX2 = 5;
    s.rig.view.selY1 = 7;
    s.rig.view.selY2 = 9;
    CSSMapZone& zone = s.rig.zones.Add();
    zone.x1site = 9.0f;
    zone.x2site = 12.0f;
    zone.y1site = 8.0f;
    zone.y2site = 11.0f;
    zone.SetBackground(Colour(0x00C000));
    s.rig.host.SetFlags(s.rig.host.Index(7, 2), 0x01);
    s.rig.host.SetFlags(s.rig.host.Index(13, 5), 0x20);
    const auto dc = s.Paint("two_axis_3d_surface");
    SaveZoomed(*dc, {300, 140, 500, 250}, "two_axis_3d_surface_mesh_x4");
    EXPECT_EQ(PixelAt(*dc, 60, 300), Colour(0xD0D0D0));

    // The shaded surface: the same quads coloured by height and light, the mesh kept.
    s.rig.graph.SetSurfaceShading(true);
    const auto shaded = s.Paint("two_axis_3d_surface_shaded");
    SaveZoomed(*shaded, {300, 140, 500, 250}, "two_axis_3d_surface_shaded_x4");
    EXPECT_EQ(PixelAt(*shaded, 60, 300), Colour(0xD0D0D0));
    EXPECT_NE(PixelAt(*shaded, 700, 330), PixelAt(*dc, 700, 330));
}

TEST(GraphSnapshotTest, ShadedSurfaceOfALargeMap) {
    SnapshotRig s(64, 48);
    s.rig.view.graph3D = 1;
    s.rig.view.displayLines = 3;
    s.rig.view.cursorX = 30;
    s.rig.view.cursorY = 20;
    s.rig.graph.SetSurfaceShading(true);
    const auto dc = s.Paint("large_3d_surface_shaded");
    SaveZoomed(*dc, {500, 150, 700, 260}, "large_3d_surface_shaded_x4");
    EXPECT_EQ(PixelAt(*dc, 60, 300), Colour(0xD0D0D0));
}

TEST(GraphSnapshotTest, Placeholder) {
    SnapshotRig s(16, 12);
    const auto dc = s.Paint("placeholder", {149, 94});
    // "..." centred horizontally; vertical centring applies to single-line text only, so it
    // sits at the top, as on the original platform.
    bool dark = false;
    for (int32_t x = 60; x < 90; ++x)
        for (int32_t y = 0; y < 15; ++y)
            dark = dark || PixelAt(*dc, x, y).Red() < 0x80;
    EXPECT_TRUE(dark);
    EXPECT_EQ(PixelAt(*dc, 5, 5), platform::GetSysColour(platform::SystemColour::ButtonFace));
}

TEST(GraphSnapshotTest, PointsAboveTheDepthMaximum) {
    SnapshotRig s(16, 12);
    s.rig.view.displayLines = 3;
    s.rig.view.cursorY = 11;
    s.rig.graph.CurrentLimits().depthMaximum = 150.0f;
    const auto dc = s.Paint("above_depth_maximum");
    // Clipped segments end on the plot's top edge; nothing is drawn above it but the upper
    // halves of the markers of points at the edge (3 px).
    int32_t onEdge = 0;
    int32_t above = 0;
    for (int32_t x = 55; x < 1265; ++x) {
        onEdge += PixelAt(*dc, x, 28) == Colour(0x0000FF);
        for (int32_t y = 19; y < 25; ++y)
            above += PixelAt(*dc, x, y) == Colour(0x0000FF);
    }
    EXPECT_GT(onEdge, 10);
    EXPECT_EQ(above, 0);
}

} // namespace
} // namespace zrk::test
