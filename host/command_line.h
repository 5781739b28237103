// zrkhost's command line.
//
//   zrkhost [CALIBRATION.json] [--module PATH]
//   zrkhost [CALIBRATION.json] --screenshot OUT.png [--map NAME] [--size WxH] [--state STRING]
//   zrkhost [CALIBRATION.json] --script FILE
//
// Without a calibration file the built-in sample opens.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zrkhost {

struct CommandLine {
    enum class Mode { Window, Screenshot, Script, Help };

    Mode mode = Mode::Window;
    std::string calibration; // empty: the built-in sample
    std::string module;      // empty: the registry, then the module beside zrkhost
    std::string screenshot;
    std::string map; // empty: the first map
    int width = 1024;
    int height = 640;
    std::optional<std::string> state;
    std::string script;

    bool Headless() const { return mode == Mode::Screenshot || mode == Mode::Script; }
};

constexpr int kMaxImageSide = 8192;

// `arguments` without the program name. On a fault, none and the reason in `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments,
                                            std::string& error);

// A "WxH" size with both sides in 1..kMaxImageSide.
bool ParseSize(const std::string& text, int& width, int& height);

extern const char* const kUsage;

} // namespace zrkhost
