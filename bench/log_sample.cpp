/*
 * Generates sample logging text of a requested size: a header naming every channel, then one
 * record per sample with a sine-shaped value for each channel. SampleWriter appends CR LF lines to
 * a string owned by its caller. WriteSampleLog flushes that string to a file in chunks of at least
 * 1 MiB, while MakeSampleLog keeps the whole log in memory. Both stop after the first record that
 * brings the total to the requested size or beyond, so the output overshoots by up to one record.
 */
#include "log_sample.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Channel names of the kind a logger records; repeated with a number for more channels.
const char* const kBaseNames[] = {
    "Engine Speed",  "Manifold Pressure", "Throttle Angle", "Lambda 1",      "Lambda 2",
    "Coolant Temp",  "Air Temp",          "Ignition Angle", "Injector Time", "Battery Volts",
    "Knock Retard",  "Boost Target",      "Vehicle Speed",  "Gear",          "Oil Pressure",
    "Fuel Pressure", "Cam Angle",         "Exhaust Temp",   "Idle Valve",    "Pedal Position",
};

std::string ChannelName(int index) {
    constexpr int baseCount = int(std::size(kBaseNames));
    // With 20 base names, index 45 gives "Coolant Temp 2"; indices 0 to 19 get no number.
    std::string name = kBaseNames[index % baseCount];
    if (index >= baseCount)
        name.append(" ").append(std::to_string(index / baseCount));
    return name;
}

class SampleWriter {
public:
    SampleWriter(const LogSampleShape& shape, std::string& out) : m_shape(shape), m_out(out) {
        for (int i = 0; i < shape.channels; ++i)
            m_names.push_back(ChannelName(i));
    }

    void Header() {
        Line({"Description = Generated log for benchmarks"});
        Line({"Start Date = 12/01/2000"});
        Line({"Start Time = 10:30:00"});
        Line({"Mapping Parameters = 3"});
        Line({"Auxillary Parameters = ", std::to_string(m_shape.channels - 3)});
        for (const auto& name : m_names)
            Line({"Parameter = ECU|", name});
        Line({"[Data]"});
    }

    void Record(long sample) {
        // At 100 Hz, sample 250 is labelled "[2.50]".
        Line({"[", Fixed(double(sample) / m_shape.sampleRate, 2), "]"});
        for (int i = 0; i < m_shape.channels; ++i) {
            // Values span 0..2000 plus the channel index, so with 100 channels the largest is
            // 2099, inside the rig's 0..2100 axes; sample 0 of channel 0 gives 1000.000.
            double value = 1000.0 * (1.0 + std::sin(double(sample) * 0.001 + i)) + i;
            Line({m_names[size_t(i)], " = ", Fixed(value, 3)});
        }
        Line({"[End]"});
    }

private:
    static std::string Fixed(double value, int decimals) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        return text;
    }
    void Line(std::initializer_list<std::string_view> parts) {
        for (std::string_view part : parts)
            m_out += part;
        m_out += "\r\n";
    }

    const LogSampleShape& m_shape;
    std::string& m_out;
    std::vector<std::string> m_names;
};

} // namespace

size_t WriteSampleLog(std::FILE* out, size_t bytes, const LogSampleShape& shape) {
    std::string block;
    SampleWriter writer(shape, block);
    writer.Header();
    size_t written = 0;
    for (long sample = 0; written + block.size() < bytes; ++sample) {
        writer.Record(sample);
        // Flushing only at 1 MiB keeps fwrite calls few; the header stays in the first chunk.
        if (block.size() < 1024 * 1024)
            continue;
        written += std::fwrite(block.data(), 1, block.size(), out);
        block.clear();
    }
    // If the header alone reaches `bytes`, no record is made and only the header is written.
    written += std::fwrite(block.data(), 1, block.size(), out);
    return written;
}

std::string MakeSampleLog(size_t bytes, const LogSampleShape& shape) {
    std::string log;
    // The extra 64 KiB leaves room for the last record's overshoot without regrowing the string.
    log.reserve(bytes + 64 * 1024);
    SampleWriter writer(shape, log);
    writer.Header();
    for (long sample = 0; log.size() < bytes; ++sample)
        writer.Record(sample);
    return log;
}
