// The host SDK against the built module and a registry folder of the test's own: creating
// objects by ProgID, CLSID and module path, every failure's result, loading each module once
// and unloading it only when it says so, and zrk-regsvr.
#include "api/zrk_sdk.h"

#include "api/zrk_interfaces.h"
#include "tests/module/scratch_registry.h"

#include <QApplication>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using platform::ComPtr;
using platform::HRESULT;
using platform::IUnknown;

// RTLD_NOLOAD returns a handle only for a library that is already loaded and never loads one. The
// dlclose gives back the reference a successful dlopen took, so the check itself does not keep the
// module in memory.
bool ModuleIsLoaded(const std::string& path) {
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        ::dlclose(handle);
    return handle != nullptr;
}

// Builds on ScratchRegistry, whose root and registry paths these tests use; module holds the built
// module's canonical path.
class SdkTest : public zrk::test::ScratchRegistry {
protected:
    void SetUp() override {
        ScratchRegistry::SetUp();
        // canonical resolves symlinks and relative parts, so module matches the path the checks
        // below expect from ResolveClass and in zrk-regsvr's output.
        module = fs::canonical(ZRK_MODULE_PATH).string();
    }
    void TearDown() override {
        // Unloads any module whose objects the test released, before the scratch registry is torn
        // down.
        zrk::FreeUnusedModules();
        ScratchRegistry::TearDown();
    }

    // Writes the text as given with std::ofstream, bypassing the SDK's checks, so a test can place
    // entries the SDK must refuse. The parent folder is created first.
    void WriteEntry(const std::string& entry, const std::string& text) const {
        fs::create_directories((registry / entry).parent_path());
        std::ofstream(registry / entry) << text;
    }
    // A ProgID naming the CLSID {00000000-0000-0000-0000-0000000000NN} and that class's entry.
    void WriteClass(const std::string& progId, int number, const std::string& classText) const {
        char clsid[40];
        // %012X pads the number to twelve hex digits, so 0x10 gives
        // "{00000000-0000-0000-0000-000000000010}". That is 38 characters plus the NUL, inside the
        // 40-byte buffer.
        std::snprintf(clsid, sizeof clsid, "{00000000-0000-0000-0000-%012X}", number);
        // The ProgID entry holds the braced CLSID and a newline, the form ParseProgIdEntry reads.
        WriteEntry("progid/" + progId, std::string(clsid) + "\n");
        WriteEntry("clsid/" + std::string(clsid) + ".ini", classText);
    }

    std::string module;
};

TEST_F(SdkTest, CreatesByProgIdClsidAndModulePath) {
    // Registering first writes the entries that the ProgID and CLSID lookups below resolve
    // through.
    ASSERT_EQ(zrk::RegisterServer(module.c_str()), platform::S_OK);

    ComPtr<zrk::IZRKDisplayIN1> byProgId;
    ASSERT_EQ(zrk::CreateInstance(zrk::kControlProgId, zrk::IID_IZRKDisplayIN1, byProgId.PutVoid()),
              platform::S_OK);
    int32_t x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    EXPECT_EQ(byProgId->GetMinimumDimensions(&x1, &y1, &x2, &y2), platform::S_OK);
    EXPECT_EQ(x2, 200);

    ComPtr<IUnknown> byClsid;
    // A lowercase braced CLSID is accepted as the name.
    EXPECT_EQ(zrk::CreateInstance("{8c1edcb9-b698-405e-ad4c-fc9a84bfef04}", platform::IID_IUnknown,
                                  byClsid.PutVoid()),
              platform::S_OK);
    ComPtr<IUnknown> page;
    EXPECT_EQ(zrk::CreateInstance(zrk::kPropertyPageProgId, platform::IID_IUnknown, page.PutVoid()),
              platform::S_OK);
    ComPtr<zrk::IZRKControlWindow> byPath;
    // CreateInstanceFromModule loads the given path directly, here the uncanonicalised one,
    // without looking up the registry.
    EXPECT_EQ(zrk::CreateInstanceFromModule(ZRK_MODULE_PATH, zrk::CLSID_ZRKAXMapEditor,
                                            zrk::IID_IZRKControlWindow, byPath.PutVoid()),
              platform::S_OK);

    platform::CLSID clsid;
    std::string path;
    // ResolveClass reports the registered CLSID and module path without creating an object.
    ASSERT_EQ(zrk::ResolveClass(zrk::kControlProgId, &clsid, &path), platform::S_OK);
    EXPECT_EQ(clsid, zrk::CLSID_ZRKAXMapEditor);
    EXPECT_EQ(path, module);
}

