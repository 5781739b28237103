// zrkhost's command line and the reading of its scripts: every fault is found before anything
// runs, and named.
#include "host/command_line.h"
#include "host/host_script.h"

#include <gtest/gtest.h>

namespace zrkhost {
namespace {

using Mode = CommandLine::Mode;

// Empty arguments are checked first, then a full screenshot line, then a script line with a
// module, and last a table of faults that must each be refused with a named error.
TEST(CommandLine, ReadsEachModeAndRefusesWhatDoesNotFit) {
    std::string error;
    // An empty argument list is accepted and gives Window mode with no calibration path.
    auto line = ParseCommandLine({}, error);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->mode, Mode::Window);
    EXPECT_TRUE(line->calibration.empty());

    // The one argument without dashes becomes the calibration path, and "640x480" is split into
    // width 640 and height 480.
    line = ParseCommandLine({"cal.json", "--screenshot", "out.png", "--map", "Fuel base", "--size",
                             "640x480", "--state", "md:2;"},
                            error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->mode, Mode::Screenshot);
    EXPECT_EQ(line->calibration, "cal.json");
    EXPECT_EQ(line->map, "Fuel base");
    EXPECT_EQ(line->width, 640);
    EXPECT_EQ(line->height, 480);
    EXPECT_EQ(line->state, "md:2;");
    // Headless is checked only for Screenshot mode here.
    EXPECT_TRUE(line->Headless());

    line = ParseCommandLine({"--script", "demo.zrks", "--module", "/x/lib.so"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->mode, Mode::Script);
    EXPECT_EQ(line->module, "/x/lib.so");

    // Each fault pairs its arguments with a fragment that must appear somewhere in the error, so
    // the full message can say more. Three size cases share one phrase: a zero width, a height of
    // 9000 and a value with no "x".
    const struct {
        std::vector<std::string> arguments;
        const char* expected;
    } faults[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot", "a.png", "--script", "s"}, "exclude each other"},
        {{"--map", "Fuel base"}, "go with --screenshot"},
        {{"--screenshot", "a.png", "--size", "0x10"}, "--size takes WxH"},
        {{"--screenshot", "a.png", "--size", "100x9000"}, "--size takes WxH"},
        {{"--screenshot", "a.png", "--size", "100"}, "--size takes WxH"},
        {{"a.json", "b.json"}, "more than one calibration"},
    };
    for (const auto& fault : faults) {
        // The error is cleared before each case so that text left by the previous case cannot
        // satisfy the find below.
        error.clear();
        EXPECT_FALSE(ParseCommandLine(fault.arguments, error)) << fault.expected;
        EXPECT_NE(error.find(fault.expected), std::string::npos) << error;
    }
}

TEST(HostScript, ReadsQuotedArgumentsAndSkipsComments) {
    std::string error;
    const auto script = ParseHostScript("# a demonstration\n"
                                        "\n"
                                        "map \"Fuel base\"\r\n"
                                        "command \"format operation\" \"0,3,7,0.25,\"\n"
                                        "key Shift+PgUp F12 Ctrl+A\n"
                                        "print \"say \\\"hi\\\"\" twice\n",
                                        "demo.zrks", error);
    ASSERT_TRUE(script) << error;
    // Only the map, command, key and print lines become steps.
    ASSERT_EQ(script->steps.size(), 4u);
    EXPECT_EQ(script->steps[0].line, 3);
    EXPECT_EQ(script->steps[0].arguments, std::vector<std::string>{"Fuel base"});
    EXPECT_EQ(script->steps[1].arguments,
              (std::vector<std::string>{"format operation", "0,3,7,0.25,"}));
    // The escaped quotes become plain quotes inside one argument, and the unquoted word after it
    // is a second argument.
    EXPECT_EQ(script->steps[3].arguments, (std::vector<std::string>{"say \"hi\"", "twice"}));
}

TEST(HostScript, RefusesTheWholeScriptAtItsFirstFault) {
    const struct {
        const char* line;
        const char* expected;
    } faults[] = {
        {"frobnicate", "s.zrks:2: \"frobnicate\" is not a command"},
        {"key PgUp Hyper+Q", "does not know the key \"Hyper+Q\""},
        {"key", "takes one or more keys"},
        {"map \"Fuel base", "a quote is not closed"},
        {"map Fuel base", "takes one argument"},
        {"wait soon", "takes milliseconds"},
        {"mapping start 5", "a mode from 1 to 4"},
        {"engine steps 0", "steps and a count"},
        {"expect one", "takes a result"},
        {"screenshot a.png 10x", "WxH"},
        {"save now", "takes no argument"},
    };
    for (const auto& fault : faults) {
        std::string error;
        EXPECT_FALSE(
            ParseHostScript(std::string("save-as ok.json\n") + fault.line, "s.zrks", error))
            << fault.line;
        EXPECT_NE(error.find(fault.expected), std::string::npos) << fault.line << ": " << error;
        // rfind from position 0 succeeds only if the error begins with "s.zrks:2:", the file name
        // and line of the fault.
        EXPECT_EQ(error.rfind("s.zrks:2:", 0), 0u) << error;
    }
}

} // namespace
} // namespace zrkhost
