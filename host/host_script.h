// The scripts of zrkhost --script: one command a line, for reproducible demonstrations and
// tests. Blank lines and lines starting with '#' are skipped; arguments are separated by blanks
// and may be quoted with double quotes (\" and \\ inside quotes stand for " and \).
//
//   map NAME                   the map the following lines act on (its tab is shown)
//   command TEXT [PARAMETERS]  ExecuteCommand on the map; prints the result
//   expect RESULT              the last command's result must be RESULT
//   key KEY...                 presses and releases keys on the map, e.g. PgUp Shift+PgDown F12
//   type TEXT                  types the characters of TEXT on the map
//   mapping start MODE|stop|hit   the mapping panel: mode 1 to 4, stop, one hit
//   hits on|off                a mapping hit at every engine step, or not
//   engine start|stop|steps N  runs or stops the engine, or moves it N steps of 50 ms at once
//   wait MS                    lets the application run for MS milliseconds
//   record start FILE|stop     records the engine's log
//   import FILE                imports a log into the map ("import data")
//   state TEXT                 applies a view state string to the map
//   screenshot FILE [WxH]      the map's control, rendered (default: its window's size)
//   window-shot FILE           the whole main window
//   save                       writes the image back to its file
//   save-as FILE.json          writes the description and the image beside it
//   expect-modified yes|no     whether the image must differ from its file
//   print TEXT...              prints the text
//
// The whole script is read and checked before its first line runs: an unknown command, a
// wrong count of arguments or a bad number or key stops it with nothing done.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zrkhost {

struct ScriptStep {
    int line = 0;
    std::string verb;
    std::vector<std::string> arguments;
};

struct HostScript {
    std::string name; // for messages: "demo.zrks"
    std::vector<ScriptStep> steps;
};

std::optional<HostScript> ParseHostScript(const std::string& text, const std::string& name,
                                          std::string& error);

// A key of the `key` command (Qt's portable key text, e.g. "Shift+PgUp"): true when it names
// exactly one key.
bool ParseScriptKey(const std::string& text, int& key, int& modifiers);

} // namespace zrkhost