TEST_F(SdkTest, EveryFailureHasItsResult) {
    ASSERT_EQ(zrk::RegisterServer(module.c_str()), platform::S_OK);
    // A shared library that loads but has no module entry point; it drives the E_PROC_NOT_FOUND
    // cases.
    const std::string otherLibrary = "/lib/x86_64-linux-gnu/libm.so.6";
    WriteEntry("progid/Broken.ProgId", "not a CLSID\n");
    WriteEntry("progid/Relative.Module", "{00000000-0000-0000-0000-00000000000A}\n");
    WriteEntry("clsid/{00000000-0000-0000-0000-00000000000A}.ini", "Module=lib/x.so\n");
    WriteEntry("progid/No.Module", "{00000000-0000-0000-0000-00000000000B}\n");
    WriteEntry("clsid/{00000000-0000-0000-0000-00000000000B}.ini", "ProgID=No.Module\n");
    WriteEntry("progid/Missing.Module", "{00000000-0000-0000-0000-00000000000C}\n");
    WriteEntry("clsid/{00000000-0000-0000-0000-00000000000C}.ini",
               "Module=" + (root / "gone.so").string() + "\n");
    WriteEntry("progid/Not.A.Module", "{00000000-0000-0000-0000-00000000000D}\n");
    // This Module line names a regular file that is not a shared library (the ProgID entry
    // itself), so loading it fails with CO_E_ERRORINDLL.
    WriteEntry("clsid/{00000000-0000-0000-0000-00000000000D}.ini",
               "Module=" + (root / "registry/progid/Not.A.Module").string() + "\n");
    WriteEntry("progid/No.Entry.Point", "{00000000-0000-0000-0000-00000000000E}\n");
    WriteEntry("clsid/{00000000-0000-0000-0000-00000000000E}.ini", "Module=" + otherLibrary + "\n");
    // A registered path whose module has no such class: its factory refuses.
    WriteEntry("progid/Unknown.Class", "{00000000-0000-0000-0000-00000000000F}\n");
    WriteEntry("clsid/{00000000-0000-0000-0000-00000000000F}.ini", "Module=" + module + "\n");
    // Module paths that would reach the built module, were they not refused as they stand.
    const fs::path moduleDir = fs::path(module).parent_path();
    // The ".." path reaches the built module on disk, but it is refused as it stands by the ".."
    // component rule.
    const fs::path viaDotDot =
        moduleDir / ".." / moduleDir.filename() / fs::path(module).filename();
    WriteClass("Dotdot.Module", 0x10, "Module=" + viaDotDot.string() + "\n");
    // The first Module line is empty, and the valid line after it does not rescue the entry.
    WriteClass("Empty.Module", 0x11, "Module=\nModule=" + module + "\n");
    // std::string("\0.txt", 5) keeps the NUL, so as a C string the path would stop at the module's
    // own path.
    WriteClass("Nul.Module", 0x12, "Module=" + module + std::string("\0.txt", 5) + "\n");
    WriteClass("Cr.Module", 0x13, "Module=" + module + "\r.txt\n");
    // Entries and modules that are not regular files: refused without waiting on them.
    fs::create_directories(registry / "progid");
    // A FIFO serves as the ProgID entry here, and below as the class entry. Each is refused as not
    // a regular file instead of blocking the open.
    ASSERT_EQ(::mkfifo((registry / "progid/Fifo.ProgId").c_str(), 0644), 0);
    WriteEntry("progid/Fifo.Class", "{00000000-0000-0000-0000-000000000014}\n");
    fs::create_directories(registry / "clsid");
    ASSERT_EQ(
        ::mkfifo((registry / "clsid/{00000000-0000-0000-0000-000000000014}.ini").c_str(), 0644), 0);
    // fifo.so and the root folder are valid absolute paths that are not regular files. They fail
    // as a missing module (CO_E_DLLNOTFOUND), not as a bad entry.
    ASSERT_EQ(::mkfifo((root / "fifo.so").c_str(), 0644), 0);
    WriteClass("Fifo.Module", 0x15, "Module=" + (root / "fifo.so").string() + "\n");
    WriteClass("Folder.Module", 0x16, "Module=" + root.string() + "\n");
    // 1 MiB of '{' on one line exceeds the 64 KiB entry limit, so it is refused before any
    // parsing.
    WriteEntry("progid/Megabyte.Line", std::string(1 << 20, '{') + "\n");

    // CO_E_CLASSSTRING: the name is neither a valid ProgID nor a well-formed CLSID.
    // REGDB_E_CLASSNOTREG: no entry exists. REGDB_E_INVALIDVALUE: an entry cannot be read or
    // parsed. CO_E_DLLNOTFOUND: the module path is not a loadable file. Failures of loading, entry
    // point, factory and interface each have their own code.
    const struct {
        const char* name;
        platform::IID iid;
        HRESULT result;
    } cases[] = {
        {"", platform::IID_IUnknown, platform::CO_E_CLASSSTRING},
        {"{8C1EDCB9-B698}", platform::IID_IUnknown, platform::CO_E_CLASSSTRING},
        {"../clsid/x", platform::IID_IUnknown, platform::CO_E_CLASSSTRING},
        {"No.Such.Class", platform::IID_IUnknown, platform::REGDB_E_CLASSNOTREG},
        {"{00000000-0000-0000-0000-000000000009}", platform::IID_IUnknown,
         platform::REGDB_E_CLASSNOTREG},
        {"Broken.ProgId", platform::IID_IUnknown, platform::REGDB_E_INVALIDVALUE},
        {"Relative.Module", platform::IID_IUnknown, platform::REGDB_E_INVALIDVALUE},
        {"No.Module", platform::IID_IUnknown, platform::REGDB_E_INVALIDVALUE},
        {"Dotdot.Module", platform::IID_IUnknown, platform::REGDB_E_INVALIDVALUE},
        {"Empty.Module", platform::IID_IUnknown, platform::REGDB_E_INVALIDVALUE},
        {"Nul.Module", platform::IID_IUnknown, platform::REGDB_E_INVALIDVALUE},
        {"Cr.Module", platform::IID_IUnknown, platform::REGDB_E_INVALIDVALUE},
        {"Fifo.ProgId", platform::IID_IUnknown, platform::REGDB_E_INVALIDVALUE},
        {"Fifo.Class", platform::IID_IUnknown, platform::REGDB_E_INVALIDVALUE},
        {"Megabyte.Line", platform::IID_IUnknown, platform::REGDB_E_INVALIDVALUE},
        {"Fifo.Module", platform::IID_IUnknown, platform::CO_E_DLLNOTFOUND},
        {"Folder.Module", platform::IID_IUnknown, platform::CO_E_DLLNOTFOUND},
        {"Missing.Module", platform::IID_IUnknown, platform::CO_E_DLLNOTFOUND},
        {"Not.A.Module", platform::IID_IUnknown, platform::CO_E_ERRORINDLL},
        {"No.Entry.Point", platform::IID_IUnknown, platform::E_PROC_NOT_FOUND},
        {"Unknown.Class", platform::IID_IUnknown, platform::CLASS_E_CLASSNOTAVAILABLE},
        {zrk::kControlProgId, platform::IID_IClassFactory, platform::E_NOINTERFACE},
    };
    for (const auto& c : cases) {
        // object starts non-null, so the check below shows that every failure writes nullptr into
        // it.
        void* object = reinterpret_cast<void*>(1);
        const HRESULT hr = zrk::CreateInstance(c.name, c.iid, &object);
        EXPECT_EQ(hr, c.result) << c.name << ": " << zrk::ResultName(hr);
        EXPECT_EQ(object, nullptr) << c.name;
        // Each failure leaves a non-empty LastErrorDetail, and ResultName has a non-empty name for
        // every expected code.
        EXPECT_FALSE(zrk::LastErrorDetail().empty()) << c.name;
        EXPECT_STRNE(zrk::ResultName(c.result), "") << c.name;
    }

    void* object = nullptr;
    // A null name or a null out pointer gives E_POINTER.
    EXPECT_EQ(zrk::CreateInstance(nullptr, platform::IID_IUnknown, &object), platform::E_POINTER);
    EXPECT_EQ(zrk::CreateInstance(zrk::kControlProgId, platform::IID_IUnknown, nullptr),
              platform::E_POINTER);
    EXPECT_EQ(zrk::CreateInstanceFromModule((root / "gone.so").c_str(), zrk::CLSID_ZRKAXMapEditor,
                                            platform::IID_IUnknown, &object),
              platform::CO_E_DLLNOTFOUND);
    // RegisterServer fails with the same codes as creation does: E_PROC_NOT_FOUND for a library
    // without the entry point, CO_E_DLLNOTFOUND for a missing file.
    EXPECT_EQ(zrk::RegisterServer(otherLibrary.c_str()), platform::E_PROC_NOT_FOUND);
    EXPECT_EQ(zrk::RegisterServer((root / "gone.so").c_str()), platform::CO_E_DLLNOTFOUND);

    // A success clears the last failure's words.
    ComPtr<IUnknown> control;
    ASSERT_EQ(zrk::CreateInstance(zrk::kControlProgId, platform::IID_IUnknown, control.PutVoid()),
              platform::S_OK);
    EXPECT_EQ(zrk::LastErrorDetail(), "");
}

