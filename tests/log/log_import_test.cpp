// Reading logging files into hits: the hit text, the compact hit list, the one-pass reader
// (checked against the plain two-pass reading of the stored tokens) and the file opener.
#include "tests/log/log_import_reference.h"
#include "tests/log/log_test_support.h"

#include "log/log_file.h"
#include "log/zrk_log_hit_list.h"
#include "log/zrk_log_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace std::string_literals;

namespace zrk {

// Lets gtest print hits in failure messages.
inline void PrintTo(const CZRKLogHit& hit, std::ostream* os) {
    *os << "{record \"" << platform::Narrow(hit.recordName) << "\", x " << hit.x << ", y " << hit.y
        << ", value " << hit.value << ", aux \"" << platform::Narrow(hit.auxiliaryText) << "\"}";
}

namespace {

using Field = CZRKLogHitList::Field;
using test::ReferenceImport;

// The names of a two-axis map: itself "MAP|Torque demand", its trim "LOG|Torque" and its axes
// "AXIS|Speed" (horizontal, entry 1) and "AXIS|Load" (vertical, entry 0).
const LogRoleNames kMap2D{u"MAP",   u"Torque demand", u"LOG",  u"Torque", u"AXIS",
                          u"Speed", u"AXIS",          u"Load", true};
// Null Y names, together with twoDimensional false, make Y no role at all.
const LogRoleNames kMap1D{u"MAP",   u"Torque demand", u"LOG",  u"Torque", u"AXIS",
                          u"Speed", nullptr,          nullptr, false};

const std::string& kHeader2D = kTwoAxisLogHeader;

// The text is written to a temporary file and read through CZRKLogReader with the given role
// names.
ReferenceImport Load(const std::string& text, const LogRoleNames& names = kMap2D) {
    TempFile file("reader.log", text);
    return test::ReaderLoad(file.Utf16Path(), names);
}

TEST(LogHit, FormatHitTextLaysOutEveryField) {
    CZRKLogHit hit{u"/logs/a.log", u"12/01/2000", u"10:30:00", u"Lambda = 0.98\n",
                   u"1.25",        1500.0f,       35.5f,       12.3456f};
    // Numbers are laid out with three decimals, rounded: 12.3456 becomes 12.346.
    EXPECT_EQ(CZRKLogHit::FormatHitText(hit), u"Imported from:\t/logs/a.log\n"
                                              u"Date:\t\t12/01/2000\n"
                                              u"Time Hit:\t\t10:30:00 1.25\n"
                                              u"X =\t\t1500.000\n"
                                              u"Y =\t\t35.500\n"
                                              u"Value =\t\t12.346\n\n"
                                              u"Auxillary Data:\n\n"
                                              u"Lambda = 0.98\n\n");
    EXPECT_EQ(CZRKLogHit::FormatHitText(CZRKLogHit{}),
              u"Imported from:\t\nDate:\t\t\nTime Hit:\t\t \nX =\t\t0.000\nY =\t\t0.000\n"
              u"Value =\t\t0.000\n\nAuxillary Data:\n\n\n");
}

// --- The hit list ----------------------------------------------------------------------------

Field FieldOf(std::string_view name) {
    // Maps value names to hit fields the way the kMap2D roles do; any other name is auxiliary.
    if (name == "Speed")
        return Field::X;
    if (name == "Load")
        return Field::Y;
    return name == "Torque" ? Field::Value : Field::None;
}

TEST(LogHitList, KeepsEndedRecordsAndSendsValuesToTheirFields) {
    CZRKLogHitList list;
    list.BeginImport(u"a.log");
    list.BeginRecord("0.01");
    list.AddValue("Speed", "1500");
    list.AddValue("Lambda", "0.98");
    // A value with no leading number reads as 0.
    list.AddValue("Torque", "x12"); // no number: 0
    // Leading spaces are skipped and trailing junk is ignored, so this reads as 425. As the later
    // Torque, it replaces the 0.
    list.AddValue("Torque", "  42.5e1junk");
    list.EndRecord();
    list.BeginRecord("dropped");
    list.AddValue("Speed", "9");
    list.BeginRecord("0.02"); // replaces the open record
    list.AddValue("Load", "-7");
    list.EndRecord();
    list.BeginRecord("left open");
    list.AddValue("Lambda", "1");
    // The pending records are "0.01" and "0.02". "dropped" was replaced before it ended, and "left
    // open" never ended.
    EXPECT_EQ(list.Count(), 0u) << "nothing counts before the import is committed";
    EXPECT_EQ(list.PendingCount(), 2u);
    list.ResolvePending(FieldOf);
    // Resolving comes first; the commit then gives every pending hit the same date and time.
    list.CommitImport(u"d", u"t");

    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.Hit(0), (CZRKLogHit{u"a.log", u"d", u"t", u"Lambda = 0.98\n", u"0.01", 1500.0f,
                                       0.0f, 425.0f}));
    EXPECT_EQ(list.Hit(1), (CZRKLogHit{u"a.log", u"d", u"t", u"", u"0.02", 0.0f, -7.0f, 0.0f}));
    EXPECT_EQ(list.FileOf(1), u"a.log");
}

TEST(LogHitList, AbandonForgetsTheImportAndKeepsEarlierOnes) {
    CZRKLogHitList list;
    list.BeginImport(u"first.log");
    list.BeginRecord("r1");
    list.AddValue("Speed", "1");
    list.EndRecord();
    list.ResolvePending(FieldOf);
    list.CommitImport(u"", u"");
    const size_t bytesAfterFirst = list.AllocatedBytes();

    list.BeginImport(u"second.log");
    // Each record holds at least 100 value bytes, so 20000 records pass 2 MB.
    for (int i = 0; i < 20000; ++i) { // enough to need further chunks
        list.BeginRecord("r");
        list.AddValue("Lambda", std::string(100, 'v'));
        list.EndRecord();
    }
    const size_t bytesWhileOpen = list.AllocatedBytes();
    list.AbandonImport();
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_GT(bytesWhileOpen, 2'000'000u);
    // Abandoning frees the import's chunks, bringing allocation back to within 1000 bytes of its
    // size after the first import.
    EXPECT_LT(list.AllocatedBytes(), bytesAfterFirst + 1000) << "the abandoned chunks are freed";
    EXPECT_EQ(list.Hit(0).x, 1.0f);

    list.BeginImport(u"third.log");
    list.BeginRecord("r3");
    list.AddValue("Speed", "3");
    list.EndRecord();
    list.ResolvePending(FieldOf);
    list.CommitImport(u"", u"");
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.FileOf(1), u"third.log");
    EXPECT_EQ(list.Hit(1).recordName, u"r3");
    EXPECT_EQ(list.Hit(0).recordName, u"r1");

    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
}

