// SheetScene: a calibration map that looks like one, for the snapshots and the benchmark: a
// torque map over engine speed (columns) and load (rows), 0..250 Nm with one decimal, with
// break-point tables for both axes (a one-axis map has only the speed table).
#pragma once

#include "sheet_test_support.h"
#include "tests/support/bind_roles.h"

#include <cmath>

namespace zrk::test {

class SheetScene : public SheetFixture {
public:
    SheetScene(int32_t nx, int32_t ny)
        : SheetFixture(nx, ny, 2), speeds(nx, 0, 2), loads(ny == 0 ? 1 : ny, 0, 2) {
        host.scalemax = 250.0f;
        host.precision = 1;
        host.deprecision = 1;
        int32_t rows = ny == 0 ? 1 : ny;
        for (int32_t x = 0; x < nx; ++x)
            for (int32_t y = 0; y < rows; ++y)
                map->SetCellValue(host.Index(x, y), TorqueAt(x, y, nx, rows), true);

        DescribeTable(speeds, 20, u"rpm", u"Engine speed");
        for (int32_t x = 0; x < nx; ++x)
            speeds.SetCell(x, RawValue(500 + std::lround(7500.0 * x / std::max(nx - 1, 1))));
        if (ny == 0) {
            BindRole(sheet, &BoundRoles::horizontalTable, speedTable);
            return;
        }
        DescribeTable(loads, 21, u"%", u"Load");
        for (int32_t y = 0; y < ny; ++y)
            loads.SetCell(y, RawValue(std::lround(10.0 + 90.0 * y / std::max(ny - 1, 1))));
        BindAxisTables(sheet, loadTable, speedTable);
    }

    // Peak torque at mid speed and full load.
    static float TorqueAt(int32_t x, int32_t y, int32_t nx, int32_t ny) {
        double s = double(x) / std::max(nx - 1, 1);
        double l = double(y) / std::max(ny - 1, 1);
        return float(20.0 + 210.0 * (0.25 + 0.75 * l) * (1.0 - 1.6 * (s - 0.55) * (s - 0.55)));
    }

    HostMap speeds;
    HostMap loads;
    CZRKData_Parameter* speedTable = nullptr;
    CZRKData_Parameter* loadTable = nullptr;

private:
    // A one-axis break-point table whose raw values are its engineering values.
    void DescribeTable(HostMap& t, int16_t pnumber, const char16_t* units, const char16_t* title) {
        t.scalemax = 65535.0f;
        t.precision = 0;
        t.deprecision = 0;
        t.units = units;
        t.title = title;
        t.address = 0x6000 + pnumber;
        CZRKData_Parameter* record = &t.Describe(table, pnumber);
        (pnumber == 20 ? speedTable : loadTable) = record;
    }
};

} // namespace zrk::test
