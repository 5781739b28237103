// Runs a checked script (host_script.h) against the main window, line by line, printing what
// each line did. The first line that fails stops the script.
//
// A modal dialog that a control opens while a script runs (a message about a value out of
// range, a log file it cannot open) would wait for a user who is not there: the runner closes
// it as Escape would, prints its title, and goes on.
#pragma once

#include "host_script.h"

#include <QObject>
#include <QTimer>

#include <ostream>
#include <string>

namespace zrkhost {

class MainWindow;
class MapTab;

class ScriptRunner : public QObject {
    Q_OBJECT

public:
    ScriptRunner(MainWindow& window, std::ostream& out);

    // True when every line ran; otherwise `error` says which line failed and why.
    bool Run(const HostScript& script, std::string& error);

private:
    bool RunStep(const ScriptStep& step, std::string& error);
    bool SendKey(const std::string& text, std::string& error);
    bool TypeText(const std::string& text, std::string& error);
    void SendKeyEvent(int key, int modifiers, const QString& text);
    MapTab* Map(std::string& error);
    void CloseModalDialogs();
    void Settle(int milliseconds = 0);

    MainWindow& m_window;
    std::ostream& m_out;
    QTimer m_dialogWatch;
    int m_lastResult = 0;
};

} // namespace zrkhost
