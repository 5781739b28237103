// The benchmarks that paint with the Qt backend need a GUI application for text; one for the
// whole run, offscreen unless told otherwise. It is never destroyed: tearing it down among the
// static destructors, after the backend's font caches, would stop Qt in the wrong order.
#pragma once

#include <QGuiApplication>

inline void EnsureQtApplication() {
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zrk_bench";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}
