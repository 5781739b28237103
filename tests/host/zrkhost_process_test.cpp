// zrkhost as a user runs it: where it finds the control, the headless picture, scripts, and
// the faults it refuses before it changes anything.
#include "host_test_support.h"

#include "host/calibration_files.h"
#include "host/host_memory.h"
#include "host/map_control.h"
#include "host/sample_calibration.h"

#include "api/zrk_sdk.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>

namespace zrkhost::test {
namespace {

// The code stays -1 when the process crashed or did not exit normally, so a crash cannot pass for
// any real exit code.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

class ZrkhostProcess : public ::testing::Test {
protected:
    // zrkhost with an empty class registry and settings folder of its own; `environment`
    // entries NAME=VALUE are added, "NAME=" removes NAME.
    Outcome Zrkhost(const QStringList& arguments, const QStringList& environment = {}) {
        // Each run starts from the test's own environment. Its class registry and configuration
        // are pointed into the scratch folder, and the listed entries are applied on top of that.
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZRK_REGISTRY_DIR"),
                   QString::fromStdString(folder.Path("registry")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"),
                   QString::fromStdString(folder.Path("config")));
        // An entry is split at its first '=': "A=b=c" sets A to "b=c", while "DISPLAY=" has an
        // empty value and removes DISPLAY. Because of this, a variable can never be set to an
        // empty value.
        for (const QString& entry : environment) {
            const QString name = entry.section(QLatin1Char('='), 0, 0);
            const QString value = entry.section(QLatin1Char('='), 1);
            if (value.isEmpty())
                env.remove(name);
            else
                env.insert(name, value);
        }
        process.setProcessEnvironment(env);
        // The working folder is the scratch root, so relative paths such as shots/fuel.png in
        // scripts end up there.
        process.setWorkingDirectory(folder.Root());
        process.start(QStringLiteral(ZRKHOST_PATH), arguments);
        EXPECT_TRUE(process.waitForFinished(120000)) << "zrkhost did not finish";
        // The exit code is kept only for a normal exit; a crash gives -1.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    QString Path(const std::string& name) { return QString::fromStdString(folder.Path(name)); }

    void WriteScript(const std::string& name, const std::string& text) {
        WriteBytes(folder.Path(name), QByteArray::fromStdString(text));
    }

    ScratchFolder folder;
};

TEST_F(ZrkhostProcess, RendersAMapHeadlessExactlyAsTheControlPaintsIt) {
    // Clearing all three display variables makes the screenshot run without any display at all.
    const Outcome run = Zrkhost({QStringLiteral("--screenshot"), Path("ignition.png"),
                                 QStringLiteral("--map"), QStringLiteral("Ignition advance"),
                                 QStringLiteral("--size"), QStringLiteral("700x450"),
                                 QStringLiteral("--state"), QStringLiteral("md:2;3d:1;")},
                                {QStringLiteral("DISPLAY="), QStringLiteral("WAYLAND_DISPLAY="),
                                 QStringLiteral("QT_QPA_PLATFORM=")});
    ASSERT_EQ(run.code, 0) << run.err;
    // On success, standard output carries only the written path followed by a newline.
    EXPECT_EQ(run.out, folder.Path("ignition.png") + "\n");
    const QImage shot = QImage(Path("ignition.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(700, 450));

    // The same map, state and size, rendered here through the module.
    Calibration calibration = SampleCalibration();
    HostMemory memory(calibration.description);
    // Map index 1 is Ignition advance in the sample calibration, the same map the command line
    // asked for.
    MapControl control(Controls(), calibration, memory, 1);
    ASSERT_TRUE(control.Created()) << control.Error();
    control.ApplyStateString(u"md:2;3d:1;");
    QImage expected(700, 450, QImage::Format_RGB32);
    // The image's own stride is passed along, since its rows may be wider than 700 pixels times 4
    // bytes.
    ASSERT_EQ(control.Window().RenderToImage(reinterpret_cast<uint32_t*>(expected.bits()), 700, 450,
                                             int32_t(expected.bytesPerLine())),
              platform::S_OK);
    EXPECT_EQ(shot, expected);
}

TEST_F(ZrkhostProcess, FindsTheControlBesideItselfWhenTheRegistryHasNone) {
    // No --module: the registry folder is empty, so the module of the build tree serves.
    const Outcome run = Zrkhost({QStringLiteral("--screenshot"), Path("fuel.png")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(QFileInfo::exists(Path("fuel.png")));
}

TEST_F(ZrkhostProcess, PrefersTheRegisteredControlAndPassesOverAStaleEntry) {
    const std::string registry = folder.Path("registry");
    const std::string besideHost =
        QFileInfo(QStringLiteral(ZRKHOST_PATH)).absolutePath().toStdString();
    // The variable is set in this test process, because Locate runs here rather than in a child
    // process.
    setenv("ZRK_REGISTRY_DIR", registry.c_str(), 1);
    std::string error;

    ASSERT_EQ(zrk::RegisterServer(ZRK_MODULE_PATH), platform::S_OK);
    auto source = ControlSource::Locate("", besideHost, error);
    ASSERT_TRUE(source) << error;
    // rfind(prefix, 0) == 0 is a prefix test: the description must begin with the class name
    // followed by "(registered: ".
    EXPECT_EQ(source->Description().rfind(std::string(zrk::kControlProgId) + " (registered: ", 0),
              0u)
        << source->Description();

    // The entry names a module that has gone: the one beside zrkhost is taken instead.
    const std::string entry = registry + "/clsid/" + zrk::CLSID_ZRKAXMapEditor.ToString() + ".ini";
    // The registry entry is overwritten so that it names a module file that does not exist.
    WriteBytes(
        entry,
        "Module=/no/such/libzrkaxmapeditor.so\nProgID=ZRKAXMAPEDITOR.ZRKAXMapEditorCtrl.2\n");
    source = ControlSource::Locate("", besideHost, error);
    ASSERT_TRUE(source) << error;
    EXPECT_EQ(source->Description().rfind("module ", 0), 0u) << source->Description();

    // Nowhere to find it: each place tried is named.
    EXPECT_FALSE(ControlSource::Locate("", folder.Path("nowhere"), error));
    EXPECT_NE(error.find("/no/such/libzrkaxmapeditor.so"), std::string::npos) << error;
    EXPECT_NE(error.find("CO_E_DLLNOTFOUND"), std::string::npos) << error;
    unsetenv("ZRK_REGISTRY_DIR");
}

TEST_F(ZrkhostProcess, RunsAScriptThatEditsAndSavesTheImage) {
    WriteScript("edit.zrks", "save-as engine.json\n"
                             "map \"Fuel base\"\n"
                             "key Right PgUp PgUp\n"
                             "expect-modified yes\n"
                             "command \"set ss mode\" 0\n"
                             "expect 0\n"
                             "save\n"
                             "expect-modified no\n"
                             "screenshot shots/fuel.png 500x300\n");
    // The script first saves as engine.json and then edits. The final save writes engine.bin,
    // which the test compares with the sample image.
    const Outcome run = Zrkhost({QStringLiteral("--script"), Path("edit.zrks")});
    ASSERT_EQ(run.code, 0) << run.err << run.out;
    const Calibration sample = SampleCalibration();
    const std::vector<uint8_t> saved = ReadBytes(folder.Path("engine.bin"));
    ASSERT_EQ(saved.size(), sample.image.Size());
    // Column 1, row 0: two nudges of 9 counts (0.01 ms in the codec's single precision).
    EXPECT_EQ(Cell16(saved, 0x100, 16), Cell16(sample.image.Bytes(), 0x100, 16) + 18);
    size_t changed = 0;
    for (size_t i = 0; i < saved.size(); ++i)
        changed += saved[i] != sample.image.Bytes()[i];
    // Only the two bytes of that one cell may change.
    EXPECT_LE(changed, 2u);
    EXPECT_EQ(QImage(Path("shots/fuel.png")).size(), QSize(500, 300));
}

TEST_F(ZrkhostProcess, RefusesFaultsBeforeChangingAnything) {
    WriteScript("bad.zrks", "save-as engine.json\nmap \"Fuel base\"\nnudge up\n");
    Outcome run = Zrkhost({QStringLiteral("--script"), Path("bad.zrks")});
    // Exit code 2 marks a script refused before any of its lines ran: no engine.json exists even
    // though the first line would have written it.
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("bad.zrks:3: \"nudge\" is not a command"), std::string::npos) << run.err;
    EXPECT_FALSE(QFileInfo::exists(Path("engine.json"))) << "no line ran";

    WriteScript("fails.zrks", "map \"Fuel base\"\ncommand \"start mapping\" 2\nexpect 0\n");
    run = Zrkhost({QStringLiteral("--script"), Path("fails.zrks")});
    // Exit code 1 marks a script that ran but failed at a line. Here "start mapping" 2 returned 1,
    // so the following expect 0 failed.
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("fails.zrks:3: expect: the last result was 1"), std::string::npos)
        << run.err;

    // A calibration file without maps is refused with code 2 before any screenshot is written.
    WriteBytes(folder.Path("broken.json"), "{\"format\": \"zrk-calibration\", \"version\": 1}");
    run = Zrkhost({Path("broken.json"), QStringLiteral("--screenshot"), Path("x.png")});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("cannot be opened"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("maps: missing"), std::string::npos) << run.err;
    EXPECT_FALSE(QFileInfo::exists(Path("x.png")));

    run = Zrkhost({QStringLiteral("--screenshot"), Path("x.png"), QStringLiteral("--map"),
                   QStringLiteral("Boost")});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("no map named \"Boost\""), std::string::npos) << run.err;

    // An unknown option is reported together with the usage text.
    run = Zrkhost({QStringLiteral("--colour")});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("unknown option --colour\nusage:"), std::string::npos) << run.err;

    // The window needs a display; zrkhost says so instead of failing in the toolkit.
    run = Zrkhost({}, {QStringLiteral("DISPLAY="), QStringLiteral("WAYLAND_DISPLAY="),
                       QStringLiteral("QT_QPA_PLATFORM=")});
    // With no display variables and no screenshot or script arguments, the host refuses with code
    // 2 and a message, instead of starting the window.
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
}

} // namespace
} // namespace zrkhost::test
