// ScratchRegistry: a test fixture with a fresh folder of its own (named after the test and the
// process) and ZRK_REGISTRY_DIR naming `registry` inside it; both go when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace zrk::test {

class ScratchRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("zrk_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        registry = root / "registry";
        ::setenv("ZRK_REGISTRY_DIR", registry.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("ZRK_REGISTRY_DIR");
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    std::filesystem::path registry;
};

} // namespace zrk::test
