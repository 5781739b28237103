// Snapshots of the spreadsheet painted by the Qt backend, written as PNG files for a person to
// look at (ZRK_SHEET_SNAPSHOT_DIR, under the build folder), with a few pixel probes that hold
// the pictures to the colour rules.
#include "sheet_scene.h"

#include "qt/qt_device_context.h"
#include "tests/support/bind_roles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace zrk::test {
namespace {

using platform::Colour;
using platform::Rect;

Colour At(const platform::QtDeviceContext& dc, int32_t x, int32_t y) {
    QRgb rgb = dc.Image().pixel(x, y);
    return Colour::Rgb(uint8_t(qRed(rgb)), uint8_t(qGreen(rgb)), uint8_t(qBlue(rgb)));
}

// Paints the scene's sheet at the top left of a surface of `size` and saves it as `name`.
std::unique_ptr<platform::QtDeviceContext> Snapshot(SheetScene& scene, platform::Size size,
                                                    const std::string& name) {
    auto dc = std::make_unique<platform::QtDeviceContext>(size);
    EXPECT_TRUE(scene.sheet.Paint(*dc, {0, 0, size.width, size.height})) << name;
    std::filesystem::create_directories(ZRK_SHEET_SNAPSHOT_DIR);
    std::string path = std::string(ZRK_SHEET_SNAPSHOT_DIR) + "/" + name + ".png";
    EXPECT_TRUE(dc->SavePng(path)) << path;
    return dc;
}

// A crop of a snapshot enlarged four times, pixel for pixel, for checking edges and lines.
void SaveZoomed(const platform::QtDeviceContext& dc, const Rect& crop, const std::string& name) {
    QImage part = dc.Image().copy(crop.left, crop.top, crop.Width(), crop.Height());
    QImage zoomed = part.scaled(part.width() * 4, part.height() * 4, Qt::IgnoreAspectRatio,
                                Qt::FastTransformation);
    std::string path = std::string(ZRK_SHEET_SNAPSHOT_DIR) + "/" + name + ".png";
    EXPECT_TRUE(zoomed.save(QString::fromStdString(path), "PNG")) << path;
}

// The background of cell (x, y) two pixels inside its top left corner, clear of the text.
Colour CellBack(const SheetScene& scene, const platform::QtDeviceContext& dc, uint32_t x,
                uint32_t y) {
    Rect r = scene.CellRect(x, y);
    return At(dc, r.left + 2, r.top + 2);
}

// Tags, interpolated cells, log hits, a selection, a zone, a changed break-point and the
// graph's line markers on the 16 × 12 map.
void Decorate(SheetScene& s) {
    for (uint32_t x : {2u, 7u, 12u})
        s.host.SetFlags(s.host.Index(x, 2), 0x01);
    for (uint32_t x = 3; x < 7; ++x)
        s.host.SetFlags(s.host.Index(x, 2), 0x02);
    for (uint32_t x = 8; x < 12; ++x)
        s.host.SetFlags(s.host.Index(x, 2), 0x02 | 0x01 * (x == 10));
    s.host.SetFlags(s.host.Index(4, 9), 0x04);
    s.host.SetFlags(s.host.Index(5, 9), 0x04 | 0x01);
    s.host.SetFlags(s.host.Index(6, 9), 0x08);
    s.host.SetFlags(s.host.Index(7, 9), 0x20);
    s.host.SetFlags(s.host.Index(8, 9), 0x40);
    s.host.SetFlags(s.host.Index(9, 9), 0x80);
    s.host.SetFlags(s.host.Index(10, 9), 0xC0);
    s.view.selX1 = 2, s.view.selX2 = 5, s.view.selY1 = 5, s.view.selY2 = 7;
    s.host.SetFlags(s.host.Index(3, 6), 0x01); // tagged inside the selection
    s.view.cursorX = s.view.cursor2X = 4;
    s.view.cursorY = s.view.cursor2Y = 6;
    s.view.rowColumnView = 1;
    s.view.displayLines = 2;
    s.view.verticalIndexed = 1;
    CSSMapZone& zone = s.owner.zones.Add();
    zone.x1site = 11, zone.y1site = 5, zone.x2site = 14, zone.y2site = 7;
    zone.SetBackground(Colour(0xC0E0FF)); // light orange
    zone.SetForeground(Colour(0x003070));
    s.speeds.SetFlags(9, 0x10);
}

TEST(SheetSnapshot, OneAxisMap) {
    SheetScene s(20, 0);
    s.host.SetFlags(3, 0x01);
    s.host.SetFlags(6, 0x02);
    s.view.cursorX = 5;
    s.view.selX1 = 5, s.view.selX2 = 8;
    auto dc = Snapshot(s, {800, 120}, "one_axis");
    EXPECT_EQ(CellBack(s, *dc, 3, 0), Colour(0xFF00FF));
    EXPECT_EQ(CellBack(s, *dc, 5, 0), s.sheet.Colours().cursorBack);
    EXPECT_EQ(CellBack(s, *dc, 7, 0), s.sheet.Colours().selBack);
}

TEST(SheetSnapshot, TwoAxisMapWithFlagsSelectionAndZone) {
    SheetScene s(16, 12);
    Decorate(s);
    auto dc = Snapshot(s, {860, 290}, "two_axis");
    SaveZoomed(*dc, {0, 0, 240, 80}, "two_axis_corner_x4");
    SaveZoomed(*dc, {140, 100, 300, 150}, "two_axis_cursor_x4");
    const SheetColours& c = s.sheet.Colours();
    EXPECT_EQ(CellBack(s, *dc, 2, 2), Colour(0xFF00FF));  // tagged
    EXPECT_EQ(CellBack(s, *dc, 4, 2), Colour(0xFFFF00));  // interpolated
    EXPECT_EQ(CellBack(s, *dc, 10, 2), Colour(0xFF00FF)); // both: the tag wins
    EXPECT_EQ(CellBack(s, *dc, 5, 9), Colour(0x00FFFF));  // log hit wins
    EXPECT_EQ(CellBack(s, *dc, 2, 5), c.selBack);
    EXPECT_EQ(CellBack(s, *dc, 3, 6), Colour(0x7F007F)); // selected and tagged
    EXPECT_EQ(CellBack(s, *dc, 4, 6), c.cursorBack);
    EXPECT_EQ(CellBack(s, *dc, 4, 0), c.lineBack);        // column view: cursor's column
    EXPECT_EQ(CellBack(s, *dc, 12, 6), Colour(0xC0E0FF)); // zone
    EXPECT_EQ(CellBack(s, *dc, 0, 0), c.cellBack);
}

TEST(SheetSnapshot, BigMap) {
    SheetScene s(16, 12);
    Decorate(s);
    s.view.bigMap = 1;
    auto dc = Snapshot(s, {1280, 520}, "two_axis_bigmap");
    EXPECT_EQ(s.sheet.Metrics().cellHeight, 34);
    EXPECT_EQ(CellBack(s, *dc, 2, 2), Colour(0xFF00FF));
    EXPECT_EQ(CellBack(s, *dc, 4, 6), s.sheet.Colours().cursorBack);
}

TEST(SheetSnapshot, Format3Binary) {
    SheetScene s(16, 12);
    Decorate(s);
    s.view.sheetFormat = 3;
    auto dc = Snapshot(s, {1280, 290}, "two_axis_format3");
    EXPECT_GT(s.sheet.Metrics().cellWidth, 46) << "sixteen binary digits widen the cells";
    EXPECT_EQ(CellBack(s, *dc, 2, 2), Colour(0xFF00FF));
}

TEST(SheetSnapshot, MappingShading) {
    SheetScene s(16, 12);
    HostScalar load(s.table, 1, 0.0f, 100.0f);
    HostScalar speed(s.table, 2, 0.0f, 10000.0f);
    HostScalar torque(s.table, 3, 0.0f, 250.0f);
    HostScalar trim(s.table, 4, 0.0f, 250.0f);
    load.host.title = u"Load";
    load.host.precision = 1;
    speed.host.title = u"Engine speed";
    speed.host.precision = 0;
    torque.host.title = u"Torque";
    torque.host.units = u"Nm";
    torque.host.precision = 1;
    trim.host.title = u"Trim";
    trim.host.units = u"Nm";
    trim.host.address = 0x7000;
    s.host.axisScaleMin[1] = 500.0f; // display ranges of the two axes
    s.host.axisScaleMax[1] = 8000.0f;
    s.host.axisScaleMin[0] = 10.0f;
    s.host.axisScaleMax[0] = 100.0f;
    speed.Set(3900.0f);
    load.Set(52.0f);
    torque.Set(143.2f);
    trim.Set(141.0f);
    BindRole(s.sheet, &BoundRoles::horizontalSite, speed.record);
    BindRole(s.sheet, &BoundRoles::verticalSite, load.record);
    BindLiveValues(s.sheet, torque.record, trim.record);
    s.host.SetFlags(s.host.Index(6, 5), 0x08); // mapped earlier: keeps a green stripe
    s.host.SetFlags(s.host.Index(3, 3), 0x08);
    s.view.mappingMode = 2;
    s.view.verticalIndexed = 1;
    s.view.cursorX = 7, s.view.cursorY = 6;
    auto dc = Snapshot(s, {860, 310}, "mapping");
    SaveZoomed(*dc, {260, 100, 460, 170}, "mapping_point_x4");
    SaveZoomed(*dc, {40, 0, 440, 22}, "mapping_bar_x4");
    // Position (3900 - 500) / 7500 × 15 = 6.8 columns, (52 - 10) / 90 × 11 = 5.13 rows.
    Colour nearest = CellBack(s, *dc, 7, 5);
    EXPECT_EQ(nearest.Red(), nearest.Green());
    EXPECT_EQ(nearest.Blue(), 255);
    EXPECT_LT(nearest.Red(), 127) << "the cell nearest the point is the deepest blue";
    EXPECT_EQ(CellBack(s, *dc, 6, 5), Colour(0x00FF00)) << "stripe of the mapped cell";
    EXPECT_EQ(CellBack(s, *dc, 3, 3), Colour(0x00FF00)) << "not shaded: flag colour";
    EXPECT_EQ(CellBack(s, *dc, 0, 0), s.sheet.Colours().cellBack);
}

} // namespace
} // namespace zrk::test