TEST_F(SdkTest, LoadsEachModuleOnceAndUnloadsItOnlyWhenUnused) {
    // Starts with the module not loaded; ModuleIsLoaded can confirm this because it never loads
    // anything itself.
    zrk::FreeUnusedModules();
    ASSERT_FALSE(ModuleIsLoaded(module));
    // The same file by two paths is one module.
    fs::create_symlink(module, root / "link.so");
    ComPtr<IUnknown> first, second;
    ASSERT_EQ(zrk::CreateInstanceFromModule(module.c_str(), zrk::CLSID_ZRKAXMapEditor,
                                            platform::IID_IUnknown, first.PutVoid()),
              platform::S_OK);
    // The symlink path reaches the same loaded module, so both objects count against one module.
    ASSERT_EQ(zrk::CreateInstanceFromModule((root / "link.so").c_str(), zrk::CLSID_ZRKAXMapEditor,
                                            platform::IID_IUnknown, second.PutVoid()),
              platform::S_OK);
    EXPECT_TRUE(ModuleIsLoaded(module));

    // FreeUnusedModules returns how many modules it unloaded: none while either object lives, one
    // once both are released.
    EXPECT_EQ(zrk::FreeUnusedModules(), 0); // its objects live
    first.Reset();
    EXPECT_EQ(zrk::FreeUnusedModules(), 0);
    second.Reset();
    EXPECT_EQ(zrk::FreeUnusedModules(), 1);
    EXPECT_FALSE(ModuleIsLoaded(module));

    // A refused creation leaves nothing loaded behind once the module allows it.
    void* object = nullptr;
    // The module is loaded to ask its factory. On the E_NOINTERFACE refusal it is unloaded again
    // with no FreeUnusedModules call.
    EXPECT_EQ(zrk::CreateInstanceFromModule(module.c_str(), zrk::CLSID_ZRKAXMapEditor,
                                            platform::IID_IClassFactory, &object),
              platform::E_NOINTERFACE);
    EXPECT_FALSE(ModuleIsLoaded(module));
}

