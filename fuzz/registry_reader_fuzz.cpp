// Feeds arbitrary bytes to the class registry's reader, as entries a careless or hostile
// writer left in the folder. The input is split at its first NUL into a ProgID entry and a
// class entry (the bytes after the NUL; NULs further on stay in it). Checks:
//  - a value found in an entry never holds a line break and has no blanks at its ends;
//  - values that FormatValues accepts read back as written;
//  - a module path accepted is absolute, without NUL, line breaks or ".." components (checked
//    here with std::filesystem, apart from the reader's own test);
//  - the SDK, given both entries as files, resolves the ProgID only to a CLSID the ProgID entry
//    holds and a module path the class entry holds and that is valid, and to nothing else.
#include "api/zrk_sdk.h"
#include "sdk/zrk_registry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace registry = zrk::registry;

constexpr const char* kProgId = "Fuzz.Class.1";

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "registry reader fuzz: %s\n", what);
    std::abort();
}

void CheckValue(const std::optional<std::string>& value) {
    if (!value)
        return;
    if (value->find('\n') != std::string::npos)
        Fail("a value holding a line break");
    const std::string_view blanks(" \t\r");
    if (!value->empty() && (blanks.find(value->front()) != std::string_view::npos ||
                            blanks.find(value->back()) != std::string_view::npos))
        Fail("a value with blanks at an end");
}

bool PlainAbsolutePath(const std::string& path) {
    if (path.empty() || path.front() != '/' ||
        path.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        return false;
    for (const fs::path& part : fs::path(path))
        if (part == "..")
            return false;
    return true;
}

void CheckRoundTrip(const std::string& first, const std::string& second) {
    const auto text = registry::FormatValues({{"Module", first}, {"ProgID", second}});
    if (!text)
        return;
    if (registry::FindValue(*text, "Module") != first ||
        registry::FindValue(*text, "ProgID") != second)
        Fail("values that were written read back otherwise");
}

// The registry folder of this process, named by ZRK_REGISTRY_DIR for the SDK; it exists only
// while one input is looked up (libFuzzer ends the process without running exit handlers).
const fs::path& Root() {
    static const fs::path root = [] {
        // In memory where the machine has it: a disk's file system may write every change of
        // an entry through its journal at once, which slows the fuzzer a hundredfold.
        const fs::path memory = "/dev/shm";
        const fs::path folder = fs::is_directory(memory) ? memory : fs::temp_directory_path();
        const fs::path path = folder / ("zrk_registry_fuzz_" + std::to_string(::getpid()));
        ::setenv("ZRK_REGISTRY_DIR", path.c_str(), 1);
        return path;
    }();
    return root;
}

// An entry written plainly: Folder::Write syncs every entry to the disk.
void WriteEntry(const std::string& entry, const std::string& text) {
    fs::create_directories((Root() / entry).parent_path());
    std::ofstream file(Root() / entry, std::ios::binary);
    if (!file.write(text.data(), std::streamsize(text.size())))
        Fail("an entry cannot be written");
}

// The whole look-up through the SDK, with both entries as files.
void CheckResolution(const std::string& progIdText, const std::string& classText) {
    const auto clsid = registry::ParseProgIdEntry(progIdText);
    WriteEntry(registry::ProgIdEntry(kProgId), progIdText);
    if (clsid)
        WriteEntry(registry::ClassEntry(*clsid), classText);

    platform::CLSID resolved;
    std::string module;
    const platform::HRESULT hr = zrk::ResolveClass(kProgId, &resolved, &module);
    fs::remove_all(Root());
    if (platform::Failed(hr))
        return;
    if (!clsid || resolved != *clsid)
        Fail("a ProgID resolved to a CLSID its entry does not hold");
    if (registry::FindValue(classText, "Module") != module)
        Fail("a module path the class entry does not hold");
    if (!PlainAbsolutePath(module))
        Fail("a module path that is not plain and absolute accepted");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string progIdText = input.substr(0, split);
    const std::string classText = split == std::string::npos ? "" : input.substr(split + 1);

    for (const char* key : {"Module", "ProgID", ""})
        CheckValue(registry::FindValue(classText, key));
    const std::optional<std::string> module = registry::FindValue(classText, "Module");
    if (module && registry::IsValidModulePath(*module) != PlainAbsolutePath(*module))
        Fail("the reader's module path test disagrees with a plain one");
    CheckRoundTrip(progIdText, classText);
    if (registry::IsValidProgId(progIdText)) {
        const fs::path entry = fs::path(registry::ProgIdEntry(progIdText)).lexically_normal();
        if (entry.parent_path() != "progid")
            Fail("a valid ProgID names a file outside progid/");
    }
    CheckResolution(progIdText, classText);
    return 0;
}
