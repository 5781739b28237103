// Host zones: the lookup by cell and the zone's own colours.
#include "model/map_zone_list.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace zrk {
namespace {

using platform::Colour;

// Adds a zone and sets its two corner sites. The reference returned lets tests compare addresses
// with what FindZone answers.
CSSMapZone& AddZone(CMapZoneList& list, float x1, float y1, float x2, float y2) {
    CSSMapZone& zone = list.Add();
    zone.x1site = x1;
    zone.y1site = y1;
    zone.x2site = x2;
    zone.y2site = y2;
    return zone;
}

// Scans a 10 by 10 grid and collects each cell for which FindZone answers this very zone, so a
// cell taken by an earlier overlapping zone drops out of the set.
std::set<std::pair<uint32_t, uint32_t>> CellsOf(const CMapZoneList& list, const CSSMapZone* zone) {
    std::set<std::pair<uint32_t, uint32_t>> cells;
    for (uint32_t x = 0; x < 10; ++x)
        for (uint32_t y = 0; y < 10; ++y)
            if (list.FindZone(x, y) == zone)
                cells.insert({x, y});
    return cells;
}

TEST(MapZoneList, BoundsAreIncluded) {
    CMapZoneList list;
    const CSSMapZone& zone = AddZone(list, 2, 1, 4, 3);
    std::set<std::pair<uint32_t, uint32_t>> expected;
    // Both corners are inclusive: columns 2 to 4 and rows 1 to 3 give 3 × 3 = 9 cells.
    for (uint32_t x = 2; x <= 4; ++x)
        for (uint32_t y = 1; y <= 3; ++y)
            expected.insert({x, y});
    EXPECT_EQ(CellsOf(list, &zone), expected);
}

TEST(MapZoneList, FractionalSitesCompareAsNumbers) {
    CMapZoneList list;
    // 2.5 to 4.5 takes columns 3 and 4 only, and a zero-height zone at row 0 still holds row 0.
    const CSSMapZone& zone = AddZone(list, 2.5f, 0, 4.5f, 0);
    EXPECT_EQ(list.FindZone(2, 0), nullptr);
    EXPECT_EQ(list.FindZone(3, 0), &zone);
    EXPECT_EQ(list.FindZone(4, 0), &zone);
    EXPECT_EQ(list.FindZone(5, 0), nullptr);
    EXPECT_EQ(list.FindZone(3, 1), nullptr);
}

TEST(MapZoneList, EarlierZoneWinsWhereZonesOverlap) {
    CMapZoneList list;
    const CSSMapZone& first = AddZone(list, 0, 0, 5, 5);
    const CSSMapZone& second = AddZone(list, 3, 3, 8, 8);
    // (4,4) lies in both zones and the first one added answers; (6,6) lies only in the second.
    EXPECT_EQ(list.FindZone(4, 4), &first);
    EXPECT_EQ(list.FindZone(6, 6), &second);
    EXPECT_EQ(list.FindZone(9, 9), nullptr);
    EXPECT_EQ(list.Count(), 2);
    // Last is the zone added most recently.
    EXPECT_EQ(list.Last(), &second);
}

TEST(MapZoneList, EmptyListHasNoZoneAndNoLast) {
    CMapZoneList list;
    EXPECT_EQ(list.FindZone(0, 0), nullptr);
    EXPECT_EQ(list.Last(), nullptr); // so a "set zone" command has nothing to change
    EXPECT_EQ(list.Count(), 0);
}

TEST(MapZoneList, NewZoneCoversCellZeroInRedOnBlack) {
    CMapZoneList list;
    // The colour values are there from the start, but pens and brushes are made only by the colour
    // setters, as the next test shows.
    const CSSMapZone& zone = list.Add();
    EXPECT_EQ(list.FindZone(0, 0), &zone);
    EXPECT_EQ(list.FindZone(1, 0), nullptr);
    EXPECT_EQ(list.FindZone(0, 1), nullptr);
    EXPECT_EQ(zone.background, Colour(0x0000FF));
    EXPECT_EQ(zone.foreground, Colour(0x000000));
    EXPECT_FALSE(zone.backgroundPen) << "no pen until a colour is set";
    EXPECT_FALSE(zone.foregroundBrush);
}

TEST(SSMapZone, SettingAColourRemakesThatRolesPenAndBrush) {
    CSSMapZone zone;
    // Setting a colour makes both the pen, of width 1, and the brush for that role, and leaves the
    // other role's pen unmade.
    zone.SetBackground(Colour(0x00FF00));
    ASSERT_TRUE(zone.backgroundPen && zone.backgroundBrush);
    EXPECT_EQ(zone.backgroundPen->colour, Colour(0x00FF00));
    EXPECT_EQ(zone.backgroundPen->width, 1);
    EXPECT_EQ(zone.backgroundBrush->colour, Colour(0x00FF00));
    EXPECT_FALSE(zone.foregroundPen);
    // A second call remakes the pen in the new colour. Setting the foreground afterwards leaves
    // the background value as it was.
    zone.SetBackground(Colour(0x112233));
    EXPECT_EQ(zone.backgroundPen->colour, Colour(0x112233));
    zone.SetForeground(Colour(0xFFFFFF));
    ASSERT_TRUE(zone.foregroundPen && zone.foregroundBrush);
    EXPECT_EQ(zone.foregroundBrush->colour, Colour(0xFFFFFF));
    EXPECT_EQ(zone.background, Colour(0x112233));
}

} // namespace
} // namespace zrk
