// Self-registration through the module's exports, into a registry folder of the test's own.
// Folders that cannot be written are made so that even root cannot write them: a path through
// a regular file.
#include "tests/module/foreign_host.h"
#include "tests/module/scratch_registry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::HRESULT;

// The library is loaded once, on first use, as a function-local static, so every test in this file
// calls into the same loaded module and its exports.
const zrk::test::ModuleLibrary& Module() {
    static const zrk::test::ModuleLibrary module(ZRK_MODULE_PATH);
    return module;
}

// realpath resolves relative parts and symbolic links, and the result is the form the Module and
// ToolboxBitmap values are compared against. It yields an empty string on failure, which the test
// rejects.
std::string ModuleRealPath() {
    char resolved[PATH_MAX];
    return ::realpath(ZRK_MODULE_PATH, resolved) ? resolved : "";
}

// Each test gets a fresh root folder and has ZRK_REGISTRY_DIR point at registry inside it, through
// the ScratchRegistry fixture, so registrations never mix between tests.
class RegistryTest : public zrk::test::ScratchRegistry {
protected:
    // The "Key=Value" lines of an entry; empty when it does not exist.
    std::map<std::string, std::string> Values(const std::string& entry) const {
        // The line is split at its first '=', so a value may itself contain '='. Lines without '='
        // are skipped, and a repeated key keeps its last value.
        std::map<std::string, std::string> values;
        std::ifstream file(registry / entry);
        for (std::string line; std::getline(file, line);)
            if (const size_t eq = line.find('='); eq != std::string::npos)
                values[line.substr(0, eq)] = line.substr(eq + 1);
        return values;
    }
    // Returns the file byte for byte, trailing newline included; the progid entries are checked
    // this way because they hold a bare class id rather than Key=Value lines.
    std::string Text(const std::string& entry) const {
        std::ifstream file(registry / entry);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Puts a regular file where a folder is expected; creating anything beneath it then fails,
    // whatever the permissions.
    static void MakeFile(const fs::path& path) { std::ofstream(path) << "in the way\n"; }
};

// These paths are relative to the registry folder: the typelib and clsid entries are Key=Value
// files, and the progid entries hold the class id text. Together they are the five files counted
// below.
const std::string kTypeLib = "typelib/{DDAA38FD-AB16-42E4-8E0C-4439C410BB58}.ini";
const std::string kControl = "clsid/{8C1EDCB9-B698-405E-AD4C-FC9A84BFEF04}.ini";
const std::string kPage = "clsid/{C790A586-2BEF-11D3-A61C-DC4E4C101342}.ini";
const std::string kControlProgId = "progid/ZRKAXMAPEDITOR.ZRKAXMapEditorCtrl.2";
const std::string kPageProgId = "progid/ZRKAXMAPEDITOR.ZRKAXMapEditorPropPage.1";

TEST_F(RegistryTest, RegisterWritesEveryEntryAndUnregisterRemovesThem) {
    // ASSERT is used because every comparison below reads files that only a successful
    // registration writes.
    ASSERT_EQ(Module().registerServer(), platform::S_OK);
    const std::string module = ModuleRealPath();
    ASSERT_FALSE(module.empty());

    // Comparing whole maps also rejects any key the module writes beyond the expected ones.
    EXPECT_EQ(Values(kTypeLib), (std::map<std::string, std::string>{
                                    {"Version", "2.0"},
                                    {"HelpString", "ZRKAXMapEditor ActiveX Control module"},
                                    {"HelpFile", "ZRKAXMapEditor.hlp"},
                                    {"Module", module},
                                }));
    EXPECT_EQ(Values(kControl), (std::map<std::string, std::string>{
                                    {"Module", module},
                                    {"ProgID", "ZRKAXMAPEDITOR.ZRKAXMapEditorCtrl.2"},
                                    {"TypeName", "ZRKAXMapEditor Control"},
                                    {"ThreadingModel", "Apartment"},
                                    {"MiscStatus", "131473"},
                                    {"ToolboxBitmap", module + ",1"},
                                    {"TypeLib", "{DDAA38FD-AB16-42E4-8E0C-4439C410BB58}"},
                                    {"Version", "2.0"},
                                    {"Control", "1"},
                                }));
    EXPECT_EQ(Values(kPage), (std::map<std::string, std::string>{
                                 {"Module", module},
                                 {"ProgID", "ZRKAXMAPEDITOR.ZRKAXMapEditorPropPage.1"},
                                 {"TypeName", "ZRKAXMapEditor Property Page"},
                             }));
    EXPECT_EQ(Text(kControlProgId), "{8C1EDCB9-B698-405E-AD4C-FC9A84BFEF04}\n");
    EXPECT_EQ(Text(kPageProgId), "{C790A586-2BEF-11D3-A61C-DC4E4C101342}\n");

    // Registering again rewrites the same entries; no temporary file is left behind.
    ASSERT_EQ(Module().registerServer(), platform::S_OK);
    // Only regular files are counted, recursively. Three .ini entries plus two progid entries give
    // 5, and a leading dot would mark a temporary file left over from the rewrite.
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(registry)) {
        if (entry.is_regular_file()) {
            ++files;
            EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
        }
    }
    EXPECT_EQ(files, 5u);