// zrk-regsvr's exit status, first output line and whole output.
struct ToolRun {
    // Stays -1 when popen fails or the tool did not exit normally.
    int status = -1;
    // The first piece fgets returns, including its newline.
    std::string firstLine;
    std::string output;
};

// Runs zrk-regsvr through the shell with stderr discarded. Arguments are pasted into the command
// line unquoted, so a caller must quote any that hold shell-special characters, as the line-break
// test does.
ToolRun RunRegsvr(const std::string& arguments) {
    ToolRun run;
    FILE* pipe =
        ::popen((std::string(ZRK_REGSVR_PATH) + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return run;
    char line[512] = {};
    // fgets reads at most 511 characters per call, so a longer line arrives in pieces; only the
    // first piece becomes firstLine.
    while (std::fgets(line, sizeof line, pipe)) {
        if (run.output.empty())
            run.firstLine = line;
        run.output += line;
    }
    const int status = ::pclose(pipe);
    // pclose returns the wait status, and WIFEXITED/WEXITSTATUS extract the exit code; a tool
    // ended by a signal gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST_F(SdkTest, RegsvrRegistersUnregistersAndPrintsTheResult) {
    // The entry that registration writes for the control's ProgID, checked for presence and then
    // for removal.
    const fs::path controlEntry = root / "registry/progid/ZRKAXMAPEDITOR.ZRKAXMapEditorCtrl.2";

    ToolRun run = RunRegsvr(module);
    EXPECT_EQ(run.status, 0);
    // Each run prints the export it called, the module path, and the HRESULT in hex with its name.
    // The exit status is 0 for S_OK and 1 for a failing result.
    EXPECT_EQ(run.firstLine, "DllRegisterServer " + module + ": 0x00000000 S_OK\n");
    EXPECT_TRUE(fs::exists(controlEntry));

    run = RunRegsvr("-u " + module);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.firstLine, "DllUnregisterServer " + module + ": 0x00000000 S_OK\n");
    EXPECT_FALSE(fs::exists(controlEntry));

    const std::string gone = (root / "gone.so").string();
    run = RunRegsvr(gone);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.firstLine, "DllRegisterServer " + gone + ": 0x800401F8 CO_E_DLLNOTFOUND\n");

    // The registry folder cannot be made: the module's own error code.
    std::ofstream(root / "file") << "in the way\n";
    ::setenv("ZRK_REGISTRY_DIR", (root / "file/registry").c_str(), 1);
    // The registry folder is set beneath a regular file so it cannot be created. setenv changes
    // this process's environment, so every child started afterwards inherits it.
    run = RunRegsvr(module);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.firstLine, "DllRegisterServer " + module + ": 0x80040200 SELFREG_E_TYPELIB\n");

    // Usage errors exit with 2: no argument, -u without a module, an unknown option, and two
    // modules. "-x " ZRK_MODULE_PATH is joined by literal concatenation.
    for (const char* wrong : {"", "-u", "-x " ZRK_MODULE_PATH, "a.so b.so"})
        EXPECT_EQ(RunRegsvr(wrong).status, 2) << wrong;
}

// A module whose own path holds a line break cannot be named by an entry: registering it fails
// with the type library's code and writes nothing (its entry would read back as another path).
TEST_F(SdkTest, RegsvrRefusesAModuleWhosePathHoldsALineBreak) {
    // The folder name holds a real newline character.
    const fs::path copy = root / "line\nbreak" / "libzrkaxmapeditor.so";
    fs::create_directories(copy.parent_path());
    fs::copy_file(module, copy);
    // Single quotes keep the shell from splitting the path at the newline.
    const ToolRun run = RunRegsvr("'" + copy.string() + "'");
    EXPECT_EQ(run.status, 1);
    // The newline in the path splits the tool's output line, so the check searches the whole
    // output for the second half.
    EXPECT_NE(run.output.find("break/libzrkaxmapeditor.so: 0x80040200 SELFREG_E_TYPELIB\n"),
              std::string::npos)
        << run.output;
    // Neither the typelib nor the clsid folder exists, so registration wrote nothing before
    // refusing.
    EXPECT_FALSE(fs::exists(registry / "typelib"));
    EXPECT_FALSE(fs::exists(registry / "clsid"));
}

} // namespace