// Names beyond the dictionary's bounds are stored with their values and read back the same;
// records that straddle chunks read back whole.
TEST(LogHitList, LongAndManyNamesReadBackAcrossChunks) {
    CZRKLogHitList list;
    list.BeginImport(u"many.log");
    // One byte longer than the longest name the dictionary keeps.
    const std::string longName(CZRKLogHitList::kMaxNameBytes + 1, 'n');
    const size_t records = 3000;
    for (size_t r = 0; r < records; ++r) {
        list.BeginRecord(std::to_string(r));
        // 30 fresh names per record: the dictionary fills after about 2200 records.
        for (int v = 0; v < 30; ++v)
            list.AddValue("c" + std::to_string(r * 30 + size_t(v)), std::to_string(v));
        list.AddValue(longName, "long");
        list.AddValue("Torque", std::to_string(r));
        list.EndRecord();
    }
    list.ResolvePending(FieldOf);
    list.CommitImport(u"", u"");
    ASSERT_EQ(list.Count(), records);
    // The checked records cover the first one, one after the dictionary has filled, and the last
    // one.
    for (size_t r : {size_t(0), size_t(2500), records - 1}) {
        CZRKLogHit hit = list.Hit(r);
        std::u16string expected;
        for (int v = 0; v < 30; ++v)
            expected += platform::Widen("c" + std::to_string(r * 30 + size_t(v)) + " = " +
                                        std::to_string(v) + "\n");
        expected += platform::Widen(longName) + u" = long\n";
        EXPECT_EQ(hit.auxiliaryText, expected) << "record " << r;
        EXPECT_EQ(hit.value, float(r));
    }
}