    // Each of the five entries must be gone, and unregistering again must still succeed, both with
    // the entries missing and with the whole registry folder removed.
    ASSERT_EQ(Module().unregisterServer(), platform::S_OK);
    for (const auto& entry : {kTypeLib, kControl, kPage, kControlProgId, kPageProgId})
        EXPECT_FALSE(fs::exists(registry / entry)) << entry;
    // Missing entries are no error.
    EXPECT_EQ(Module().unregisterServer(), platform::S_OK);
    fs::remove_all(registry);
    EXPECT_EQ(Module().unregisterServer(), platform::S_OK);
}

TEST_F(RegistryTest, TypeLibraryEntryThatCannotBeWritten) {
    // The registry path lies below a regular file, so no folder can be created for it. The failure
    // comes from the type library entry, the first one written.
    MakeFile(root / "file");
    ::setenv("ZRK_REGISTRY_DIR", (root / "file" / "registry").c_str(), 1);
    EXPECT_EQ(Module().registerServer(), platform::SELFREG_E_TYPELIB);
}

TEST_F(RegistryTest, ClassEntryThatCannotBeWritten) {
    // Only clsid is blocked, so the type library entry can be written and the class entry cannot.
    fs::create_directories(registry);
    MakeFile(registry / "clsid");
    EXPECT_EQ(Module().registerServer(), platform::SELFREG_E_CLASS);
    // Nothing is rolled back: the type library entry stays.
    EXPECT_TRUE(fs::exists(registry / kTypeLib));
}

TEST_F(RegistryTest, EntriesThatCannotBeRemoved) {
    ASSERT_EQ(Module().registerServer(), platform::S_OK);
    // An entry that is a folder with something in it cannot be unlinked, not even by root.
    const auto block = [&](const std::string& entry) {
        fs::remove(registry / entry);
        fs::create_directories(registry / entry);
        MakeFile(registry / entry / "inside");
    };
    block(kControl);
    // The control entry fails with SELFREG_E_CLASS, yet the type library entry is still removed,
    // so unregistering goes on past the class failure.
    EXPECT_EQ(Module().unregisterServer(), platform::SELFREG_E_CLASS);
    EXPECT_FALSE(fs::exists(registry / kTypeLib));
    // Now both the control and the type library entries are blocked, and the code returned is
    // SELFREG_E_TYPELIB.
    block(kTypeLib);
    EXPECT_EQ(Module().unregisterServer(), platform::SELFREG_E_TYPELIB);
}

// With ZRK_REGISTRY_DIR unset, the folder comes from XDG_DATA_HOME plus zrk-com, or else from HOME
// plus .local/share/zrk-com. Every folder used lies under root, so TearDown removes it.
TEST_F(RegistryTest, FolderFromXdgDataHomeThenHome) {
    ::unsetenv("ZRK_REGISTRY_DIR");
    const char* home = std::getenv("HOME");
    // The values are copied because setenv may invalidate the strings getenv returned.
    const std::string savedHome = home ? home : "";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = xdg ? xdg : "";

    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    EXPECT_EQ(Module().registerServer(), platform::S_OK);
    EXPECT_TRUE(fs::exists(root / "data" / "zrk-com" / kTypeLib));

    // A relative XDG_DATA_HOME is ignored, as is an empty one.
    for (const char* value : {"relative/data", ""}) {
        ::setenv("XDG_DATA_HOME", value, 1);
        ::setenv("HOME", (root / "home").c_str(), 1);
        EXPECT_EQ(Module().registerServer(), platform::S_OK) << value;
        EXPECT_TRUE(fs::exists(root / "home" / ".local/share/zrk-com" / kControlProgId)) << value;
        // Removing the home folder makes the next iteration prove a fresh write.
        fs::remove_all(root / "home");
    }

    ::setenv("HOME", savedHome.c_str(), 1);
    // Only whether XDG_DATA_HOME was set at the start is tested here; the saved copy supplies its
    // value.
    if (xdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace
