// Records what the simulated engine logs as a log file the control can import: a header of key
// lines naming the logged parameters as "class|title", then one section per sample holding a
// "title = value" line for each parameter and closed by "[End]".
//
//   Description = Simulated drive cycle
//   Start Date = 01/05/2024
//   Start Time = 14:03:22
//   Mapping Parameters = 3
//   Auxillary Parameters = 0
//   Parameter = ENG|Engine speed
//   ...
//   [Data]
//   [0.050]
//   Engine speed = 812
//   ...
//   [End]
//
// The import takes the parameters that name a map's axes (its axis class and title) as the
// sample's position and the one that names its trim parameter (the live value) as the value
// to write; the others show as auxiliary data. Numbers are written with a '.' whatever the
// locale.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace zrkhost {

struct LogChannel {
    std::string pclass;
    std::string title;
    int decimals = 0;
};

class LogRecorder {
public:
    // Creates the file and writes the header. The channel titles must be distinct and free of
    // '=' and line breaks (the import matches values by title); `date` and `time` go into the
    // "Start Date" and "Start Time" lines.
    bool Start(const std::string& path, const std::vector<LogChannel>& channels,
               const std::string& date, const std::string& time, std::string& error);

    // One sample: a value for each channel, in the channels' order.
    void Record(const std::string& name, const std::vector<double>& values);

    // Closes the file; false when anything could not be written.
    bool Stop(std::string& error);

    bool Recording() const { return m_file.is_open(); }
    const std::string& Path() const { return m_path; }
    uint64_t Records() const { return m_records; }

private:
    std::ofstream m_file;
    std::string m_path;
    std::vector<LogChannel> m_channels;
    uint64_t m_records = 0;
};

// A logged number: fixed-point with `decimals` decimals and a '.', whatever the locale.
std::string LogNumber(double value, int decimals);

// True when `text` can stand as a logged title or class: not empty, no '=', '|', '[', ']' or
// control characters, and no blanks at either end (the reader trims them).
bool IsLoggableName(const std::string& text);

} // namespace zrkhost
