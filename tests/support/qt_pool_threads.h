// The end of a test binary's QApplication: Qt's pooled worker threads (the raster engine and
// image conversions use them for large paints) are told to stop when the application object
// goes, but they are detached and free their per-thread data only as they leave the process.
// The leak check at exit must not run before that, or it reports that data as lost.
#pragma once

#include "host/thread_exit.h"

#include <chrono>

namespace zrk::test {

inline void WaitForQtPoolThreadsToExit() {
    // QThreadPool names its threads so.
    zrkhost::WaitForThreadsNamedToExit("Thread (pooled)", std::chrono::seconds(10));
}

} // namespace zrk::test
