// zrkhost, the calibration workbench: a host application of the map editor control.
//
// It loads the control's module through the host SDK, opens a calibration (a binary image and
// a JSON description of its maps) or the built-in sample, and shows one control per map; a
// simulated engine drives the mapping modes. With --screenshot or --script it runs without a
// display. See host/README.md.
#include "calibration_files.h"
#include "command_line.h"
#include "control_source.h"
#include "headless_screenshot.h"
#include "host_script.h"
#include "main_window.h"
#include "sample_calibration.h"
#include "script_runner.h"

#include "host/thread_exit.h"

#include <QApplication>
#include <QFile>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>

using namespace zrkhost;

namespace {

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Warnings a headless run can do nothing about: the offscreen platform cannot pass on a window's
// size hints (said whenever a window with dock widgets shows), and a session without
// XDG_RUNTIME_DIR (usual in containers) gets a folder of Qt's choosing.
QtMessageHandler g_standardMessages = nullptr;

void QuietOffscreenWarnings(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (message == QLatin1String("This plugin does not support propagateSizeHints()") ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (g_standardMessages)
        g_standardMessages(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "zrkhost: %s\n", message.c_str());
    return code;
}

std::unique_ptr<Calibration> LoadCalibration(const CommandLine& line, std::string& error) {
    if (line.calibration.empty())
        return std::make_unique<Calibration>(SampleCalibration());
    std::optional<Calibration> calibration = OpenCalibration(line.calibration, error);
    return calibration ? std::make_unique<Calibration>(std::move(*calibration)) : nullptr;
}

std::optional<HostScript> ReadScript(const std::string& path, std::string& error) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    return ParseHostScript(file.readAll().toStdString(), path, error);
}

int RunScript(const CommandLine& line, const ControlSource& source,
              std::unique_ptr<Calibration> calibration) {
    std::string error;
    const std::optional<HostScript> script = ReadScript(line.script, error);
    if (!script)
        return Fail(2, error);
    MainWindow window(source, MainWindow::Options{.persistViews = false, .interactive = false});
    window.ShowCalibration(std::move(calibration));
    window.show();
    window.activateWindow();
    ScriptRunner runner(window, std::cout);
    if (!runner.Run(*script, error))
        return Fail(1, error);
    return 0;
}

int RunApplication(int argc, char** argv, const CommandLine& line) {
    std::string error;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zrkhost"));
    // Qt takes the user's locale for the C library; the control formats and reads numbers with
    // it, and calibration values are written with a '.'.
    std::setlocale(LC_NUMERIC, "C");

    const std::optional<ControlSource> source =
        ControlSource::Locate(line.module, QApplication::applicationDirPath().toStdString(), error);
    if (!source)
        return Fail(1, error);
    std::unique_ptr<Calibration> calibration = LoadCalibration(line, error);
    if (!calibration)
        return Fail(2, error);

    if (line.mode == CommandLine::Mode::Screenshot) {
        const int code = RunScreenshot(line, *source, *calibration, error);
        if (code != 0)
            return Fail(code, error);
        std::printf("%s\n", line.screenshot.c_str());
        return 0;
    }
    if (line.mode == CommandLine::Mode::Script)
        return RunScript(line, *source, std::move(calibration));

    MainWindow window(*source, MainWindow::Options{});
    window.ShowCalibration(std::move(calibration));
    window.show();
    window.activateWindow();
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<CommandLine> line =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "zrkhost: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (line->mode == CommandLine::Mode::Help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Headless modes paint on the offscreen platform unless a platform is asked for.
    if (line->Headless() && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (line->Headless())
        g_standardMessages = qInstallMessageHandler(QuietOffscreenWarnings);
    if (!line->Headless() && !HasDisplay() && !std::getenv("QT_QPA_PLATFORM"))
        return Fail(2, "no display (DISPLAY and WAYLAND_DISPLAY are unset); use --screenshot or "
                       "--script, or set QT_QPA_PLATFORM=offscreen");

    const int code = RunApplication(argc, argv, *line);
    // Qt's pooled worker threads (large paints use them) are detached: they free their
    // per-thread data only as they leave the process, after the application object has gone.
    // Leaving first keeps a sanitized build's leak check at exit from counting that data.
    zrkhost::WaitForThreadsNamedToExit("Thread (pooled)", std::chrono::seconds(5));
    return code;
}