// A record of a logger costs about its value texts plus a few bytes per value: the names are
// stored once. (What is allocated also holds the unused end of the last chunk.)
TEST(LogHitList, RecordsCostAboutTheirValueTexts) {
    CZRKLogHitList list;
    list.BeginImport(u"big.log");
    size_t textBytes = 0;
    for (int r = 0; r < 2000; ++r) {
        list.BeginRecord("12345.67");
        for (int c = 0; c < 200; ++c) {
            std::string name = "Channel name " + std::to_string(c);
            list.AddValue(name, "1234.567");
            // Counts name, " = " (3 bytes), "1234.567" (8 bytes) and the newline (1 byte), the
            // text the record would take as auxiliary text.
            textBytes += name.size() + 3 + 8 + 1; // "name = value\n"
        }
        list.EndRecord();
    }
    list.ResolvePending(FieldOf);
    list.CommitImport(u"", u"");
    EXPECT_LT(double(list.AllocatedBytes()), 0.6 * double(textBytes));
}

// --- The reader --------------------------------------------------------------------------------

TEST(LogReader, TwoRecordsOfThreeValuesGiveTwoHits) {
    ReferenceImport got =
        Load(kHeader2D + "[Data]\r\n"
                         "[0.01]\r\nSpeed = 1500\r\nLoad = 40\r\nTorque = 12.5\r\n"
                         "Lambda = 0.98\r\n[End]\r\n"
                         "[0.02]\r\nSpeed = 1600\r\nLoad = 45\r\nTorque = 13\r\n"
                         "Lambda=1.01\r\n[End]\r\n");
    ASSERT_TRUE(got.loaded);
    // Each of the three header parameters has a role: value, X and Y, in that order.
    EXPECT_EQ(got.roles, (std::vector<uint16_t>{1, 2, 3}));
    ASSERT_EQ(got.hits.size(), 2u);
    EXPECT_EQ(got.hits[0].recordName, u"0.01");
    EXPECT_EQ(got.hits[0].date, u"12/01/2000");
    EXPECT_EQ(got.hits[0].time, u"10:30:00");
    EXPECT_EQ(got.hits[0].x, 1500.0f);
    EXPECT_EQ(got.hits[0].y, 40.0f);
    EXPECT_EQ(got.hits[0].value, 12.5f);
    EXPECT_EQ(got.hits[0].auxiliaryText, u"Lambda = 0.98\n");
    EXPECT_EQ(got.hits[1].auxiliaryText, u"Lambda = 1.01\n") << "the text as written, trimmed";
}

struct HeaderCase {
    const char* name;
    std::string text;
    bool loaded;
    std::vector<uint16_t> roles;
    size_t hits;
};

// A single closed record in the Data section, with a value for each of the three roles.
const std::string kRecord = "[Data]\n[r]\nSpeed = 1\nLoad = 2\nTorque = 3\n[End]\n";

