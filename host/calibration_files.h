// Opening and saving a calibration: the JSON description and the binary image beside it.
//
// Opening reads the description, then the image it names (a file inside the description's
// folder: a name whose real path, links followed, leads elsewhere is refused), and validates the
// one against the other; any fault refuses the whole calibration with a message that lists what
// is wrong. Saving writes each file inside that folder through a temporary file that replaces
// the old one only once it is complete (calibration_folder.h).
#pragma once

#include "calibration.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zrkhost {

constexpr uint64_t kMaxImageBytes = uint64_t(256) << 20;
constexpr uint64_t kMaxDescriptionBytes = uint64_t(16) << 20;

std::optional<Calibration> OpenCalibration(const std::string& descriptionPath, std::string& error);

// Writes the image back to the file it came from; the calibration must have one.
bool SaveImage(Calibration& calibration, std::string& error);

// Writes the image as "<name>.bin" beside `descriptionPath`, then the description naming it;
// the calibration then belongs to those files. Both are written inside the folder of
// `descriptionPath`: a name there that is a link leading out of it is refused.
bool SaveCalibrationAs(Calibration& calibration, const std::string& descriptionPath,
                       std::string& error);

} // namespace zrkhost
