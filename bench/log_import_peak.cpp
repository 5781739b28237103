// Speed and memory of the whole log import on one file, against the file's size.
//
//   zrk_log_import_peak generate <path> <megabytes> [channels]   writes a sample log (100
//                                                                 channels unless given)
//   zrk_log_import_peak import <path> [times]                    imports it into a fresh
//                                                                 sheet, `times` times (1)
//
// Each import reports its time and rate, the peak resident memory it added (VmHWM, reset
// before the import through /proc/self/clear_refs, less the resident size before) and the
// resident memory still held after it (the hits), both against the file's size. The first
// import runs on fresh memory; later ones run after the previous sheet was destroyed, so the
// allocator may hand back memory it already has.
#include "log_import_rig.h"
#include "log_sample.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>

namespace {

// User and system processor time of the process so far, in seconds: on a shared machine it
// shows the import's own work when the wall time includes waiting for a core.
double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A field of /proc/self/status, in bytes ("VmRSS", "VmHWM").
double StatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line[length] == ':')
            return std::atof(line.c_str() + length + 1) * 1024.0;
    return 0.0;
}

// Makes VmHWM start again from the current resident size.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

int Generate(const char* path, double megabytes, int channels) {
    std::FILE* out = std::fopen(path, "wb");
    if (!out) {
        std::perror(path);
        return 1;
    }
    size_t written = WriteSampleLog(out, size_t(megabytes * 1e6), LogSampleShape{channels});
    std::fclose(out);
    std::printf("wrote %zu bytes (%d channels) to %s\n", written, channels, path);
    return 0;
}

int Import(const char* path, int times) {
    const double bytes = double(std::filesystem::file_size(path));
    const std::u16string widePath = std::filesystem::path(path).u16string();
    std::printf("file %.1f MB\n", bytes / 1e6);
    std::printf("%-4s %7s %6s %7s %6s %15s %15s %8s %9s\n", "run", "wall s", "MB/s", "cpu s",
                "MB/s", "peak added", "retained", "hits", "store MB");
    for (int run = 1; run <= times; ++run) {
        auto rig = std::make_unique<zrk::bench::LogImportRig>();
        ResetPeak();
        const double before = StatusBytes("VmRSS");
        const double cpuStart = ProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        const bool imported = rig->Sheet().ImportLogFile(widePath);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        const double cpu = ProcessorSeconds() - cpuStart;
        const double peak = StatusBytes("VmHWM") - before;
        const double retained = StatusBytes("VmRSS") - before;
        if (!imported) {
            std::fprintf(stderr, "the import failed\n");
            return 1;
        }
        const auto& hits = rig->Sheet().HitList();
        std::printf("%-4d %7.3f %6.0f %7.3f %6.0f %7.0f MB %.2fx %7.0f MB %.2fx %8zu %9.1f\n", run,
                    elapsed.count(), bytes / 1e6 / elapsed.count(), cpu, bytes / 1e6 / cpu,
                    peak / 1e6, peak / bytes, retained / 1e6, retained / bytes, hits.Count(),
                    double(hits.AllocatedBytes()) / 1e6);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "generate") == 0)
        return Generate(argv[2], std::atof(argv[3]), argc == 5 ? std::atoi(argv[4]) : 100);
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "import") == 0)
        return Import(argv[2], argc == 4 ? std::max(1, std::atoi(argv[3])) : 1);
    std::fprintf(stderr,
                 "usage: %s generate <path> <megabytes> [channels] | import <path> [times]\n",
                 argv[0]);
    return 2;
}