const std::vector<HeaderCase> kHeaderCases = {
    {"ParameterBeforeMappingParametersIsIgnored",
     "Parameter = LOG|Torque\nParameter = AXIS|Speed\nParameter = AXIS|Load\n"
     "Mapping Parameters = 3\n" +
         kRecord,
     false,
     {0xFFFF, 0xFFFF, 0xFFFF},
     0},
    {"NoMappingParameters", "Parameter = LOG|Torque\n" + kRecord, false, {}, 0},
    {"NegativeCountIsNone",
     "Mapping Parameters = -3\nParameter = LOG|Torque\n" + kRecord,
     false,
     {},
     0},
    {"MissingY",
     "Mapping Parameters = 2\nParameter = LOG|Torque\nParameter = AXIS|Speed\n" + kRecord,
     false,
     {1, 2},
     0},
    {"ParametersBeyondMAreDropped",
     "Mapping Parameters = 3\nParameter = LOG|Torque\nParameter = AXIS|Speed\n"
     "Parameter = AXIS|Load\nParameter = MAP|Torque demand\n" +
         kRecord,
     true,
     {1, 2, 3},
     1},
    {"UnfilledEntriesAreEmpty",
     "Mapping Parameters = 5\nParameter = LOG|Torque\nParameter = AXIS|Speed\n"
     "Parameter = AXIS|Load\n" +
         kRecord,
     true,
     {1, 2, 3, 0xFFFF, 0xFFFF},
     1},
    {"CountKeptTo16Bits", // 65539 is 3 in 16 bits
     "Mapping Parameters = 65539\nParameter = LOG|Torque\nParameter = AXIS|Speed\n"
     "Parameter = AXIS|Load\n" +
         kRecord,
     true,
     {1, 2, 3},
     1},
    {"SplitAtTheLastBar",
     "Mapping Parameters = 4\nParameter = X|LOG|Torque\nParameter = LOG|Torque\n"
     "Parameter = AXIS|Speed\nParameter = AXIS|Load\n" +
         kRecord,
     true,
     {0xFFFF, 1, 2, 3},
     1},
    {"NoBarIsAllName",
     "Mapping Parameters = 3\nParameter = Torque\nParameter = |Speed\n"
     "Parameter = AXIS|Load\n" +
         kRecord,
     false,
     {0xFFFF, 0xFFFF, 3},
     0},
    {"ComparisonsAreCaseSensitive",
     "Mapping Parameters = 3\nParameter = log|Torque\nParameter = AXIS|Speed\n"
     "Parameter = AXIS|Load\n" +
         kRecord,
     false,
     {0xFFFF, 2, 3},
     0},
    {"MapItselfIsRoleZero",
     "Mapping Parameters = 4\nParameter = MAP|Torque demand\nParameter = LOG|Torque\n"
     "Parameter = AXIS|Speed\nParameter = AXIS|Load\n" +
         kRecord,
     true,
     {0, 1, 2, 3},
     1},
    {"HeaderKeysInTheDataAreaCount", // the header pass reads the whole file
     "[Data]\nMapping Parameters = 3\nParameter = LOG|Torque\nParameter = AXIS|Speed\n"
     "Parameter = AXIS|Load\n[r]\nSpeed = 1\n[End]\n",
     true,
     {1, 2, 3},
     1},
    {"RecordsBeforeDataAreIgnored",
     "Mapping Parameters = 3\nParameter = LOG|Torque\nParameter = AXIS|Speed\n"
     "Parameter = AXIS|Load\n[r]\nSpeed = 1\n[End]\n",
     true,
     {1, 2, 3},
     0},
};

// Each header case is run through CZRKLogReader and must give its load result, its roles and its
// hit count.
class LogReaderHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(LogReaderHeader, GivesRolesAndLoadsOnlyWithValueXAndY) {
    const HeaderCase& c = GetParam();
    ReferenceImport got = Load(c.text);
    EXPECT_EQ(got.loaded, c.loaded);
    EXPECT_EQ(got.roles, c.roles);
    EXPECT_EQ(got.hits.size(), c.hits);
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Cases, LogReaderHeader, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogReader, AValueTakesTheRoleOfTheFirstParameterOfItsName) {
    // "Speed" is first an auxiliary parameter of another class: its values stay auxiliary
    // text, although a later "Speed" feeds X (which the header still names).
    ReferenceImport got = Load("Mapping Parameters = 4\nParameter = ECU|Speed\n"
                               "Parameter = LOG|Torque\nParameter = AXIS|Speed\n"
                               "Parameter = AXIS|Load\n"
                               "[Data]\n[r]\nSpeed = 5\nLoad = 2\nTorque = 3\n[End]\n");
    ASSERT_TRUE(got.loaded);
    ASSERT_EQ(got.hits.size(), 1u);
    EXPECT_EQ(got.hits[0].x, 0.0f);
    EXPECT_EQ(got.hits[0].auxiliaryText, u"Speed = 5\n");
}

