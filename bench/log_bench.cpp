// Tokenising a generated logging file of about 100 MB (200 channels, a little over three minutes
// at 100 Hz), from memory and from a file, and walking the stored tokens. (The log import itself
// reads its file in one pass without keeping tokens: log_import_bench.cpp.)
#include "log_sample.h"

#include "log/zrk_file_tokeniser.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace zrk {
namespace {

constexpr size_t kLogBytes = 100 * 1000 * 1000;

const std::string& SampleLog() {
    static const std::string log = MakeSampleLog(kLogBytes);
    return log;
}

// The sample log written once to the temporary directory; removed at exit.
const std::filesystem::path& SampleLogFile() {
    struct File {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("zrk_bench_" + std::to_string(::getpid()) + ".log");
        File() {
            std::FILE* out = std::fopen(path.c_str(), "wb");
            std::fwrite(SampleLog().data(), 1, SampleLog().size(), out);
            std::fclose(out);
        }
        ~File() { std::filesystem::remove(path); }
    };
    static const File file;
    return file.path;
}

void ReportTokens(benchmark::State& state, const CZRKFileTokeniser& tokeniser, size_t bytes) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["tokens"] = double(tokeniser.GetTokenCount());
    state.counters["store/text"] = double(tokeniser.Tokens().AllocatedBytes()) / double(bytes);
}

void BM_TokeniseBuffer(benchmark::State& state) {
    const std::string& log = SampleLog();
    CZRKFileTokeniser tokeniser;
    for (auto _ : state) {
        tokeniser.ClearTokens();
        tokeniser.TokeniseBuffer(log, true);
        benchmark::DoNotOptimize(tokeniser.GetTokenCount());
    }
    ReportTokens(state, tokeniser, log.size());
}
BENCHMARK(BM_TokeniseBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reads through the page cache: the file was just written.
void BM_TokeniseFile(benchmark::State& state) {
    std::u16string path = SampleLogFile().u16string();
    CZRKFileTokeniser tokeniser;
    for (auto _ : state) {
        tokeniser.ClearTokens();
        tokeniser.TokeniseFile(path, true);
        benchmark::DoNotOptimize(tokeniser.GetTokenCount());
    }
    ReportTokens(state, tokeniser, SampleLog().size());
}
BENCHMARK(BM_TokeniseFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// A walk over the stored tokens: every token visited in order, sections and keys compared by text.
void BM_WalkTokens(benchmark::State& state) {
    CZRKFileTokeniser tokeniser;
    tokeniser.TokeniseBuffer(SampleLog(), true);
    for (auto _ : state) {
        size_t records = 0;
        size_t speeds = 0;
        for (const auto& token : tokeniser.Tokens()) {
            if (token.kind == CZRKFileToken::TokenSection && token.TextEquals(u"End"))
                ++records;
            if (token.kind == CZRKFileToken::TokenKey && token.TextEquals(u"Engine Speed"))
                ++speeds;
        }
        benchmark::DoNotOptimize(records + speeds);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SampleLog().size()));
    state.counters["tokens"] = double(tokeniser.GetTokenCount());
}
BENCHMARK(BM_WalkTokens)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zrk
