// zrkhost --screenshot: one map's control, described and painted into a PNG file through
// RenderToImage, without a window (the application runs on the offscreen platform). The
// stored view settings are neither read nor written, so the picture depends only on the
// calibration and the options.
#pragma once

#include "calibration.h"
#include "command_line.h"
#include "control_source.h"

#include <string>

namespace zrkhost {

// Returns the process's exit code: 0 when the file was written; otherwise the reason is in
// `error`.
int RunScreenshot(const CommandLine& line, const ControlSource& source, Calibration& calibration,
                  std::string& error);

} // namespace zrkhost
