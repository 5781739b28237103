// The module's binary interface as a host sees it: its dynamic symbol table, and the
// identifiers of the public header.
#include "api/zrk_interfaces.h"

#include <elf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// The names of the symbols the module defines in its dynamic symbol table (what dlsym can
// find), read from the ELF file itself.
std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
    // Opened at the end so tellg gives the file size. If the open fails, tellg answers -1, the max
    // makes the buffer empty, and the first read through `at` throws.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::vector<char> bytes(size_t(std::max<std::streamoff>(file.tellg(), 0)));
    file.seekg(0);
    file.read(bytes.data(), std::streamsize(bytes.size()));
    // Every read goes through this check of offset plus size against the buffer size before
    // anything is copied.
    const auto at = [&](size_t offset, size_t size) {
        if (offset + size > bytes.size())
            throw std::runtime_error("truncated ELF file");
        return bytes.data() + offset;
    };
    Elf64_Ehdr header;
    // Structures are copied out with memcpy, so the byte buffer needs no particular alignment.
    std::memcpy(&header, at(0, sizeof header), sizeof header);
    // Only 64-bit ELF is accepted, since every structure below uses the Elf64 layouts.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        throw std::runtime_error("not a 64-bit ELF file");
    std::set<std::string> names;
    // Section header i lies at e_shoff + i × e_shentsize bytes into the file.
    for (size_t i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section;
        std::memcpy(&section, at(header.e_shoff + i * header.e_shentsize, sizeof section),
                    sizeof section);
        if (section.sh_type != SHT_DYNSYM)
            continue;
        // sh_link of the dynamic symbol section is the index of its string table; that table's
        // sh_offset plus a symbol's st_name locates the name.
        Elf64_Shdr strings;
        std::memcpy(&strings,
                    at(header.e_shoff + section.sh_link * header.e_shentsize, sizeof strings),
                    sizeof strings);
        // sh_size divided by the size of one symbol gives the number of entries.
        for (size_t s = 0; s < section.sh_size / sizeof(Elf64_Sym); ++s) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, at(section.sh_offset + s * sizeof symbol, sizeof symbol),
                        sizeof symbol);
            // Undefined symbols are imports, not definitions, and a symbol with st_name 0 has no
            // name.
            if (symbol.st_shndx == SHN_UNDEF || symbol.st_name == 0)
                continue;
            names.insert(at(strings.sh_offset + symbol.st_name, 1));
        }
    }
    return names;
}

TEST(ModuleExports, OnlyTheFourEntryPoints) {
    const std::set<std::string> expected{"DllCanUnloadNow", "DllGetClassObject",
                                         "DllRegisterServer", "DllUnregisterServer"};
    // Any further dynamic symbol the module defined would make the sets differ.
    EXPECT_EQ(DefinedDynamicSymbols(ZRK_MODULE_PATH), expected);
}

// Pins the text form of each GUID and the other constants of the public header; a mismatch reports
// the case name.
TEST(ModuleIdentifiers, AreThoseOfTheTypeLibrary) {
    const struct {
        const char* name;
        platform::GUID guid;
        const char* text;
    } cases[] = {
        {"LIBID", zrk::LIBID_ZRKAXMAPEDITORLib, "{DDAA38FD-AB16-42E4-8E0C-4439C410BB58}"},
        {"control", zrk::CLSID_ZRKAXMapEditor, "{8C1EDCB9-B698-405E-AD4C-FC9A84BFEF04}"},
        {"dispatch", zrk::DIID__DZRKAXMapEditor, "{2FC31239-029F-46C4-8F10-62CB1FE7381E}"},
        {"events", zrk::DIID__DZRKAXMapEditorEvents, "{4C93A2BD-97DA-464B-BDF1-33786155A9DF}"},
        {"property page", zrk::CLSID_ZRKAXMapEditorPropPage,
         "{C790A586-2BEF-11D3-A61C-DC4E4C101342}"},
        {"window", zrk::IID_IZRKControlWindow, "{881AA6B4-B72C-4BB1-98A2-C629E6B73C33}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.guid.ToString(), c.text) << c.name;
    EXPECT_STREQ(zrk::kControlProgId, "ZRKAXMAPEDITOR.ZRKAXMapEditorCtrl.2");
    EXPECT_STREQ(zrk::kPropertyPageProgId, "ZRKAXMAPEDITOR.ZRKAXMapEditorPropPage.1");
    EXPECT_EQ(zrk::DISPID_ABOUTBOX, -552);
    EXPECT_EQ(zrk::kTypeLibMajorVersion, 2);
    EXPECT_EQ(zrk::kTypeLibMinorVersion, 0);
    // The two codes are compared as 32-bit patterns, whatever the signedness of HRESULT.
    EXPECT_EQ(uint32_t(platform::SELFREG_E_TYPELIB), 0x80040200u);
    EXPECT_EQ(uint32_t(platform::SELFREG_E_CLASS), 0x80040201u);
}

} // namespace
