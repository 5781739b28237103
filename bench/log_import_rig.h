// A sheet bound to a two-axis map whose names fit the generated sample logs (bench/log_sample.h):
// "ECU|Engine Speed" feeds the columns, "ECU|Manifold Pressure" the rows and "ECU|Throttle
// Angle" is the mapped value; both axes run over 0..2100, the channels' range. The host memory
// and the sheet are those of the sheet tests.
#pragma once

#include "tests/sheet/sheet_test_support.h"

namespace zrk::bench {

class LogImportRig {
public:
    LogImportRig() : f(32, 32) {
        f.host.trimclass = u"ECU";
        f.host.trimtitle = u"Throttle Angle";
        f.host.axisClass[0] = f.host.axisClass[1] = u"ECU";
        f.host.axisTitle[0] = u"Manifold Pressure";
        f.host.axisTitle[1] = u"Engine Speed";
        f.host.axisScaleMax[0] = f.host.axisScaleMax[1] = 2100.0f;
        f.map = &f.host.Describe(f.table); // the names moved: describe them again
        test::BindMap(f.sheet, *f.map);
    }

    CZRKSpreadSheet& Sheet() { return f.sheet; }

private:
    test::SheetFixture f;
};

} // namespace zrk::bench
