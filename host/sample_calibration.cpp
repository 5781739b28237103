/*
 * Builds the built-in sample calibration. It first describes three axes and five maps, each with
 * its cell encoding and its offset inside a 2048-byte image. It then fills an image that starts
 * erased, writing each axis's break-points and each map's cells from a formula over break-point
 * values. ImageWriter looks maps and axes up in the description, so Describe must run before any
 * writing. The finished bytes are moved into the calibration's image.
 */
#include "sample_calibration.h"

#include "cell_codec.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace zrkhost {

namespace {

// The tables sit back to back below this size. Fuel at 0x0100 takes 16 × 16 × 2 = 512 bytes and
// ends where ignition begins at 0x0300. The last table, torque at 0x0510, ends at 0x0510 + 16 × 4
// = 0x0550.
constexpr size_t kImageBytes = 2048;
constexpr uint8_t kErased = 0xFF; // unused flash reads as erased

// Collects the cell width, signedness, scale range and resolution that WriteValue receives for
// every cell of a table.
CellEncoding Encoding(uint16_t bytes, bool isSigned, float min, float max, float res) {
    CellEncoding encoding;
    encoding.bytes = bytes;
    encoding.isSigned = isSigned;
    encoding.scaleMin = min;
    encoding.scaleMax = max;
    encoding.scaleRes = res;
    return encoding;
}

AxisDescription Axis(std::string id, std::string title, std::string legend, std::string units,
                     uint64_t offset, int32_t points, CellEncoding encoding, float first,
                     float last, std::string input) {
    AxisDescription axis;
    axis.id = std::move(id);
    axis.pclass = "ENG";
    axis.title = std::move(title);
    axis.legend = std::move(legend);
    axis.units = std::move(units);
    axis.offset = offset;
    axis.points = points;
    axis.encoding = encoding;
    axis.first = first;
    axis.last = last;
    axis.input = std::move(input);
    return axis;
}

// The legend copies the title and the live value is named after it, e.g. "Base injection time
// measured"; entry precision starts equal to the display precision.
MapDescription Map(std::string name, std::string pclass, std::string title, std::string units,
                   uint64_t offset, CellEncoding encoding, float displayMin, float displayMax,
                   float displayRes, uint16_t precision, std::string x, std::string y) {
    MapDescription map;
    map.name = std::move(name);
    map.pclass = std::move(pclass);
    map.title = std::move(title);
    map.legend = map.title;
    map.units = std::move(units);
    map.offset = offset;
    map.encoding = encoding;
    map.displayMin = displayMin;
    map.displayMax = displayMax;
    map.displayRes = displayRes;
    map.precision = precision;
    map.entryPrecision = precision;
    map.xAxis = std::move(x);
    map.yAxis = std::move(y);
    map.liveClass = "LOG";
    map.liveTitle = map.title + " measured";
    return map;
}

class ImageWriter {
public:
    ImageWriter(Calibration& calibration, std::vector<uint8_t>& bytes)
        : m_description(calibration.description), m_bytes(bytes) {}

    // Writes axis.points break-points into consecutive cells, break-point i being first + Step() ×
    // i.
    void Axis(const AxisDescription& axis) {
        for (int32_t i = 0; i < axis.points; ++i)
            Cell(axis.offset, axis.encoding, i, axis.first + axis.Step() * float(i));
    }

    // Fills a map from its value at each break-point pair (x value, y value; y is 0 for a
    // one-axis map). Cell (x, y) lies at x × rows + y.
    void Map(const std::string& name, const std::function<double(double, double)>& value) {
        const MapDescription& map = *m_description.FindMap(name);
        const AxisDescription& x = *m_description.FindAxis(map.xAxis);
        // FindMap and FindAxis results are dereferenced without a check, so every name passed to
        // Map must exist in the description.
        const AxisDescription* y = map.TwoAxes() ? m_description.FindAxis(map.yAxis) : nullptr;
        const int32_t rows = y ? y->points : 1;
        // Columns run over the x axis and rows over the y axis. In a 16 × 16 map, column 2 and row
        // 5 go to cell 2 × 16 + 5 = 37. A one-axis map has one row, so its cell index is its
        // column.
        for (int32_t column = 0; column < x.points; ++column)
            for (int32_t row = 0; row < rows; ++row) {
                const double xValue = x.first + x.Step() * column;
                const double yValue = y ? y->first + y->Step() * row : 0.0;
                Cell(map.offset, map.encoding, column * rows + row, value(xValue, yValue));
            }
    }

private:
    void Cell(uint64_t offset, const CellEncoding& encoding, int32_t index, double value) {
        // The address is the table offset plus index × cell width: ignition cell 37, one byte
        // wide, lands at 0x0300 + 37.
        uint8_t* cell = m_bytes.data() + offset + uint64_t(index) * encoding.bytes;
        WriteValue(cell, encoding, value);
    }

