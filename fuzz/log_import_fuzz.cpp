// Imports arbitrary bytes as a logging file into a sheet bound to a fixed two-axis map whose
// cells and flag words lie between guard bytes, with the map's ncells set far too high so that
// only the sheet keeps hits inside the map. Checks that nothing is written outside the map,
// that a failed import changes nothing, that every changed cell carries flag 0x04, and that the
// one-pass reader agrees with the plain two-pass reading of the stored tokens.
//
// The bytes reach the import as a real file: a memory file named by its /proc/self/fd path.
#include "tests/log/log_import_reference.h"
#include "tests/sheet/sheet_test_support.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace zrk;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "log import fuzz: %s\n", what);
    std::abort();
}

// 6 columns ("AXIS|Speed", 0..70) by 5 rows ("AXIS|Load", 0..50) of 2-byte cells; the trim
// parameter "LOG|Torque" is the value. The seed corpus uses these names.
constexpr int32_t kColumns = 6;
constexpr int32_t kRows = 5;
constexpr size_t kWords = kColumns * kRows; // 2-byte cells: one word each
constexpr size_t kGuardWords = 16;
constexpr uint16_t kGuard = 0x5AA5;

struct Rig {
    test::SheetFixture f{kColumns, kRows};
    std::vector<uint16_t> cells = std::vector<uint16_t>(kWords + 2 * kGuardWords, kGuard);
    std::vector<uint16_t> flags = std::vector<uint16_t>(kWords + 2 * kGuardWords, kGuard);

    Rig() {
        std::fill_n(cells.begin() + kGuardWords, kWords, uint16_t(0x1234));
        std::fill_n(flags.begin() + kGuardWords, kWords, uint16_t(0));
        f.host.ncells = 1 << 20;
        f.host.axisScaleMax[1] = 70.0f;
        f.host.axisScaleMax[0] = 50.0f;
        f.table.SetMapPointers(0, cells.data() + kGuardWords, flags.data() + kGuardWords,
                               &f.host.lastupdate, &f.host.lastwrite, f.host.device.c_str());
    }
    bool GuardsIntact() const {
        for (size_t i = 0; i < kGuardWords; ++i)
            if (cells[i] != kGuard || cells[kGuardWords + kWords + i] != kGuard ||
                flags[i] != kGuard || flags[kGuardWords + kWords + i] != kGuard)
                return false;
        return true;
    }
};

// A memory file for the input, reused across runs.
const std::u16string& InputPath(int& fd) {
    static int file = memfd_create("zrk_log_import_fuzz", 0);
    static const std::u16string path = [] {
        std::string text = "/proc/self/fd/" + std::to_string(file);
        return std::u16string(text.begin(), text.end());
    }();
    fd = file;
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int fd = -1;
    const std::u16string& path = InputPath(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        Fail("cannot write the memory file");

    Rig rig;
    const std::vector<uint16_t> cellsBefore = rig.cells;
    const bool imported = rig.f.sheet.ImportLogFile(path);
    if (!rig.GuardsIntact())
        Fail("a write outside the map");
    for (size_t i = 0; i < kWords; ++i) {
        RawValue flags = 0;
        rig.f.map->ReadShadowCell(CellIndex(i), flags); // most significant byte first
        const bool changed =
            rig.cells[kGuardWords + i] != cellsBefore[kGuardWords + i] || flags != 0;
        if (changed && !imported)
            Fail("a failed import changed a cell");
        if (changed && flags != CellFlag::LogHit)
            Fail("a changed cell without flag 0x04");
    }
    if (imported && rig.f.sheet.HitList().Count() == 0 && rig.cells != cellsBefore)
        Fail("cells written without hits");

    // The one-pass reader against the two-pass reading, for both kinds of map.
    CZRKFileTokeniser tokeniser;
    tokeniser.TokeniseFile(path, true);
    const LogRoleNames map2D{u"MAP",   u"Torque demand", u"LOG",  u"Torque", u"AXIS",
                             u"Speed", u"AXIS",          u"Load", true};
    LogRoleNames map1D = map2D;
    map1D.twoDimensional = false;
    for (const LogRoleNames& names : {map2D, map1D}) {
        test::ReferenceImport expected = test::ReferenceLoad(tokeniser, path, names);
        test::ReferenceImport got = test::ReaderLoad(path, names);
        if (got.version4 != expected.version4 || got.loaded != expected.loaded ||
            got.roles != expected.roles || got.hits != expected.hits)
            Fail("the reader differs from the two-pass reading");
    }
    if (imported != test::ReaderLoad(path, map2D).loaded)
        Fail("the sheet's result differs from the reader's");
    return 0;
}
