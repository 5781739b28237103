// The registry's entry format and names, as the module writes them and the SDK reads them.
#include "sdk/zrk_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using zrk::registry::FindValue;
using zrk::registry::FormatValues;
using zrk::registry::IsValidProgId;

TEST(RegistryNames, ProgIdsArePlainFileNames) {
    const struct {
        std::string progId;
        bool valid;
    } cases[] = {
        {"ZRKAXMAPEDITOR.ZRKAXMapEditorCtrl.2", true},
        {"Vendor.Class", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../clsid/x.ini", false},
        {"a/b", false},
        {"line\nbreak", false},
        {std::string("nul\0inside", 10), false},
        {std::string(255, 'x'), true},
        {std::string(256, 'x'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidProgId(c.progId), c.valid) << c.progId;
}

TEST(RegistryFormat, ValuesRoundTripAndLineBreaksAreRefused) {
    const auto text = FormatValues({{"Module", "/opt/x/lib.so"}, {"ProgID", "A.B.1"}});
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "Module=/opt/x/lib.so\nProgID=A.B.1\n");
    EXPECT_EQ(FindValue(*text, "ProgID"), "A.B.1");
    EXPECT_FALSE(FormatValues({{"Module", "/evil\nModule=/other.so"}}));

    // What a person may have written by hand: comments, blanks, CR LF line ends.
    const std::string edited = "; comment\r\n# Module=/commented.so\r\n\r\n  Module = /a b.so \r\n";
    EXPECT_EQ(FindValue(edited, "Module"), "/a b.so");
    EXPECT_EQ(FindValue(edited, "ProgID"), std::nullopt);
    EXPECT_EQ(FindValue("Modules=/x.so\n", "Module"), std::nullopt);
}

TEST(RegistryFolder, WritesWholeEntriesAndRemovesThem) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("zrk_registry_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const zrk::registry::Folder folder(root.string());

    ASSERT_TRUE(folder.Write("clsid/a.ini", "Module=/one.so\n"));
    ASSERT_TRUE(folder.Write("clsid/a.ini", "Module=/two.so\n"));
    EXPECT_EQ(folder.Read("clsid/a.ini"), "Module=/two.so\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "clsid"), {}), 1); // no temporary left
    EXPECT_EQ(fs::status(root / "clsid/a.ini").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);

    // Too large to be an entry: not read.
    ASSERT_TRUE(folder.Write("clsid/big.ini", std::string(65 * 1024, 'x')));
    EXPECT_EQ(folder.Read("clsid/big.ini"), std::nullopt);

    EXPECT_TRUE(folder.Remove("clsid/a.ini"));
    EXPECT_EQ(folder.Read("clsid/a.ini"), std::nullopt);
    EXPECT_TRUE(folder.Remove("clsid/a.ini"));   // already gone
    EXPECT_TRUE(folder.Remove("nowhere/a.ini")); // its folder too
    fs::remove_all(root);
}

} // namespace