    const CalibrationDescription& m_description;
    std::vector<uint8_t>& m_bytes;
};

void Describe(CalibrationDescription& d) {
    d.name = "Sample engine";
    d.imageFile = "sample-engine.bin";
    d.imageSize = kImageBytes;
    // The axis tables fill 0x0000 to 0x004B: two 16-point two-byte axes of 32 bytes each, then the
    // 12 one-byte coolant points.
    d.axes = {
        Axis("rpm", "Engine speed", "RPM", "rpm", 0x0000, 16, Encoding(2, false, 0, 65535, 1), 500,
             8000, "rpm"),
        Axis("load", "Engine load", "Load", "%", 0x0020, 16, Encoding(2, false, 0, 655.35f, 0.01f),
             0, 150, "load"),
        Axis("coolant", "Coolant temperature", "Coolant", "°C", 0x0040, 12,
             Encoding(1, false, -40, 215, 1), -30, 135, "coolant"),
    };

    MapDescription fuel = Map("Fuel base", "FUEL", "Base injection time", "ms", 0x0100,
                              Encoding(2, false, 0, 65.535f, 0.001f), 0, 20, 2, 2, "rpm", "load");
    // Entry gets three decimals, one more than the display, which matches the 0.001 ms resolution
    // of the cells.
    fuel.entryPrecision = 3;
    fuel.description = "Injection time per cylinder and cycle at warm engine";
    MapDescription ignition =
        Map("Ignition advance", "IGN", "Ignition advance", "°", 0x0300,
            Encoding(1, true, -64, 63.5f, 0.5f), -10, 50, 10, 1, "rpm", "load");
    ignition.description = "Spark advance before top dead centre";
    MapDescription warmUp = Map("Warm-up enrichment", "FUEL", "Warm-up enrichment", "%", 0x0400,
                                Encoding(1, false, 0, 127.5f, 0.5f), 0, 60, 10, 1, "coolant", "");
    warmUp.description = "Extra fuel while the engine is cold";
    MapDescription mode = Map("Injection mode", "FUEL", "Injection mode", "", 0x0410,
                              Encoding(1, false, 0, 255, 1), 0, 3, 1, 0, "rpm", "load");
    mode.description = "Injections per cycle";
    // Cells show as strings. Each entry pairs a text and a colour with mask 0xFF and a compare
    // value from 0 to 3, the values the injection-mode formula writes.
    mode.format = CellFormat::Strings;
    mode.strings = {{"Off", 0xFF, 0, 0x9E9E9E},
                    {"Single", 0xFF, 1, 0x327D2E},
                    {"Split", 0xFF, 2, 0x25A8F9},
                    {"Triple", 0xFF, 3, 0x2828C6}};
    mode.useStringColours = true;
    MapDescription torque =
        Map("Torque limit", "TQ", "Torque limit", "Nm", 0x0510,
            Encoding(4, false, 0, 42949672.95f, 0.01f), 0, 500, 50, 1, "rpm", "");
    torque.description = "Largest torque the driver may demand";
    // d.maps takes copies, so every change to the maps above must come before this line.
    d.maps = {fuel, ignition, warmUp, mode, torque};
}

} // namespace

Calibration SampleCalibration() {
    Calibration calibration;
    Describe(calibration.description);
    // Every byte starts erased, so the gaps between tables, such as 0x004C to 0x00FF, keep 0xFF.
    std::vector<uint8_t> bytes(kImageBytes, kErased);
    ImageWriter image(calibration, bytes);
    for (const AxisDescription& axis : calibration.description.axes)
        image.Axis(axis);
    using std::numbers::pi;
    image.Map("Fuel base", [](double rpm, double load) {
        const double torqueHump = std::exp(-std::pow((rpm - 4000) / 2500, 2));
        // At 4000 rpm the hump is 1, so full load (150) gives 0.8 + 11 × 1 × 1.1 = 12.9 ms, while
        // zero load gives 0.8 ms.
        return 0.8 + 11.0 * (load / 150) * (0.85 + 0.25 * torqueHump);
    });
    image.Map("Ignition advance", [](double rpm, double load) {
        // At 8000 rpm and zero load the advance is 8 + 28 = 36. At 500 rpm and load 150 it works
        // out to about −9.3, which the clamp raises to −5.
        return std::clamp(8 + 28 * std::sin(pi / 2 * rpm / 8000) - 20 * load / 150, -5.0, 45.0);
    });
    image.Map("Warm-up enrichment",
              [](double coolant, double) { return 45 * std::exp(-(coolant + 30) / 45); });
    image.Map("Injection mode", [](double rpm, double load) {
        // The tests run in order, so the load-0 row is always off and the low-speed, high-load
        // case takes 3 before the split case is tried.
        if (load < 10)
            return 0.0; // overrun: fuel cut
        if (rpm < 1500 && load > 110)
            return 3.0;
        if (rpm < 3000 && load > 80)
            return 2.0;
        return 1.0;
    });
    image.Map("Torque limit", [](double rpm, double) {
        // Speed above 7200 rpm is held at 7200, so the curve is flat beyond it; at 4200 rpm the
        // sine is 1 and the limit is 420 Nm.
        return 160 + 260 * std::sin(pi * std::min(rpm, 7200.0) / 8400);
    });
    calibration.image = CalibrationImage(std::move(bytes));
    return calibration;
}

} // namespace zrkhost