TEST(LogReader, UnclosedAndReplacedRecordsAreNotKept) {
    // Record a is replaced by b, b is closed, the second End has nothing to close, and c is never
    // closed; only b remains.
    ReferenceImport got = Load(kHeader2D + "[Data]\n[a]\nSpeed = 1\n[b]\nSpeed = 2\n[End]\n"
                                           "[End]\n[c]\nSpeed = 3\n");
    ASSERT_TRUE(got.loaded);
    ASSERT_EQ(got.hits.size(), 1u);
    EXPECT_EQ(got.hits[0].recordName, u"b");
    EXPECT_EQ(got.hits[0].x, 2.0f);
}

TEST(LogReader, TheVersion4MarkerRefusesTheFileWherever) {
    for (std::string text : {"Begin Logfile marker\n" + kHeader2D + kRecord,
                             kHeader2D + kRecord + "Begin Logfile marker"}) {
        EXPECT_TRUE(Load(text).version4);
        EXPECT_FALSE(Load(text).loaded);
    }
    // A line with a leading space is not the marker.
    EXPECT_FALSE(Load(kHeader2D + " Begin Logfile marker\n" + kRecord).version4);
}

TEST(LogReader, OneAxisMapNeedsNoY) {
    ReferenceImport got = Load("Mapping Parameters = 2\nParameter = LOG|Torque\n"
                               "Parameter = AXIS|Speed\n[Data]\n[r]\nSpeed = 4\nTorque = 3\n"
                               "[End]\n",
                               kMap1D);
    ASSERT_TRUE(got.loaded);
    ASSERT_EQ(got.hits.size(), 1u);
    EXPECT_EQ(got.hits[0].x, 4.0f);
    EXPECT_EQ(got.roles, (std::vector<uint16_t>{1, 2}));
}

// With no value title, no parameter can take role 1, so the file does not load.
TEST(LogReader, NullHostNamesMatchNothing) {
    LogRoleNames names = kMap2D;
    names.valueTitle = nullptr;
    EXPECT_FALSE(Load(kHeader2D + kRecord, names).loaded);
}

// The one-pass reader against the plain reading of the stored tokens, over files of every
// shape: valid, damaged and foreign.
TEST(LogReader, AgreesWithTheTwoPassReading) {
    // These files include keys with no name, a key without a value, a second Data section,
    // out-of-range and nan numbers, header keys inside a record, and a file cut off inside a
    // record.
    std::vector<std::string> texts = {
        kHeader2D + kRecord,
        kHeader2D + "[Data]\n[a]\nSpeed = 1\n = 5\nLoad\nx,y=3\n[End]\n[Data]\nTorque=2\n[End]\n",
        "Mapping Parameters = 4\nParameter = LOG|Torque\nParameter = AXIS|Speed\n"
        "Parameter = AXIS|Load\n[Data]\n[a]\n = 7\nSpeed = 1e999\nLoad = nan\n[End]\n",
        kHeader2D + "Start Date = later\n[Data]\n[a]\nStart Time = in record\n[End]\n",
        kHeader2D + "[Data]\n[a]\r\nSpeed = 1\r\nTorque = 2", // cut off in a record
    };
    // Each malformed file is tried on its own, after the header, and inside an open record.
    for (const auto& entry : std::filesystem::directory_iterator(ZRK_LOG_MALFORMED_DIR)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        texts.push_back(bytes);
        texts.push_back(kHeader2D + bytes);
        texts.push_back(kHeader2D + "[Data]\n[r]\n" + bytes);
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        TempFile file("agree.log", texts[i]);
        CZRKFileTokeniser tokeniser;
        tokeniser.TokeniseFile(file.Utf16Path(), true);
        // Both role sets are tried on the same tokens, so the one-axis case is compared as well.
        for (const LogRoleNames& names : {kMap2D, kMap1D}) {
            ReferenceImport expected = test::ReferenceLoad(tokeniser, file.Utf16Path(), names);
            ReferenceImport got = test::ReaderLoad(file.Utf16Path(), names);
            SCOPED_TRACE("text " + std::to_string(i));
            EXPECT_EQ(got.version4, expected.version4);
            EXPECT_EQ(got.loaded, expected.loaded);
            EXPECT_EQ(got.roles, expected.roles);
            EXPECT_EQ(got.hits, expected.hits);
        }
    }
}

