/*
 * Checks the slot table that stores a host's description pointers. A record is made for a slot in
 * 0..255 by the first setter that names it, and Count follows the highest slot touched. Any
 * pnumber outside that range is ignored. SetAxisInfo sizes the per-axis arrays from the dimension
 * count, and the axis setters store only into axes those arrays hold. Records keep the host's
 * pointers rather than copies of values, so reads through the codec follow later changes to host
 * memory or scale limits, and a repeated setter redirects them.
 */
#include "host_map_fixture.h"

#include "model/parameter_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zrk {
namespace {

using test::HostMap;

// Slot returns null both for unused slots inside 0..255 and for numbers outside it, so callers can
// probe it without a range check.
TEST(ParameterTable, StartsEmpty) {
    ParameterTable table;
    EXPECT_EQ(table.Count(), 0);
    for (int32_t pnumber : {-1, 0, 1, 255, 256})
        EXPECT_EQ(table.slot(pnumber), nullptr);
}

// Count is one past the highest slot a setter touched: slot 5 gives 6, and only slot 5 gets a
// record. Fields that setter does not receive, such as datamap, stay null.
TEST(ParameterTable, SetterCreatesOnlyItsSlotAndRaisesTheCount) {
    ParameterTable table;
    const int32_t ncells = 4;
    table.SetDataInfo(5, &ncells, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr);
    EXPECT_EQ(table.Count(), 6);
    for (int32_t pnumber = 0; pnumber < 5; ++pnumber)
        EXPECT_EQ(table.slot(pnumber), nullptr) << pnumber;
    ASSERT_NE(table.slot(5), nullptr);
    EXPECT_EQ(table.slot(5)->ncells, &ncells);
    EXPECT_EQ(table.slot(5)->datamap, nullptr);

    // A lower slot creates its record but leaves the count alone.
    table.SetAxisInfo(2, nullptr);
    EXPECT_EQ(table.Count(), 6);
    EXPECT_NE(table.slot(2), nullptr);
    // Slot 255 is the last valid one and raises Count to 256.
    table.SetAxisInfo(255, nullptr);
    EXPECT_EQ(table.Count(), 256);
}

// Every operation, called with a pnumber outside 0..255, stores nothing.
TEST(ParameterTable, PnumberOutsideTheTableIsIgnoredByEveryOperation) {
    const uint16_t dims = 3;
    // Each value gets a fresh table, so a stray record left by any one operation is caught. -32768
    // is the smallest int16_t.
    for (int16_t pnumber : {int16_t(-1), int16_t(256), int16_t(300), int16_t(-32768)}) {
        ParameterTable table;
        table.SetMapPointers(pnumber, nullptr, nullptr, nullptr, nullptr, nullptr);
        table.SetHeaderInfo(pnumber, u"c", u"t", u"l", u"d", nullptr, nullptr, nullptr);
        table.SetAddressInfo(pnumber, nullptr, nullptr, nullptr);
        table.SetDataInfo(pnumber, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr);
        table.SetPreScaleInfo(pnumber, nullptr, nullptr, nullptr);
        table.SetScaleInfo_General(pnumber, u"u", nullptr);
        table.SetScaleInfo_Scaling(pnumber, nullptr, nullptr, nullptr, nullptr);
        table.SetScaleInfo_Display(pnumber, nullptr, nullptr, nullptr, nullptr);
        table.SetStringInfo(pnumber, nullptr, nullptr, nullptr, nullptr);
        table.SetStringColourInfo(pnumber, nullptr, nullptr);
        table.SetTrimInfo(pnumber, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        // A real dimension count, so that only the rejected pnumber, not a missing ndimensions,
        // can keep the axis setters below from storing.
        table.SetAxisInfo(pnumber, &dims);
        table.SetAxisHeaderInfo(pnumber, 0, nullptr, nullptr, nullptr);
        table.SetAxisScaleInfo_General(pnumber, 0, nullptr, nullptr);
        table.SetAxisScaleInfo_Scaling(pnumber, 0, nullptr, nullptr, nullptr, nullptr);
        table.SetAxisScaleInfo_Display(pnumber, 0, nullptr, nullptr, nullptr, nullptr);
        table.SetAxisStringInfo(pnumber, 0, nullptr, nullptr, nullptr, nullptr);
        table.SetAxisStringColourInfo(pnumber, 0, nullptr, nullptr);
        EXPECT_EQ(table.Count(), 0) << pnumber;
        for (int32_t slot = 0; slot < ParameterTable::kSlotCount; ++slot)
            ASSERT_EQ(table.slot(slot), nullptr) << pnumber;
    }
}

// The host values a fully described map points to land in the fields of the same names.
TEST(ParameterTable, DescriptionStoresEveryPointerInItsField) {
    // Twelve columns by sixteen rows of two-byte cells, plus a two-entry string list, described
    // into slot 3, which makes Count 4.
    HostMap host(12, 16, 2);
    host.SetStrings({{u"Off", 1, 0, 0x0000FF}, {u"On", 1, 1, 0x00FF00}});
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table, 3);
    EXPECT_EQ(table.Count(), 4);

    EXPECT_EQ(map.datamap, host.datamap());
    EXPECT_EQ(map.shadowmap, host.shadowmap());
    EXPECT_EQ(map.lastupdate, &host.lastupdate);
    EXPECT_EQ(map.lastwrite, &host.lastwrite);
    EXPECT_EQ(map.device, host.device.c_str());
    EXPECT_EQ(map.pclass, host.pclass.c_str());
    EXPECT_EQ(map.title, host.title.c_str());
    EXPECT_EQ(map.legend, host.legend.c_str());
    EXPECT_EQ(map.description, host.description.c_str());
    EXPECT_EQ(map.altcolour, &host.altcolour);
    EXPECT_EQ(map.usealtcolour, &host.usealtcolour);
    EXPECT_EQ(map.dummyvariable, &host.dummyvariable);
    EXPECT_EQ(map.pagecode, &host.pagecode);
    EXPECT_EQ(map.sectorcode, &host.sectorcode);
    EXPECT_EQ(map.address, &host.address);
    EXPECT_EQ(map.ncells, &host.ncells);
    EXPECT_EQ(map.bytespercell, &host.bytespercell);
    EXPECT_EQ(map.naddrbytes, &host.naddrbytes);
    EXPECT_EQ(map.psigned, &host.psigned);
    EXPECT_EQ(map.isshadowed, &host.isshadowed);
    EXPECT_EQ(map.deformat, &host.deformat);
    EXPECT_EQ(map.depriority, &host.depriority);
    EXPECT_EQ(map.deprecision, &host.deprecision);
    EXPECT_EQ(map.detransfer, &host.detransfer);
    EXPECT_EQ(map.prescale, &host.prescale);
    EXPECT_EQ(map.prescalemin, &host.prescalemin);
    EXPECT_EQ(map.prescalemax, &host.prescalemax);
    EXPECT_EQ(map.units, host.units.c_str());
    EXPECT_EQ(map.precision, &host.precision);
    EXPECT_EQ(map.scalemin, &host.scalemin);
    EXPECT_EQ(map.scalemax, &host.scalemax);
    EXPECT_EQ(map.scaleres, &host.scaleres);
    EXPECT_EQ(map.scalepoints, &host.scalepoints);
    EXPECT_EQ(map.displaymin, &host.displaymin);
    EXPECT_EQ(map.displaymax, &host.displaymax);
    EXPECT_EQ(map.displayres, &host.displayres);
    EXPECT_EQ(map.displaypoints, &host.displaypoints);
    EXPECT_EQ(map.trimmin, &host.trimmin);
    EXPECT_EQ(map.trimmax, &host.trimmax);
    EXPECT_EQ(map.trimtitle, host.trimtitle.c_str());
    EXPECT_EQ(map.trimlegend, host.trimlegend.c_str());
    EXPECT_EQ(map.trimunits, host.trimunits.c_str());
    EXPECT_EQ(map.trimclass, host.trimclass.c_str());
    EXPECT_EQ(map.ndimensions, &host.ndimensions);
    ASSERT_NE(map.nstrings, nullptr);
    EXPECT_EQ(*map.nstrings, 2);
    EXPECT_EQ(std::u16string(map.stringlist[1]), u"On");
    // Masks and compare values take two 32-bit words per string, low word first, so index 2 is the
    // low word for "On".
    EXPECT_EQ(map.masklist[2], 1u);
    EXPECT_EQ(map.comparelist[2], 1u);
    EXPECT_EQ(map.colourcodes[1], 0x00FF00u);
    EXPECT_EQ(map.usecolours, &host.usecolours);

    for (size_t axis = 0; axis < 2; ++axis) {
        EXPECT_EQ(map.axispclass[axis], host.axisClass[axis].c_str());
        EXPECT_EQ(map.axistitle[axis], host.axisTitle[axis].c_str());
        EXPECT_EQ(map.axisunits[axis], host.axisUnits[axis].c_str());
        EXPECT_EQ(map.axisprecision[axis], &host.axisPrecision[axis]);
        EXPECT_EQ(map.axisscalemin[axis], &host.axisScaleMin[axis]);
        EXPECT_EQ(map.axisscalemax[axis], &host.axisScaleMax[axis]);
        EXPECT_EQ(map.axisscaleres[axis], &host.axisScaleRes[axis]);
        EXPECT_EQ(map.axisscalepoints[axis], &host.axisPoints[axis]);
        // The fixture passes the same point counters for scaling and display, so both fields point
        // at host.axisPoints.
        EXPECT_EQ(map.axisdisplaypoints[axis], &host.axisPoints[axis]);
    }
}

TEST(ParameterTable, AxisStringOperationsFillTheirEntries) {
    ParameterTable table;
    const uint16_t dims = 3;
    const uint16_t count = 2;
    const char16_t* const strings[] = {u"a", u"b"};
    // Two words per string in masks and compares, matching the layout the fixture builds.
    const uint32_t masks[] = {1, 0, 1, 0};
    const uint32_t compares[] = {0, 0, 1, 0};
    const int32_t use = 1;
    const uint32_t colours[] = {1, 2};
    table.SetAxisInfo(0, &dims);
    // Only axis 1 is given strings and colours. The record keeps the caller's arrays by pointer,
    // and axis 0 stays null.
    table.SetAxisStringInfo(0, 1, &count, strings, masks, compares);
    table.SetAxisStringColourInfo(0, 1, &use, colours);
    const CZRKData_Parameter& record = *table.slot(0);
    EXPECT_EQ(record.axisnstrings[1], &count);
    EXPECT_EQ(record.axisstringlist[1], strings);
    EXPECT_EQ(record.axismasklist[1], masks);
    EXPECT_EQ(record.axiscomparelist[1], compares);
    EXPECT_EQ(record.axisusecolours[1], &use);
    EXPECT_EQ(record.axiscolourcodes[1], colours);
    EXPECT_EQ(record.axisnstrings[0], nullptr);
}

TEST(ParameterTable, AxisInfoMakesArraysForEachAxisWithASpareEntry) {
    ParameterTable table;
    const uint16_t dims = 3;
    table.SetAxisInfo(0, &dims);
    const CZRKData_Parameter& record = *table.slot(0);
    EXPECT_EQ(record.ndimensions, &dims);
    // Three dimensions give AxisCount 2. Header, unit and scale arrays get one entry more than the
    // axis count, string and colour arrays get exactly one per axis, and every entry starts null.
    EXPECT_EQ(record.AxisCount(), 2);
    for (const auto* array :
         {&record.axispclass, &record.axistitle, &record.axislegend, &record.axisunits})
        EXPECT_EQ(array->size(), 3u);
    EXPECT_EQ(record.axisprecision.size(), 3u);
    EXPECT_EQ(record.axisscalepoints.size(), 3u);
    EXPECT_EQ(record.axisdisplaypoints.size(), 3u);
    EXPECT_EQ(record.axisdisplaymin.size(), 3u);
    EXPECT_EQ(record.axisnstrings.size(), 2u);
    EXPECT_EQ(record.axisstringlist.size(), 2u);
    EXPECT_EQ(record.axiscolourcodes.size(), 2u);
    EXPECT_EQ(record.axisusecolours.size(), 2u);
    for (const auto* entry : record.axisscalepoints)
        EXPECT_EQ(entry, nullptr);
}

TEST(ParameterTable, AxisSettersStoreOnlyForAnExistingAxis) {
    ParameterTable table;
    const uint16_t dims = 3;
    table.SetAxisInfo(0, &dims);
    table.SetAxisHeaderInfo(0, 1, u"class", u"title", u"legend");
    // Axis 2 exists in the arrays only as the spare entry, and -1 is below range. The setter
    // stores nothing for either, and axis 0, never set, stays null.
    table.SetAxisHeaderInfo(0, 2, u"spare", u"spare", u"spare");
    table.SetAxisHeaderInfo(0, -1, u"neg", u"neg", u"neg");
    const CZRKData_Parameter& record = *table.slot(0);
    EXPECT_EQ(std::u16string(record.axispclass[1]), u"class");
    EXPECT_EQ(std::u16string(record.axistitle[1]), u"title");
    EXPECT_EQ(std::u16string(record.axislegend[1]), u"legend");
    EXPECT_EQ(record.axispclass[0], nullptr);
    EXPECT_EQ(record.axispclass[2], nullptr); // the spare entry stays empty
}

TEST(ParameterTable, DimensionCountBelowTwoMakesNoArrays) {
    // With zero or one dimension there is no axis, so no arrays are made and the axis setter that
    // follows stores nothing. A null ndimensions pointer behaves the same.
    for (uint16_t dims : {uint16_t(0), uint16_t(1)}) {
        ParameterTable table;
        table.SetAxisInfo(4, &dims);
        const int32_t points = 8;
        table.SetAxisScaleInfo_Scaling(4, 0, nullptr, nullptr, nullptr, &points);
        const CZRKData_Parameter& record = *table.slot(4);
        EXPECT_EQ(record.ndimensions, &dims);
        EXPECT_FALSE(record.HasAxisArrays());
        EXPECT_TRUE(record.axisscalepoints.empty());
    }
    ParameterTable table;
    table.SetAxisInfo(0, nullptr);
    table.SetAxisScaleInfo_General(0, 0, u"u", nullptr);
    EXPECT_FALSE(table.slot(0)->HasAxisArrays());
}

TEST(ParameterTable, SecondAxisInfoReplacesTheArraysWithEmptyOnes) {
    ParameterTable table;
    uint16_t dims = 3;
    const int32_t points = 5;
    table.SetAxisInfo(0, &dims);
    table.SetAxisScaleInfo_Scaling(0, 1, nullptr, nullptr, nullptr, &points);
    dims = 2;
    // Calling SetAxisInfo again rebuilds the arrays from the new count. Two dimensions give one
    // axis and two entries, and whatever axis 1 held before is dropped.
    table.SetAxisInfo(0, &dims);
    const CZRKData_Parameter& record = *table.slot(0);
    EXPECT_EQ(record.AxisCount(), 1);
    EXPECT_EQ(record.axisscalepoints.size(), 2u);
    EXPECT_EQ(record.axisscalepoints[1], nullptr);
}

TEST(ParameterTable, RepeatedSetterReplacesPointersAndReadsFollowTheNewMemory) {
    HostMap first(4, 0, 1);
    HostMap second(4, 0, 1);
    // Each host holds a different byte at cell 2, so the raw read shows which datamap the record
    // follows after SetMapPointers is called a second time on the same slot.
    first.SetCell(2, 0x11);
    second.SetCell(2, 0x22);
    ParameterTable table;
    CZRKData_Parameter& map = first.Describe(table);
    RawValue raw = 0;
    ASSERT_TRUE(map.ReadRawCell(2, raw));
    EXPECT_EQ(raw, 0x11u);
    // The map reference is used again after this call, and the next read sees the second host's
    // byte, so the setter changed the record already in slot 0.
    table.SetMapPointers(0, second.datamap(), second.shadowmap(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(map.ReadRawCell(2, raw));
    EXPECT_EQ(raw, 0x22u);
    EXPECT_EQ(map.bytespercell, &first.bytespercell); // nothing else changed
}

TEST(ParameterTable, HostChangeToTheScaleShowsAtTheNextReadWithoutACall) {
    HostMap host(4, 0, 1);
    host.SetCell(0, 255);
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    float value = 0.0f;
    ASSERT_TRUE(map.GetCellValue(0, value));
    EXPECT_EQ(value, 100.0f);
    // The scale limits are read through the stored pointers at each read. Raw 255 is the top of
    // the scale, so it reads 100 and then, with no setter called, 200.
    host.scalemax = 200.0f;
    ASSERT_TRUE(map.GetCellValue(0, value));
    EXPECT_EQ(value, 200.0f);
}

TEST(CellGeometry, TwoDimensionalIndexIsColumnTimesRowCountPlusRow) {
    HostMap host(/*nx*/ 12, /*ny*/ 16, 2);
    ParameterTable table;
    CZRKData_Parameter& map = host.Describe(table);
    // The index is column times row count plus row: 3 * 16 + 5 = 53. With two bytes per cell the
    // value starts at byte 106, stored most significant byte first, so 0xBE precedes 0xEF.
    EXPECT_EQ(host.Index(3, 5), 53u);
    // Written through the codec at (3, 5); found in host memory at byte 53 * 2.
    RawValue block[] = {0xBEEF};
    // A one-element block at (3, 5), written through the codec rather than the fixture.
    ASSERT_TRUE(map.WriteRawBlock(3, 5, 3, 5, block));
    EXPECT_EQ(host.CellBytes()[106], 0xBE);
    EXPECT_EQ(host.CellBytes()[107], 0xEF);
}

} // namespace
} // namespace zrk
