// Checks a parsed description against the image it describes, so that no parameter handed to
// a control reaches outside the image: every table and map lies wholly inside it, maps name
// axes that exist, and no two parameters share bytes (a description error that would make one
// parameter's edits show up in another).
#pragma once

#include "calibration.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zrkhost {

// The errors found, each a sentence naming the parameter; empty when the description fits.
std::vector<std::string> ValidateAgainstImage(const CalibrationDescription& description,
                                              uint64_t imageSize);

} // namespace zrkhost
