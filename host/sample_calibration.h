// The calibration the workbench opens when no file is given: a simulated four-cylinder engine
// with a two-byte fuel map and a signed one-byte ignition map over speed and load, a one-axis
// warm-up curve over coolant temperature, an injection-mode map shown with a string list and a
// four-byte torque limit curve, each with its site parameters and live value.
#pragma once

#include "calibration.h"

namespace zrkhost {

Calibration SampleCalibration();

} // namespace zrkhost
