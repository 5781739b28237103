// The JSON form of a calibration description (documented in host/README.md).
//
// Reading is strict: a missing required key, a value of the wrong type or outside its range, an
// unknown key (most often a misspelt one) or a duplicate name is an error, reported with the
// JSON path of the value ("maps[2].cell.bytes: ..."). What depends on the image (offsets and
// sizes inside it, parameters that overlap) is checked by ValidateAgainstImage.
#pragma once

#include "calibration.h"

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

namespace zrkhost {

// Bounds that keep a description's counts sane whatever the file says.
constexpr int32_t kMaxAxisPoints = 1024;
constexpr size_t kMaxMaps = 256;
constexpr size_t kMaxAxes = 256;
constexpr size_t kMaxStrings = 256;
constexpr size_t kMaxTextLength = 1000;
constexpr uint16_t kMaxPrecision = 9;

std::optional<CalibrationDescription> ParseCalibrationDescription(const QByteArray& json,
                                                                  std::vector<std::string>& errors);

QByteArray CalibrationDescriptionToJson(const CalibrationDescription& description);

// True for an image file name that stays inside the description's folder: relative, not
// empty, and without ".." components.
bool IsSafeImageName(const std::string& name);

} // namespace zrkhost
