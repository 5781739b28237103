/*
 * Parses zrkhost's arguments into a CommandLine. The loop walks the arguments once: options that
 * take a value consume the next argument, and the first bare argument becomes the calibration
 * file. The mode starts as Window and --screenshot or --script switches it once. Options that only
 * make sense for a screenshot set a flag, which is checked after the loop, so their order relative
 * to --screenshot does not matter. Every fault returns none with a sentence in `error`. --help
 * stops parsing at once.
 */
#include "command_line.h"

#include <charconv>

namespace zrkhost {

const char* const kUsage =
    "usage: zrkhost [CALIBRATION.json] [--module PATH]\n"
    "       zrkhost [CALIBRATION.json] --screenshot OUT.png [--map NAME] [--size WxH]"
    " [--state STRING]\n"
    "       zrkhost [CALIBRATION.json] --script FILE\n"
    "Without CALIBRATION.json the built-in sample calibration opens.\n"
    "  --module PATH      load the map editor control from this module file\n"
    "  --screenshot OUT   render one map's control into a PNG file and exit (no display needed)\n"
    "  --map NAME         the map to render (default: the first)\n"
    "  --size WxH         the picture's size in pixels (default 1024x640)\n"
    "  --state STRING     a view state string to apply first (e.g. \"md:2;3d:1;\")\n"
    "  --script FILE      run a script of commands against the maps and exit (see "
    "host/README.md)\n";

// Example: "1024x640" splits at the first 'x' into 1024 and 640. "1024x" fails because its second
// part is empty, and "9000x10" fails because 9000 is above kMaxImageSide.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    const auto number = [](std::string_view part, int& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // Requiring `end` to reach the end of the part rejects trailing text such as "640px".
        return error == std::errc() && end == part.data() + part.size() && value >= 1 &&
               value <= kMaxImageSide;
    };
    int w = 0, h = 0;
    if (!number(std::string_view(text).substr(0, x), w) ||
        !number(std::string_view(text).substr(x + 1), h))
        return false;
    // The outputs are written only after both sides pass, so a failed parse leaves width and
    // height as they were.
    width = w;
    height = h;
    return true;
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments,
                                            std::string& error) {
    CommandLine line;
    bool screenshotOnly = false; // an option that needs --screenshot was given
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Advances `i` past the value it takes, so that value is never read as an option of its
        // own. The last argument has no value and fails with "<option> needs a value".
        const auto value = [&](std::string& target) {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return false;
            }
            target = arguments[++i];
            return true;
        };
        // Returns before any later argument is looked at, so `--help --bogus` still shows help.
        if (argument == "--help" || argument == "-h") {
            line.mode = CommandLine::Mode::Help;
            return line;
        }
        std::string text;
        if (argument == "--module") {
            if (!value(line.module))
                return std::nullopt;
        } else if (argument == "--screenshot" || argument == "--script") {
            // Any mode other than Window means --screenshot or --script was already given, so a
            // repeated --screenshot is refused as well.
            if (line.mode != CommandLine::Mode::Window) {
                error = "--screenshot and --script exclude each other";
                return std::nullopt;
            }
            const bool screenshot = argument == "--screenshot";
            if (!value(screenshot ? line.screenshot : line.script))
                return std::nullopt;
            line.mode = screenshot ? CommandLine::Mode::Screenshot : CommandLine::Mode::Script;
        } else if (argument == "--map") {
            if (!value(line.map))
                return std::nullopt;
            screenshotOnly = true;
        } else if (argument == "--size") {
            if (!value(text))
                return std::nullopt;
            if (!ParseSize(text, line.width, line.height)) {
                error = "--size takes WxH, each from 1 to " + std::to_string(kMaxImageSide);
                return std::nullopt;
            }
            screenshotOnly = true;
        } else if (argument == "--state") {
            if (!value(text))
                return std::nullopt;
            line.state = text;
            screenshotOnly = true;
        } else if (argument.starts_with("-")) {
            error = "unknown option " + argument;
            return std::nullopt;
        } else if (line.calibration.empty()) {
            line.calibration = argument;
        } else {
            error = "more than one calibration file given";
            return std::nullopt;
        }
    }
    // Checked after the loop, so `--map X --screenshot out.png` is accepted as well as the reverse
    // order.
    if (screenshotOnly && line.mode != CommandLine::Mode::Screenshot) {
        error = "--map, --size and --state go with --screenshot";
        return std::nullopt;
    }
    return line;
}

} // namespace zrkhost
