// The whole log import (CZRKSpreadSheet::ImportLogFile) of a generated logging file of about
// 100 MB with 100 channels, read through the page cache, into a fresh sheet each time. The
// 1 GB figures with peak and retained memory come from zrk_log_import_peak.
#include "log_import_rig.h"
#include "log_sample.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace zrk::bench {
namespace {

constexpr size_t kLogBytes = 100 * 1000 * 1000;

// The sample log in the temporary directory; removed at exit.
struct SampleFile {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("zrk_import_bench_" + std::to_string(::getpid()) + ".log");
    size_t bytes = 0;
    SampleFile() {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        bytes = WriteSampleLog(out, kLogBytes, LogSampleShape{100});
        std::fclose(out);
    }
    ~SampleFile() { std::filesystem::remove(path); }
};

const SampleFile& Sample() {
    static const SampleFile file;
    return file;
}

void BM_ImportLogFile(benchmark::State& state) {
    const std::u16string path = Sample().path.u16string();
    size_t hits = 0;
    size_t storeBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<LogImportRig>();
        state.ResumeTiming();
        if (!rig->Sheet().ImportLogFile(path))
            state.SkipWithError("the import failed");
        state.PauseTiming();
        hits = rig->Sheet().HitList().Count();
        storeBytes = rig->Sheet().HitList().AllocatedBytes();
        rig.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Sample().bytes));
    state.counters["hits"] = double(hits);
    state.counters["store/file"] = double(storeBytes) / double(Sample().bytes);
}
BENCHMARK(BM_ImportLogFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zrk::bench
