// Peak memory of tokenising one logging file, against the file's size.
//
//   zrk_log_peak generate <path> <megabytes>   writes a sample log (bench/log_sample.h)
//   zrk_log_peak tokenise <path>               tokenises it and prints the figures
//
// The peak is the process's maximum resident set size (getrusage) after tokenising, less the
// resident size just before: what tokenising the file added at its highest point.
#include "log_sample.h"

#include "log/zrk_file_tokeniser.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>

namespace {

long MaxResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int Generate(const char* path, double megabytes) {
    std::FILE* out = std::fopen(path, "wb");
    if (!out) {
        std::perror(path);
        return 1;
    }
    size_t written = WriteSampleLog(out, size_t(megabytes * 1e6));
    std::fclose(out);
    std::printf("wrote %zu bytes to %s\n", written, path);
    return 0;
}

int Tokenise(const char* path) {
    auto bytes = double(std::filesystem::file_size(path));
    long before = MaxResidentKiB();
    auto start = std::chrono::steady_clock::now();
    zrk::CZRKFileTokeniser tokeniser;
    tokeniser.TokeniseFile(std::filesystem::path(path).u16string(), true);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    long after = MaxResidentKiB();
    double added = double(after - before) * 1024.0;
    std::printf("file            %.1f MB\n", bytes / 1e6);
    std::printf("tokens          %zu\n", tokeniser.GetTokenCount());
    std::printf("token store     %.1f MB (%.3f x file)\n",
                double(tokeniser.Tokens().AllocatedBytes()) / 1e6,
                double(tokeniser.Tokens().AllocatedBytes()) / bytes);
    std::printf("time            %.3f s (%.0f MB/s)\n", elapsed.count(),
                bytes / 1e6 / elapsed.count());
    std::printf("max RSS before  %.1f MB\n", double(before) * 1024.0 / 1e6);
    std::printf("max RSS after   %.1f MB\n", double(after) * 1024.0 / 1e6);
    std::printf("peak added      %.1f MB (%.3f x file)\n", added / 1e6, added / bytes);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "generate") == 0)
        return Generate(argv[2], std::atof(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "tokenise") == 0)
        return Tokenise(argv[2]);
    std::fprintf(stderr, "usage: %s generate <path> <megabytes> | tokenise <path>\n", argv[0]);
    return 2;
}
