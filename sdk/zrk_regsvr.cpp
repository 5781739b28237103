// zrk-regsvr [-u] MODULE: registers (or with -u unregisters) an in-process module in the class
// registry by calling its DllRegisterServer (DllUnregisterServer), and prints the result code.
// Exit status: 0 on success, 1 when the call failed, 2 for a wrong command line.
#include "api/zrk_sdk.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: zrk-regsvr [-u] MODULE\n"
                         "  registers MODULE's classes in the class registry (-u: removes them)\n"
                         "  registry: $ZRK_REGISTRY_DIR, else "
                         "${XDG_DATA_HOME:-$HOME/.local/share}/zrk-com\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bool unregister = false;
    const char* module = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-u") == 0 && !unregister && module == nullptr)
            unregister = true;
        else if (module == nullptr && argv[i][0] != '-')
            module = argv[i];
        else
            return Usage();
    }
    if (module == nullptr)
        return Usage();

    const platform::HRESULT hr = zrk::RegisterServer(module, unregister);
    const char* name = zrk::ResultName(hr);
    std::printf("%s %s: 0x%08X%s%s\n", unregister ? "DllUnregisterServer" : "DllRegisterServer",
                module, unsigned(hr), *name ? " " : "", name);
    std::printf("registry: %s\n", zrk::RegistryDirectory().c_str());
    if (platform::Failed(hr)) {
        if (const std::string detail = zrk::LastErrorDetail(); !detail.empty())
            std::fprintf(stderr, "zrk-regsvr: %s\n", detail.c_str());
        return 1;
    }
    return 0;
}
