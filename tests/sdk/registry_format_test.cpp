// The registry's entry format and names, as the module writes them and the SDK reads them.
#include "sdk/zrk_registry.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using zrk::registry::EntryText;
using zrk::registry::FindValue;
using zrk::registry::Folder;
using zrk::registry::FormatValues;
using zrk::registry::IsValidProgId;

TEST(RegistryNames, ProgIdsArePlainFileNames) {
    // The length-taking std::string constructors below keep the embedded NUL, and they build the
    // 255- and 256-character names exactly, which bound the longest accepted ProgID.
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
    // IsValidProgId accepts a name only when it is a plain file name: not empty, not "." or "..",
    // and with no slash, line break or NUL.
    for (const auto& c : cases)
        EXPECT_EQ(IsValidProgId(c.progId), c.valid) << c.progId;
}

// FormatValues writes each pair as key=value and a newline, in the order given. It returns an
// empty result instead of text when a value would not read back through FindValue as written.
TEST(RegistryFormat, ValuesRoundTripAndWhatWouldNotReadBackIsRefused) {
    const auto text = FormatValues({{"Module", "/opt/x/lib.so"}, {"ProgID", "A.B.1"}});
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "Module=/opt/x/lib.so\nProgID=A.B.1\n");
    EXPECT_EQ(FindValue(*text, "ProgID"), "A.B.1");
    // Each value is refused. A LF or CR would end the line early, a NUL would cut the path, and
    // FindValue would trim leading or trailing blanks away, as the hand-edited text below shows.
    const std::string unreadable[] = {"/evil\nModule=/other.so",
                                      "/a\rb.so",
                                      "/lib.so\r",
                                      std::string("/lib.so\0/other.so", 17),
                                      " /lib.so",
                                      "/lib.so "};
    for (const std::string& value : unreadable)
        EXPECT_FALSE(FormatValues({{"Module", value}})) << value;

    // What a person may have written by hand: comments, blanks, CR LF line ends.
    const std::string edited = "; comment\r\n# Module=/commented.so\r\n\r\n  Module = /a b.so \r\n";
    // FindValue skips lines starting with ';' or '#' and blank lines, and it drops the CR of a CR
    // LF end. It trims blanks around key and value but keeps inner ones, so "  Module = /a b.so
    // \r" gives "/a b.so".
    EXPECT_EQ(FindValue(edited, "Module"), "/a b.so");
    EXPECT_EQ(FindValue(edited, "ProgID"), std::nullopt);
    // The key must match whole: "Modules" does not match "Module".
    EXPECT_EQ(FindValue("Modules=/x.so\n", "Module"), std::nullopt);
}

// ParseProgIdEntry reads the first line only. That line must be exactly one braced CLSID, with hex
// digits in either case, ended by LF or CR LF; anything on later lines is ignored.
TEST(RegistryFormat, ProgIdEntriesHoldOneBracedClsid) {
    const platform::CLSID clsid = *platform::GUID::Parse("{8C1EDCB9-B698-405E-AD4C-FC9A84BFEF04}");
    EXPECT_EQ(zrk::registry::ParseProgIdEntry("{8C1EDCB9-B698-405E-AD4C-FC9A84BFEF04}\n"), clsid);
    EXPECT_EQ(zrk::registry::ParseProgIdEntry("{8c1edcb9-b698-405e-ad4c-fc9a84bfef04}\r\nmore"),
              clsid);
    // Refused: empty text, a CLSID that is not on the first line, a leading blank, and trailing
    // text on the CLSID's line.
    for (const char* text :
         {"", "\n{8C1EDCB9-B698-405E-AD4C-FC9A84BFEF04}", " {8C1EDCB9-B698-405E-AD4C-FC9A84BFEF04}",
          "{8C1EDCB9-B698-405E-AD4C-FC9A84BFEF04} x"})
        EXPECT_EQ(zrk::registry::ParseProgIdEntry(text), std::nullopt) << text;
}

