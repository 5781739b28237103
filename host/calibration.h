// The calibration as the workbench holds it: a binary image (the bytes of the engine controller's
// calibration memory) and a description of the maps and axis break-point tables that lie in it.
//
// The description is the host's own knowledge; the control learns it slot by slot through
// IZRKParameterExchange (map_parameters.h). Text is UTF-8 here and becomes UTF-16 only when it
// is handed to a control. The JSON form of the description is documented in host/README.md.
#pragma once

#include "calibration_image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zrkhost {

// How the cells of a parameter are stored and scaled. Cells are `bytes` wide, most significant
// byte first. The raw range 0..2^(8 bytes)-1 (or prescaleMin..prescaleMax when pre-scaled) runs
// linearly from scaleMin to scaleMax; signed cells are two's complement.
struct CellEncoding {
    uint16_t bytes = 2;
    bool isSigned = false;
    bool prescaled = false;
    uint32_t prescaleMin = 0;
    uint32_t prescaleMax = 0;
    float scaleMin = 0.0f;
    float scaleMax = 0.0f;
    float scaleRes = 0.0f; // the value of one raw step, for the control's resolution fields

    uint64_t RawMax() const { return bytes >= 8 ? ~uint64_t(0) : (uint64_t(1) << 8 * bytes) - 1; }
};

// One entry of a map's string list: the text shown for raw values r with (r & mask) == compare,
// in `colour` (0x00BBGGRR) when the list's colours are used.
struct StringEntry {
    std::string text;
    uint64_t mask = 0;
    uint64_t compare = 0;
    uint32_t colour = 0;
};

// An axis break-point table in the image, and the operating-point input that feeds the axis.
struct AxisDescription {
    std::string id; // how maps name the axis
    std::string pclass;
    std::string title;
    std::string legend;
    std::string units;
    uint16_t precision = 0;
    uint64_t offset = 0;
    int32_t points = 0;
    CellEncoding encoding;
    // The span of the break-points that the maps' axes cover: the host describes each map's
    // axis as evenly spaced from `first` to `last` (the control's cursor tracking and graph
    // ticks use this); the table holds the actual break-point values.
    float first = 0.0f;
    float last = 0.0f;
    // The simulated engine's signal at this axis ("rpm", "load", "coolant"), or empty.
    std::string input;

    float Step() const { return points > 1 ? (last - first) / float(points - 1) : 0.0f; }
};

// The display and entry format of a map's cells (the control's `deformat`).
enum class CellFormat : uint16_t { Value = 0, Strings = 1, Decimal = 2, Hex = 3, Binary = 4 };

struct MapDescription {
    std::string name; // unique within the calibration; names the map's tab and view settings
    std::string pclass;
    std::string title;
    std::string legend;
    std::string description;
    std::string units;
    uint64_t offset = 0;
    CellEncoding encoding;
    float displayMin = 0.0f;
    float displayMax = 0.0f;
    float displayRes = 0.0f;
    uint16_t precision = 0;      // decimals shown
    uint16_t entryPrecision = 0; // decimals of the edit box and the clipboard
    CellFormat format = CellFormat::Value;
    std::vector<StringEntry> strings;
    bool useStringColours = false;
    std::string xAxis; // the horizontal axis (columns); the only axis of a one-axis map
    std::string yAxis; // the vertical axis (rows); empty for a one-axis map
    // The logged channel measuring this map's quantity: the live value of the mapping modes
    // and the value a log import writes into the cells.
    std::string liveClass;
    std::string liveTitle;

    bool TwoAxes() const { return !yAxis.empty(); }
};

struct CalibrationDescription {
    std::string name;
    std::string imageFile; // relative to the description's folder
    std::optional<uint64_t> imageSize;
    std::vector<AxisDescription> axes;
    std::vector<MapDescription> maps;

    const AxisDescription* FindAxis(std::string_view id) const;
    const MapDescription* FindMap(std::string_view name) const;
    // Cells of a map: columns × rows (rows 1 for a one-axis map).
    int32_t Columns(const MapDescription& map) const;
    int32_t Rows(const MapDescription& map) const;
};

// A description with its image, as opened (or built in) and as it is edited.
struct Calibration {
    CalibrationDescription description;
    CalibrationImage image;
    // The description file it was opened from or last saved to; empty for the built-in
    // sample until it is saved.
    std::string descriptionPath;

    // The image file beside the description; empty while descriptionPath is.
    std::string ImagePath() const;
    bool HasFile() const { return !descriptionPath.empty(); }
};

} // namespace zrkhost
