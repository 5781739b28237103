// Waiting for detached threads of this process to leave it.
//
// A library's worker threads are often detached: the library can say that a thread has
// finished its work, but the thread still runs its thread-local clean-up afterwards, and only
// then is its per-thread data freed. A process that checks its heap at exit (the sanitizer
// builds) must not look in that moment. The threads are found by the name the library gives
// them (Linux keeps at most 15 characters of it), in /proc/self/task.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

namespace zrkhost {

// The number of threads of this process named `name` (compared on its first 15 characters).
inline int CountThreadsNamed(std::string_view name) {
    const std::string_view stored = name.substr(0, 15);
    std::error_code error;
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == stored)
            ++count;
    }
    return count;
}

// Waits until no thread named `name` is left, at most `limit`. True when none is left.
inline bool WaitForThreadsNamedToExit(std::string_view name, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (CountThreadsNamed(name) > 0) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace zrkhost