TEST(LogReader, ReportsProgressAndCancels) {
    // Three read blocks and a little more.
    std::string text = kHeader2D + "[Data]\n";
    while (text.size() < 3 * CZRKFileTokeniser::kReadBlockSize + 100)
        text += "[r]\nSpeed = 1\nLoad = 2\nTorque = 3\n[End]\n";
    TempFile file("progress.log", text);

    CZRKLogHitList list;
    std::vector<uint64_t> steps;
    uint64_t size = 0;
    {
        CZRKLogReader reader(list);
        auto progress = [&](uint64_t done, uint64_t total) {
            steps.push_back(done);
            size = total;
            return true;
        };
        ASSERT_EQ(reader.Read(file.Utf16Path(), progress), LogReadResult::ReadComplete);
        ASSERT_TRUE(reader.Finish(kMap2D));
    }
    EXPECT_EQ(size, text.size());
    // Progress is reported at each full 1 MiB block and then at the file size; this also shows
    // that the read block is 1 << 20 bytes.
    EXPECT_EQ(steps, (std::vector<uint64_t>{1 << 20, 2 << 20, 3 << 20, text.size()}));
    const size_t hits = list.Count();
    EXPECT_GT(hits, 70000u);

    CZRKLogReader reader(list);
    // The callback returns false at the report of 2 MiB, which cancels the read at its second
    // block.
    auto cancel = [](uint64_t done, uint64_t) { return done < (2u << 20); };
    EXPECT_EQ(reader.Read(file.Utf16Path(), cancel), LogReadResult::Cancelled);
    // A cancelled read commits nothing: the hits of the earlier read stay, and nothing is left
    // pending.
    EXPECT_FALSE(reader.Finish(kMap2D));
    EXPECT_EQ(list.Count(), hits);
    EXPECT_EQ(list.PendingCount(), 0u);
}

// --- The file ----------------------------------------------------------------------------------

TEST(LogFile, OpensRegularFilesOnly) {
    TempFile file("open.log", "abc");
    CLogFile log;
    ASSERT_TRUE(log.Open(file.Utf16Path()));
    EXPECT_EQ(log.Size(), 3u);
    char buffer[8];
    EXPECT_EQ(log.Read(buffer, sizeof buffer), 3u);
    // Once the whole file has been read, Read returns 0.
    EXPECT_EQ(log.Read(buffer, sizeof buffer), 0u);

    const auto directory = std::filesystem::temp_directory_path();
    EXPECT_FALSE(CLogFile().Open(directory.u16string()));
    EXPECT_FALSE(CLogFile().Open(u""));
    EXPECT_FALSE(CLogFile().Open(file.Utf16Path() + u".missing"));
    // A path with an embedded NUL is refused rather than cut short at the NUL.
    EXPECT_FALSE(CLogFile().Open(file.Utf16Path() + u'\0' + u"x"));
    EXPECT_FALSE(CLogFile().Open(u"/dev/zero")) << "a device never ends";

    // A pipe with no writer: refused at once instead of waiting for one.
    const auto fifo = directory / ("zrk_log_fifo_" + std::to_string(::getpid()));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(CLogFile().Open(fifo.u16string()));
    std::filesystem::remove(fifo);
}

} // namespace
} // namespace zrk
