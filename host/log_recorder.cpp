/*
 * Writes a log file in three stages. Start stops any recording, opens the file truncated and
 * writes the header with one Parameter line per channel. Record appends one bracketed section per
 * sample, and Stop closes the file and reports any write failure. Recording means the file is
 * open, so Record before Start or after Stop writes nothing.
 */
#include "log_recorder.h"

#include <charconv>
#include <cmath>

namespace zrkhost {

std::string LogNumber(double value, int decimals) {
    // Non-finite values are logged as 0 so the file always holds a number; e.g. NaN with 2
    // decimals gives "0.00".
    if (!std::isfinite(value))
        value = 0.0;
    char text[64];
    // to_chars with chars_format::fixed ignores the locale and rounds; e.g. 812.4 with 0 decimals
    // gives "812".
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return std::string(text, end);
}

bool IsLoggableName(const std::string& text) {
    if (text.empty() || text.front() == ' ' || text.back() == ' ')
        return false;
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == '=' || c == '|' || c == '[' || c == ']')
            return false;
    return true;
}

bool LogRecorder::Start(const std::string& path, const std::vector<LogChannel>& channels,
                        const std::string& date, const std::string& time, std::string& error) {
    std::string stopError;
    // Any earlier file is closed first, and its error is dropped.
    Stop(stopError);
    m_file.open(path, std::ios::out | std::ios::trunc);
    if (!m_file) {
        error = "cannot create the log file " + path;
        return false;
    }
    m_path = path;
    m_channels = channels;
    m_records = 0;
    m_file << "# Logged by zrkhost from its simulated engine\n"
           << "Description = Simulated drive cycle\n"
           << "Start Date = " << date << "\n"
           << "Start Time = " << time << "\n"
           << "Mapping Parameters = " << channels.size() << "\n"
           << "Auxillary Parameters = 0\n";
    for (const LogChannel& channel : channels)
        m_file << "Parameter = " << channel.pclass << "|" << channel.title << "\n";
    m_file << "[Data]\n";
    return true;
}

void LogRecorder::Record(const std::string& name, const std::vector<double>& values) {
    if (!Recording())
        return;
    m_file << "[" << name << "]\n";
    // Writes only as many lines as both channels and values cover; extra values are ignored, and
    // channels without a value leave their titles out.
    for (size_t i = 0; i < m_channels.size() && i < values.size(); ++i)
        m_file << m_channels[i].title << " = " << LogNumber(values[i], m_channels[i].decimals)
               << "\n";
    m_file << "[End]\n";
    ++m_records;
}

bool LogRecorder::Stop(std::string& error) {
    if (!Recording())
        return true;
    m_file.close();
    if (m_file.fail()) {
        error = "the log file " + m_path + " could not be written completely";
        return false;
    }
    return true;
}

} // namespace zrkhost
