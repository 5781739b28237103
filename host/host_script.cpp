/*
 * Parses a script's text into checked steps before any of them runs. Each line has a trailing
 * carriage return dropped and is split into words, with double quotes handled. It is skipped when
 * blank or a comment and otherwise checked by verb for argument count and ranges. The first bad
 * line stops parsing, with a message naming the script, the line number and the verb.
 * ParseScriptKey relies on QKeySequence's portable text for key names.
 */
#include "host_script.h"

#include "command_line.h"

#include <QKeySequence>

#include <charconv>
#include <sstream>

namespace zrkhost {

namespace {

// Splits a line into arguments; false for an unterminated quote.
bool SplitLine(const std::string& line, std::vector<std::string>& words) {
    // Example: the line screenshot "my shot.png" 640x480 gives three words, screenshot, my
    // shot.png and 640x480; an opening quote with no closing one returns false.
    size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            return true;
        std::string word;
        // An unquoted word runs to the next blank or tab, and any quote characters inside it are
        // kept as they are.
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                word.push_back(line[i++]);
            words.push_back(word);
            continue;
        }
        ++i;
        bool closed = false;
        while (i < line.size()) {
            const char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                word.push_back(line[i++]);
            else
                word.push_back(c);
        }
        if (!closed)
            return false;
        words.push_back(word);
    }
}

bool IsInteger(const std::string& text, long long min, long long max) {
    long long value = 0;
    // from_chars accepts no leading '+' or blanks and fails on overflow, and end must reach the
    // text's end, so "12x" fails too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= min && value <= max;
}

bool OneOf(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text == word)
            return true;
    return false;
}

// Checks one step's arguments; returns what is wrong, or nothing.
std::string CheckStep(const ScriptStep& step) {
    const std::string& verb = step.verb;
    const std::vector<std::string>& a = step.arguments;
    const size_t n = a.size();
    // Returns an empty string when n lies within [min, max]; otherwise it returns "takes "
    // followed by form.
    const auto count = [&](size_t min, size_t max, const char* form) -> std::string {
        if (n < min || n > max)
            return std::string("takes ") + form;
        return {};
    };
    if (verb == "map" || verb == "type" || verb == "import" || verb == "state" ||
        verb == "window-shot" || verb == "save-as")
        return count(1, 1, "one argument (quote it if it holds blanks)");
    if (verb == "command")
        return count(1, 2, "a command text and optionally its parameters");
    if (verb == "expect")
        return n == 1 && IsInteger(a[0], -32768, 32767) ? ""
                                                        : "takes a result from -32768 to 32767";
    if (verb == "wait")
        return n == 1 && IsInteger(a[0], 0, 600000) ? "" : "takes milliseconds from 0 to 600000";
    if (verb == "save")
        return count(0, 0, "no argument");
    // print takes any number of arguments, including none.
    if (verb == "print")
        return {};
    if (verb == "expect-modified")
        return n == 1 && OneOf(a[0], {"yes", "no"}) ? "" : "takes yes or no";
    if (verb == "hits")
        return n == 1 && OneOf(a[0], {"on", "off"}) ? "" : "takes on or off";
    if (verb == "engine") {
        if (n == 1 && OneOf(a[0], {"start", "stop"}))
            return {};
        return n == 2 && a[0] == "steps" && IsInteger(a[1], 1, 1000000)
                   ? ""
                   : "takes start, stop, or steps and a count from 1 to 1000000";
    }
    if (verb == "mapping") {
        if (n == 1 && OneOf(a[0], {"stop", "hit"}))
            return {};
        return n == 2 && a[0] == "start" && IsInteger(a[1], 1, 4)
                   ? ""
                   : "takes start and a mode from 1 to 4, stop, or hit";
    }
    if (verb == "record") {
        if (n == 1 && a[0] == "stop")
            return {};
        return n == 2 && a[0] == "start" ? "" : "takes start and a file, or stop";
    }
    if (verb == "screenshot") {
        int width = 0, height = 0;
        // The size is checked only when two arguments are given, so a bad WxH gets its own message
        // before the count check runs.
        if (n == 2 && !ParseSize(a[1], width, height))
            return "takes a size written WxH, each side from 1 to " + std::to_string(kMaxImageSide);
        return count(1, 2, "a file and optionally a size WxH");
    }
    if (verb == "key") {
        if (n == 0)
            return "takes one or more keys";
        for (const std::string& text : a) {
            int key = 0, modifiers = 0;
            // Every key is checked, so one unknown key rejects the whole line.
            if (!ParseScriptKey(text, key, modifiers))
                return "does not know the key \"" + text + "\"";
        }
        return {};
    }
    return "is not a command";
}

} // namespace

bool ParseScriptKey(const std::string& text, int& key, int& modifiers) {
    const QKeySequence sequence =
        QKeySequence::fromString(QString::fromStdString(text), QKeySequence::PortableText);
    // A text that names several key combinations, such as "Ctrl+A, B", or no key at all is
    // rejected.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        return false;
    key = sequence[0].key();
    modifiers = int(sequence[0].keyboardModifiers());
    return true;
}

std::optional<HostScript> ParseHostScript(const std::string& text, const std::string& name,
                                          std::string& error) {
    HostScript script;
    script.name = name;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> words;
        if (!SplitLine(line, words)) {
            error = name + ":" + std::to_string(number) + ": a quote is not closed";
            return std::nullopt;
        }
        // Only a first word starting with '#' marks a comment; a '#' later on the line is an
        // ordinary argument, and a quoted first word "#x" is also skipped.
        if (words.empty() || words.front().starts_with("#"))
            continue;
        // Line numbers count from 1 and include skipped lines, so messages match the file.
        ScriptStep step{number, words.front(), {words.begin() + 1, words.end()}};
        const std::string fault = CheckStep(step);
        if (!fault.empty()) {
            error = name + ":" + std::to_string(number) + ": \"" + step.verb + "\" " + fault;
            return std::nullopt;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

} // namespace zrkhost
