// One QApplication for the whole test binary (fonts and widgets need it). Created when the
// tests run, not when they are only listed, and destroyed before main returns.
#include "tests/support/qt_pool_threads.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance() == nullptr) {
            m_app = std::make_unique<QApplication>(m_argc, m_argv);
        }
    }
    void TearDown() override {
        m_app.reset();
        zrk::test::WaitForQtPoolThreadsToExit();
    }

private:
    int m_argc = 1;
    char m_name[16] = "zrk_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace
