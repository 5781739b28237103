// Waiting for named detached threads to leave the process.
#include "host/thread_exit.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(ThreadExit, WaitsForADetachedThreadByItsStoredName) {
    // Longer than the 15 characters Linux keeps: the wait compares the stored part.
    const char* const name = "zrk-probe-thread-long";
    // Static: the detached thread may outlive the test body if the wait ever fails.
    static std::atomic<bool> named{false};
    static std::atomic<bool> release{false};
    std::thread worker([] {
        pthread_setname_np(pthread_self(), "zrk-probe-threa");
        named = true;
        while (!release)
            std::this_thread::sleep_for(1ms);
    });
    while (!named)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(zrkhost::CountThreadsNamed(name), 1);
    EXPECT_FALSE(zrkhost::WaitForThreadsNamedToExit(name, 20ms));

    worker.detach();
    release = true;
    EXPECT_TRUE(zrkhost::WaitForThreadsNamedToExit(name, 10s));
    EXPECT_EQ(zrkhost::CountThreadsNamed(name), 0);
}

} // namespace
