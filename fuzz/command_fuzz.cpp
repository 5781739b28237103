// Runs the host's text commands, every one of the table, with arbitrary parameter texts on a
// control that describes a two-axis map (sites, live-value pair and both break-point tables)
// the way a host does, interleaved with what a mapping host does between commands: site moves
// with Redisplay(0), its message loop, and a map that shrinks. The map's cells and flag words
// lie between guard words and its ncells is set far too high, so that only the control keeps
// its writes inside the map. Checks that no guard word changes and that every cell the host
// is told of lies inside the map.
//
// Input: a sequence of operations, each a selector byte and its operands:
//   command k   one length byte n (0..31), then n UTF-16 code units, little-endian
//   move        two little-endian 16-bit raw site values (horizontal, vertical), Redisplay(0)
//   pump        the host's message loop delivers the control's posted messages
//   shrink      two bytes: the new column and row counts, each at most the described one
// "import data" reads no arbitrary path: its text becomes a file name inside an empty folder.
#include "tests/control/mapping_host.h"

#include "control/control_commands.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace zrk;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "command fuzz: %s\n", what);
    std::abort();
}

constexpr int32_t kColumns = 12;
constexpr int32_t kRows = 9;
constexpr size_t kGuardWords = 16;
constexpr uint16_t kGuard = 0xA55A;

// Host words between guard words.
class GuardedWords {
public:
    explicit GuardedWords(size_t words) : m_buffer(words + 2 * kGuardWords, kGuard) {
        std::fill_n(Data(), words, uint16_t(0));
    }
    uint16_t* Data() { return m_buffer.data() + kGuardWords; }
    bool Intact() const {
        return std::all_of(m_buffer.begin(), m_buffer.begin() + kGuardWords,
                           [](uint16_t w) { return w == kGuard; }) &&
               std::all_of(m_buffer.end() - kGuardWords, m_buffer.end(),
                           [](uint16_t w) { return w == kGuard; });
    }

private:
    std::vector<uint16_t> m_buffer;
};

uint16_t BigEndian(uint16_t value) {
    return uint16_t((value >> 8) | (value << 8));
}

// The map (1-byte cells, one word holds two) and the two tables (2-byte break-points).
struct Rig {
    test::MappingHost host{kColumns, kRows};
    test::HostMap& vertical = host.AddTable(5, kRows, u"Load");
    test::HostMap& horizontal = host.AddTable(6, kColumns, u"Speed");
    GuardedWords cells{(kColumns * kRows + 1) / 2};
    GuardedWords flags{(kColumns * kRows + 1) / 2};
    GuardedWords verticalPoints{kRows};
    GuardedWords verticalFlags{kRows};
    GuardedWords horizontalPoints{kColumns};
    GuardedWords horizontalFlags{kColumns};

    Rig() {
        Point(host.map, 0, cells, flags);
        Point(vertical, 5, verticalPoints, verticalFlags);
        Point(horizontal, 6, horizontalPoints, horizontalFlags);
        // Rising break-points, stored most significant byte first.
        for (int32_t y = 0; y < kRows; ++y)
            verticalPoints.Data()[y] = BigEndian(uint16_t((y + 1) * 700));
        for (int32_t x = 0; x < kColumns; ++x)
            horizontalPoints.Data()[x] = BigEndian(uint16_t((x + 1) * 500));
        host.map.ncells = 1 << 20;
        host.Paint({0, 0, 800, 400});
    }
    void Point(test::HostMap& parameter, int16_t slot, GuardedWords& data, GuardedWords& shadow) {
        host.exchange->SetMapPointers(slot, data.Data(), shadow.Data(), &parameter.lastupdate,
                                      &parameter.lastwrite, parameter.device.c_str());
    }
    bool Intact() const {
        return cells.Intact() && flags.Intact() && verticalPoints.Intact() &&
               verticalFlags.Intact() && horizontalPoints.Intact() && horizontalFlags.Intact();
    }
};

class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Done() const { return m_at >= m_size; }
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint16_t Word() { return uint16_t(Byte() | (Byte() << 8)); }
    std::u16string Text() {
        std::u16string text(Byte() % 32, u'\0');
        for (char16_t& c : text)
            c = char16_t(Word());
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// A file name made of the text's letters, digits, '.', '_' and '-', inside a folder that stays
// empty: the import fails to open it, as it does for a host's mistyped path.
// The folder goes when the process ends.
struct EmptyFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zrk_command_fuzz_" + std::to_string(::getpid()));
    EmptyFolder() { std::filesystem::create_directories(path); }
    ~EmptyFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

std::u16string ImportPath(std::u16string_view text) {
    static const EmptyFolder empty;
    static const std::u16string folder = empty.path.u16string() + u"/";
    std::u16string name = u"f";
    for (char16_t c : text)
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
            c == u'.' || c == u'_' || c == u'-')
            name += c;
    return folder + name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const ControlCommand> commands = ControlCommands();
    const size_t kMove = commands.size(), kPump = kMove + 1, kShrink = kMove + 2;
    Rig rig;
    test::MappingHost& host = rig.host;
    Input input(data, size);
    for (int step = 0; step < 64 && !input.Done(); ++step) {
        const size_t op = input.Byte() % (commands.size() + 3);
        if (op < commands.size()) {
            std::u16string parameters = input.Text();
            if (commands[op].text == u"import data")
                parameters = ImportPath(parameters);
            const std::u16string command(commands[op].text);
            int16_t result = 0;
            host.display->ExecuteCommand(command.c_str(), parameters.c_str(), &result);
        } else if (op == kMove) {
            host.horizontalSite->SetCell(0, input.Word());
            host.verticalSite->SetCell(0, input.Word());
            host.display->Redisplay(0);
        } else if (op == kPump) {
            host.Pump();
        } else if (op == kShrink) {
            host.map.axisPoints[1] = 1 + input.Byte() % kColumns;
            host.map.axisPoints[0] = 1 + input.Byte() % kRows;
        }
        if (!rig.Intact())
            Fail("a write outside the host's buffers");
    }
    host.Command(u"stop mapping");
    host.Pump();
    host.Paint({0, 0, 800, 400});
    if (!rig.Intact())
        Fail("a write outside the host's buffers");
    for (const test::EventRecord& event : host.events.log) {
        if (event.name != "CellAltered")
            continue;
        if (event.args[1] != 0 || event.args[2] < 0 || event.args[2] >= kColumns * kRows)
            Fail("the host was told of a cell outside the map");
    }
    return 0;
}
