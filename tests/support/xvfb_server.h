// XvfbServer: a virtual X server for the tests that need a real X11 display, on a display
// number it chooses itself (-displayfd), with a 24-bit TrueColor screen; stopped on destruction.
// XvfbEnvironment: such a server for a whole test binary, with the binary's QApplication on the
// xcb platform of its display.
//
//   [[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
//       new zrk::test::XvfbEnvironment("zrk_x11_tests", "640x480x24"));
//   ...
//   if (!XvfbEnvironment::skipReason.empty()) GTEST_SKIP() << XvfbEnvironment::skipReason;
#pragma once

#include "tests/support/qt_pool_threads.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

extern char** environ;

namespace zrk::test {

class XvfbServer {
public:
    // `screen` is Xvfb's WxHxDEPTH; a TrueColor depth, so pixels are colours and not colour-map
    // entries.
    explicit XvfbServer(std::string screen = "640x480x24") : m_screen(std::move(screen)) {}
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer() { Stop(); }

    void Stop() {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    // Starts the server; on failure returns why.
    std::optional<std::string> Start() {
        int fds[2];
        if (pipe(fds) != 0)
            return "no pipe";
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",           "-displayfd", fd.c_str(), "-screen",   "0",
                              m_screen.c_str(), "-cc",        "4",        "-nolisten", "tcp",
                              nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr,
                                         const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            m_pid = -1;
            close(fds[0]);
            return "Xvfb could not be run (" + std::string(strerror(spawned)) + ")";
        }
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number.push_back(c);
        close(fds[0]);
        if (number.empty() || c != '\n')
            return "Xvfb did not report a display within 10 s";
        m_display = ":" + number;
        return std::nullopt;
    }

    const std::string& Display() const { return m_display; }

private:
    std::string m_screen;
    pid_t m_pid = -1;
    std::string m_display;
};

class XvfbEnvironment : public ::testing::Environment {
public:
    XvfbEnvironment(std::string applicationName, std::string screen)
        : m_server(std::move(screen)), m_name(std::move(applicationName)) {}

    void SetUp() override {
        if (auto failure = m_server.Start()) {
            skipReason = "Xvfb cannot start here: " + *failure;
            return;
        }
        setenv("DISPLAY", m_server.Display().c_str(), 1);
        qputenv("QT_QPA_PLATFORM", "xcb");
        m_argv[0] = m_name.data();
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
    }
    // The test framework never deletes its environments: the server stops here.
    void TearDown() override {
        m_app.reset();
        WaitForQtPoolThreadsToExit();
        m_server.Stop();
    }

    // Why the binary's tests skip; empty while the server runs.
    static inline std::string skipReason;

private:
    XvfbServer m_server;
    std::string m_name;
    int m_argc = 1;
    char* m_argv[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> m_app;
};

} // namespace zrk::test