// IsValidModulePath wants an absolute path with no ".." component and no LF, CR or NUL. A ".."
// inside a longer name, as in "a..b" or "lib..", is allowed.
TEST(RegistryFormat, ModulePathsAreAbsoluteAndPlain) {
    const struct {
        std::string path;
        bool valid;
    } cases[] = {
        {"/usr/lib/libzrkaxmapeditor.so", true},
        {"/opt/a..b/lib.so", true},
        {"/opt/lib..", true},
        {"", false},
        {"libzrkaxmapeditor.so", false},
        {"lib/libzrkaxmapeditor.so", false},
        {"/usr/lib/../../tmp/lib.so", false},
        {"/opt/..", false},
        {"/opt/lib\n.so", false},
        {"/opt/lib\r.so", false},
        {std::string("/opt/lib.so\0/x.so", 17), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zrk::registry::IsValidModulePath(c.path), c.valid) << c.path;
}

// Each test gets a folder under the temp directory, named by the process id. It is removed before
// each test, so nothing from an earlier run remains, and removed again after.
class RegistryFolder : public ::testing::Test {
protected:
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override { fs::remove_all(root); }

    const fs::path root =
        fs::temp_directory_path() / ("zrk_registry_" + std::to_string(::getpid()));
    // folder is declared after root, so root is initialised first and folder is built from its
    // value; swapping the two declarations would read root before it is set.
    const Folder folder{root.string()};
};

TEST_F(RegistryFolder, WritesWholeEntriesAndRemovesThem) {
    // Write creates the missing clsid folder itself, since SetUp removed the whole root; the
    // second Write replaces the entry's whole text.
    ASSERT_TRUE(folder.Write("clsid/a.ini", "Module=/one.so\n"));
    ASSERT_TRUE(folder.Write("clsid/a.ini", "Module=/two.so\n"));
    const EntryText read = folder.Read("clsid/a.ini");
    EXPECT_EQ(read.status, EntryText::Status::Read);
    EXPECT_EQ(read.text, "Module=/two.so\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "clsid"), {}), 1); // no temporary left
    // The entry is written with mode 0644: owner read-write, group and others read-only.
    EXPECT_EQ(fs::status(root / "clsid/a.ini").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);

    // Remove counts an entry that is already gone, or whose folder never existed, as success; Read
    // then reports Missing rather than Refused.
    EXPECT_TRUE(folder.Remove("clsid/a.ini"));
    EXPECT_EQ(folder.Read("clsid/a.ini").status, EntryText::Status::Missing);
    EXPECT_TRUE(folder.Remove("clsid/a.ini"));   // already gone
    EXPECT_TRUE(folder.Remove("nowhere/a.ini")); // its folder too
    EXPECT_EQ(folder.Read("nowhere/a.ini").status, EntryText::Status::Missing);
}

// Only regular files of at most 64 KiB are entries; anything else is refused at once. A FIFO
// with no writer would block an ordinary open, and one with a writer that never closes would
// block an ordinary read.
TEST_F(RegistryFolder, ReadsOnlyRegularFilesAndNeverWaits) {
    fs::create_directories(root / "progid");
    ASSERT_EQ(::mkfifo((root / "progid/Fifo").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((root / "progid/Fifo.Written").c_str(), 0644), 0);
    // O_RDWR makes this process the FIFO's own writer, and O_NONBLOCK keeps the open from waiting.
    // The one byte written leaves data to read while the writer stays open until the end.
    const int writer = ::open((root / "progid/Fifo.Written").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "{", 1), 1);
    fs::create_directories(root / "progid/Folder");
    // Exactly 64 * 1024 bytes is the largest entry still read. One byte more, or a 1 MiB single
    // line, is refused with "larger than 64 KiB".
    ASSERT_TRUE(folder.Write("progid/Largest", std::string(64 * 1024, 'x')));
    ASSERT_TRUE(folder.Write("progid/Too.Large", std::string(64 * 1024 + 1, 'x')));
    ASSERT_TRUE(folder.Write("progid/Megabyte.Line", std::string(1 << 20, 'x') + '\n'));

    const struct {
        const char* entry;
        EntryText::Status status;
        const char* reason;
    } cases[] = {
        {"progid/Fifo", EntryText::Status::Refused, "not a regular file"},
        {"progid/Fifo.Written", EntryText::Status::Refused, "not a regular file"},
        {"progid/Folder", EntryText::Status::Refused, "not a regular file"},
        {"progid/Largest", EntryText::Status::Read, ""},
        {"progid/Too.Large", EntryText::Status::Refused, "larger than 64 KiB"},
        {"progid/Megabyte.Line", EntryText::Status::Refused, "larger than 64 KiB"},
    };
    // Each case checks both the status and the exact reason text, which is empty for an entry that
    // was read.
    for (const auto& c : cases) {
        const EntryText read = folder.Read(c.entry);
        EXPECT_EQ(read.status, c.status) << c.entry;
        EXPECT_EQ(read.reason, c.reason) << c.entry;
    }
    ::close(writer);
}

} // namespace
