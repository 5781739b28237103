/*
 * Renders one map's control into a PNG file. It picks the map by name, or the first map when no
 * name is given, builds fresh host memory and a control over it, and applies an optional view
 * state. The control then paints into a QImage's pixel buffer, and the image is saved. The exit
 * code is 2 for an unknown map name and 1 for any other failure.
 */
#include "headless_screenshot.h"

#include "host_memory.h"
#include "map_control.h"

#include <QImage>
#include <QString>

namespace zrkhost {

int RunScreenshot(const CommandLine& line, const ControlSource& source, Calibration& calibration,
                  std::string& error) {
    const CalibrationDescription& description = calibration.description;
    size_t mapIndex = 0;
    if (!line.map.empty()) {
        const MapDescription* map = description.FindMap(line.map);
        if (!map) {
            error = "no map named \"" + line.map + "\"; the maps are:";
            for (const MapDescription& each : description.maps)
                error += " \"" + each.name + "\"";
            return 2;
        }
        // The map's index is its position in the description's maps vector, taken as a pointer
        // difference from FindMap's result.
        mapIndex = size_t(map - description.maps.data());
    }
    // Declared before the control, so it is destroyed after the control that keeps pointers into
    // it.
    HostMemory memory(description);
    MapControl control(source, calibration, memory, mapIndex);
    if (!control.Created()) {
        error = control.Error();
        return 1;
    }
    if (line.state)
        control.ApplyStateString(QString::fromStdString(*line.state).toStdU16String());
    // 0xFFRRGGBB words, as RenderToImage writes them, are QImage's RGB32.
    QImage image(line.width, line.height, QImage::Format_RGB32);
    const platform::HRESULT rendered =
        control.Window().RenderToImage(reinterpret_cast<uint32_t*>(image.bits()), line.width,
                                       line.height, int32_t(image.bytesPerLine()));
    if (platform::Failed(rendered)) {
        error = "RenderToImage failed";
        return 1;
    }
    if (!image.save(QString::fromStdString(line.screenshot), "PNG")) {
        error = "cannot write " + line.screenshot;
        return 1;
    }
    return 0;
}

} // namespace zrkhost
