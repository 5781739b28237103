// The simulated engine and its log: the drive cycle, reproducible steps, the log file as the
// recorder writes it, and a recorded log imported into a map by its control.
#include "host_test_support.h"

#include "host/drive_cycle.h"
#include "host/engine_driver.h"
#include "host/engine_simulator.h"
#include "host/log_recorder.h"
#include "host/mapping_commands.h"
#include "host/sample_calibration.h"
#include "host/workbench_session.h"

#include <QFile>
#include <QTextStream>

#include <cmath>

namespace zrkhost::test {
namespace {

// DriveCycle::At takes seconds and wraps at Length, so At(Length + 12.5) equals At(12.5). The loop
// walks two whole cycles in simulator steps and requires neighbouring points to differ by less
// than 100 rpm and 3 load units, which also covers the wrap from the end back to the start.
TEST(DriveCycle, LoopsWithoutJumps) {
    EXPECT_EQ(DriveCycle::At(0).rpm, 800.0);
    EXPECT_EQ(DriveCycle::At(DriveCycle::Length()).rpm, DriveCycle::At(0).rpm);
    EXPECT_EQ(DriveCycle::At(DriveCycle::Length() + 12.5).load, DriveCycle::At(12.5).load);
    double maxRpm = 0, maxLoad = 0;
    for (double t = 0; t < 2 * DriveCycle::Length(); t += EngineSimulator::kStepSeconds) {
        const DrivePoint a = DriveCycle::At(t);
        const DrivePoint b = DriveCycle::At(t + EngineSimulator::kStepSeconds);
        EXPECT_LT(std::fabs(b.rpm - a.rpm), 100.0) << t;
        EXPECT_LT(std::fabs(b.load - a.load), 3.0) << t;
        maxRpm = std::max(maxRpm, a.rpm);
        maxLoad = std::max(maxLoad, a.load);
    }
    // The peaks are gathered over the same walk, so a cycle that never reaches 7000 rpm or 130
    // load fails here.
    EXPECT_GE(maxRpm, 7000.0) << "the cycle reaches high speed";
    EXPECT_GE(maxLoad, 130.0) << "and full load";
}

// Two default-built simulators are stepped in lockstep and must measure identical values, so the
// result depends only on the number of steps. Coolant must rise on every one of the 400 steps and
// still stay below 90.
TEST(EngineSimulator, StepsReproduciblyAndMeasuresInsideTheDisplayRange) {
    const Calibration sample = SampleCalibration();
    EngineSimulator a, b;
    double coolant = a.Coolant();
    for (int i = 0; i < 400; ++i) {
        a.Step();
        b.Step();
        EXPECT_GT(a.Coolant(), coolant) << "the engine warms up";
        coolant = a.Coolant();
        for (const MapDescription& map : sample.description.maps) {
            const double measured = a.Measured(sample.description, map);
            EXPECT_EQ(measured, b.Measured(sample.description, map));
            // displayMin may be above displayMax, so the range is checked through min and max.
            EXPECT_GE(measured, std::min(map.displayMin, map.displayMax));
            EXPECT_LE(measured, std::max(map.displayMin, map.displayMax));
        }
    }
    // Time adds kStepSeconds on each Step; the tolerance allows for the floating-point sum of 400
    // additions.
    EXPECT_NEAR(a.Time(), 400 * EngineSimulator::kStepSeconds, 1e-9);
    EXPECT_LT(a.Coolant(), 90.0);
}

// The third field of each parameter gives its digits after the point: 0 turns 812.4 into "812",
// and 3 turns 1.23456 into "1.235" and -0.5 into "-0.500". A NaN sample is written as 0. Each
// sample becomes a "[time]" section closed by "[End]".
TEST(LogRecorder, WritesTheHeaderAndOneClosedSectionPerSample) {
    ScratchFolder folder;
    LogRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Start(folder.Path("a.log"),
                               {{"ENG", "Engine speed", 0}, {"LOG", "Fuel measured", 3}},
                               "01/05/2024", "14:03:22", error))
        << error;
    recorder.Record("0.050", {812.4, 1.23456});
    recorder.Record("0.100", {NAN, -0.5});
    ASSERT_TRUE(recorder.Stop(error)) << error;
    EXPECT_EQ(recorder.Records(), 2u);
    const std::vector<uint8_t> bytes = ReadBytes(folder.Path("a.log"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "# Logged by zrkhost from its simulated engine\n"
              "Description = Simulated drive cycle\n"
              "Start Date = 01/05/2024\n"
              "Start Time = 14:03:22\n"
              "Mapping Parameters = 2\n"
              "Auxillary Parameters = 0\n"
              "Parameter = ENG|Engine speed\n"
              "Parameter = LOG|Fuel measured\n"
              "[Data]\n"
              "[0.050]\n"
              "Engine speed = 812\n"
              "Fuel measured = 1.235\n"
              "[End]\n"
              "[0.100]\n"
              "Engine speed = 0\n"
              "Fuel measured = -0.500\n"
              "[End]\n");
    // Start fails when the log's folder does not exist.
    EXPECT_FALSE(recorder.Start(folder.Path("no/folder/a.log"), {}, "", "", error));
    // IsLoggableName refuses a name holding "=" and a name with a leading space.
    EXPECT_FALSE(IsLoggableName("a=b"));
    EXPECT_FALSE(IsLoggableName(" padded"));
    EXPECT_TRUE(IsLoggableName("Engine speed"));
}

// The log's samples, each as title -> value text.
std::vector<std::map<QString, QString>> Samples(const std::string& path) {
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<std::map<QString, QString>> samples;
    // Header lines such as "Parameter = ..." also hold " = ", so nothing counts as a sample until
    // "[Data]" has been seen.
    bool data = false;
    for (QString line : QTextStream(&file).readAll().split(QLatin1Char('\n'))) {
        // A bracketed line other than "[End]" opens a new sample. A " = " line then fills the last
        // sample, keyed by the text before the first " = " and valued by everything after it.
        if (line == QLatin1String("[Data]"))
            data = true;
        else if (data && line.startsWith(QLatin1Char('[')) && line != QLatin1String("[End]"))
            samples.emplace_back();
        else if (data && line.contains(QLatin1String(" = ")))
            samples.back()[line.section(QLatin1String(" = "), 0, 0)] =
                line.section(QLatin1String(" = "), 1);
    }
    return samples;
}

// The driver records 600 steps from the session. The log must name the four parameters, and
// importing it through the fuel map's control must return 1. After that only map 0 rechecks as
// modified.
TEST(EngineLog, ARecordedLogImportsIntoTheMapsItNames) {
    ScratchFolder folder;
    WorkbenchSession session(std::make_unique<Calibration>(SampleCalibration()), Controls());
    EngineDriver driver;
    driver.SetSession(&session);
    std::string error;
    ASSERT_TRUE(driver.StartRecording(folder.Path("drive.log"), error)) << error;
    for (int i = 0; i < 600; ++i) // idle, then town driving
        driver.Step();
    ASSERT_TRUE(driver.StopRecording(error)) << error;
    const std::vector<uint8_t> text = ReadBytes(folder.Path("drive.log"));
    const std::string log(text.begin(), text.end());
    for (const char* line : {"Parameter = ENG|Engine speed\n", "Parameter = ENG|Engine load\n",
                             "Parameter = FUEL|Base injection time\n",
                             "Parameter = LOG|Base injection time measured\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line;

    MapTab& fuel = *session.FindTab("Fuel base");
    ASSERT_TRUE(fuel.Created());
    // The image is copied before the import so that every byte can be compared afterwards.
    const std::vector<uint8_t> before = session.Cal().image.Bytes();
    EXPECT_EQ(fuel.Control().Execute(
                  ImportData(QString::fromStdString(folder.Path("drive.log")).toStdU16String())),
              1);
    session.RecheckMap(1); // another map: its bytes are as saved
    EXPECT_FALSE(session.IsModified());
    session.RecheckMap(0);
    EXPECT_TRUE(session.IsModified());

    // The last sample on a cell is what the cell holds; every cell a sample fell on is marked
    // as written from a log (0x04), and no other cell changed.
    const CalibrationDescription& d = session.Cal().description;
    const MapDescription& map = d.maps[0];
    std::map<int, double> expected;
    for (const auto& sample : Samples(folder.Path("drive.log"))) {
        // A sample's cell comes from 500 rpm columns starting at 500 and rows of 10 load units.
        // For example, 1500 rpm at load 42 gives x = 2 and y = 4, so cell 2 * 16 + 4 = 36. A later
        // sample on the same cell overwrites the earlier one.
        const int x = int(std::lround((sample.at("Engine speed").toDouble() - 500) / 500));
        const int y = int(std::lround(sample.at("Engine load").toDouble() / 10));
        expected[x * 16 + y] = sample.at("Base injection time measured").toDouble();
    }
    // At least 8 distinct cells must be hit, so the check below covers more than one cell.
    ASSERT_GE(expected.size(), 8u) << "samples on several cells";
    const uint8_t* flags = session.Memory().MapFlags(0);
    const std::vector<uint8_t>& after = session.Cal().image.Bytes();
    for (int cell = 0; cell < 256; ++cell) {
        // Each cell has a two-byte flag with its high byte first, so cell 3 reads flags[6] and
        // flags[7].
        const uint16_t flag = uint16_t(flags[2 * cell] << 8 | flags[2 * cell + 1]);
        const auto hit = expected.find(cell);
        if (hit == expected.end()) {
            EXPECT_EQ(flag, 0) << cell;
            EXPECT_EQ(Cell16(after, map.offset, cell), Cell16(before, map.offset, cell)) << cell;
            continue;
        }
        EXPECT_EQ(flag & 0x04, 0x04) << cell;
        // The raw cell is scaled by 0.001. The tolerance covers the log's three-decimal rounding
        // plus the cell's own rounding.
        EXPECT_NEAR(Cell16(after, map.offset, cell) * 0.001, hit->second, 0.0015) << cell;
    }
    // Only the fuel map's bytes changed.
    for (size_t i = 0; i < after.size(); ++i)
        if (i < map.offset || i >= map.offset + 512) {
            // 512 bytes is the fuel map's 256 cells of two bytes each; every byte outside that
            // span must be untouched.
            ASSERT_EQ(after[i], before[i]) << i;
        }
}

} // namespace
} // namespace zrkhost::test
