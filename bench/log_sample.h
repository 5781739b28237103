// A logging file as the host's data logger writes it, generated to a given size: a header of key
// lines with one "Parameter" line per channel, then "[Data]" and one record per sample, each a
// "[time]" section, one "name = value" line per channel and "[End]". CR LF line ends.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

struct LogSampleShape {
    int channels = 200;      // of which the first three are mapping parameters
    double sampleRate = 100; // Hz, for the record times
};

// Writes records until at least `bytes` have been written; returns the number written.
size_t WriteSampleLog(std::FILE* out, size_t bytes, const LogSampleShape& shape = {});
std::string MakeSampleLog(size_t bytes, const LogSampleShape& shape = {});
