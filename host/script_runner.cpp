/*
 * Runs a parsed host script against the main window one step at a time. Run starts a 50 ms timer
 * that closes any modal dialog so no step blocks, executes the steps in order and stops at the
 * first failure. The error it returns is prefixed with the script name, line and verb. RunStep
 * dispatches on the verb: window-level verbs act on the window and engine, and the others act on
 * the current map's control. After an action, Settle runs the event loop so paints and posted work
 * finish before the next step reads state, and m_lastResult carries a control's result to a later
 * expect.
 */
#include "script_runner.h"

#include "command_line.h"
#include "main_window.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPixmap>

namespace zrkhost {

namespace {

std::u16string Utf16(const std::string& text) {
    return QString::fromStdString(text).toStdU16String();
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Scripts write their files into folders of their choosing: the folder is made when missing.
bool MakeFolderFor(const std::string& path) {
    // mkpath also succeeds when the folder exists already; a bare file name resolves to the
    // current directory, which does.
    return QDir().mkpath(QFileInfo(Text(path)).absolutePath());
}

} // namespace

ScriptRunner::ScriptRunner(MainWindow& window, std::ostream& out) : m_window(window), m_out(out) {
    m_dialogWatch.setInterval(50);
    connect(&m_dialogWatch, &QTimer::timeout, this, &ScriptRunner::CloseModalDialogs);
}

bool ScriptRunner::Run(const HostScript& script, std::string& error) {
    m_dialogWatch.start();
    Settle(); // the window's first paint
    for (const ScriptStep& step : script.steps) {
        std::string fault;
        if (!RunStep(step, fault)) {
            error = script.name + ":" + std::to_string(step.line) + ": " + step.verb + ": " + fault;
            // The timer stops on both exits, so dialogs opened after the script stay open.
            m_dialogWatch.stop();
            return false;
        }
    }
    m_dialogWatch.stop();
    return true;
}

void ScriptRunner::CloseModalDialogs() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    m_out << "  (closed the dialog \"" << modal->windowTitle().toStdString() << "\")\n";
    // A QDialog is rejected, as Cancel would do; any other modal widget is closed.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

void ScriptRunner::Settle(int milliseconds) {
    // A positive wait runs a nested event loop for that long, so timers and paints in that time
    // take effect; with zero, only the pending events are processed.
    if (milliseconds > 0) {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Twice: what the first round posts (a control's deferred commit) runs in the second.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

MapTab* ScriptRunner::Map(std::string& error) {
    MapTab* tab = m_window.CurrentTab();
    if (!tab || !tab->Created()) {
        error = "no map with a control is shown";
        return nullptr;
    }
    return tab;
}

void ScriptRunner::SendKeyEvent(int key, int modifiers, const QString& text) {
    // Callers check Map first, so the current tab exists and has a control window.
    MapTab* tab = m_window.CurrentTab();
    // To the control, or to the child it gave the focus (its in-place edit box).
    QWidget* target = tab->ControlWidget();
    QWidget* focus = QApplication::focusWidget();
    if (focus && target->isAncestorOf(focus))
        target = focus;
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
    Settle();
}

bool ScriptRunner::SendKey(const std::string& text, std::string& error) {
    int key = 0, modifiers = 0;
    if (!Map(error) || !ParseScriptKey(text, key, modifiers))
        return false;
    // Printable keys carry their character, as a keyboard's would.
    QString typed;
    // Qt's letter key codes are the upper-case ASCII codes, so the text is lowered unless Shift is
    // held: 'A' types "a" and Shift+A types "A". With Ctrl or Alt held, no text is sent.
    if (key >= 0x20 && key <= 0x7E && !(modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        typed =
            (modifiers & Qt::ShiftModifier) ? QString(QChar(key)) : QString(QChar(key)).toLower();
    SendKeyEvent(key, modifiers, typed);
    return true;
}

bool ScriptRunner::TypeText(const std::string& text, std::string& error) {
    if (!Map(error))
        return false;
    for (const QChar c : Text(text)) {
        const QKeySequence sequence{QString(c)};
        // A character no key sequence can name is sent as Key_unknown, with the character as its
        // text.
        const int key = sequence.isEmpty() ? Qt::Key_unknown : sequence[0].key();
        SendKeyEvent(key, Qt::NoModifier, QString(c));
    }
    return true;
}

bool ScriptRunner::RunStep(const ScriptStep& step, std::string& error) {
    const std::string& verb = step.verb;
    const std::vector<std::string>& a = step.arguments;
    WorkbenchSession* session = m_window.Session();
    // Every verb, print included, needs an open session.
    if (!session) {
        error = "no calibration is open";
        return false;
    }
    if (verb == "print") {
        std::string line;
        for (const std::string& word : a)
            line += (line.empty() ? "" : " ") + word;
        m_out << line << "\n";
        return true;
    }
    if (verb == "map") {
        // The newly shown tab paints before the next line acts on it.
        if (m_window.SelectMap(a[0])) {
            Settle();
            return true;
        }
        error = "no map named \"" + a[0] + "\"";
        return false;
    }
    if (verb == "engine") {
        if (a[0] == "start")
            m_window.Engine().Start();
        else if (a[0] == "stop")
            m_window.Engine().Stop();
        else
            for (int i = std::stoi(a[1]); i > 0; --i) {
                m_window.Engine().Step();
                Settle();
            }
        // Engine steps with automatic hits on may write the image, so the modified state is read
        // again.
        m_window.RefreshModified();
        return true;
    }
    if (verb == "hits") {
        m_window.Engine().SetAutomaticHits(a[0] == "on");
        return true;
    }
    if (verb == "wait") {
        Settle(std::stoi(a[0]));
        return true;
    }
    if (verb == "record") {
        // Starting needs the folder of a[1] first; stopping reports the sample count and path only
        // when it succeeds.
        const bool recorded =
            a[0] == "start" ? MakeFolderFor(a[1]) && m_window.Engine().StartRecording(a[1], error)
                            : m_window.Engine().StopRecording(error);
        if (recorded && a[0] == "stop")
            m_out << "  recorded " << m_window.Engine().Recorder().Records() << " samples to "
                  << m_window.Engine().Recorder().Path() << "\n";
        return recorded;
    }
    if (verb == "save") {
        if (!session->Cal().HasFile()) {
            error = "the calibration has no file yet: use save-as first";
            return false;
        }
        if (m_window.Save())
            return true;
        error = m_window.LastError().toStdString();
        return false;
    }
    if (verb == "save-as") {
        if (MakeFolderFor(a[0]) && m_window.SaveAs(Text(a[0])))
            return true;
        error = m_window.LastError().toStdString();
        return false;
    }
    if (verb == "expect-modified") {
        // A value still in an edit box is committed first, so it counts toward the answer.
        m_window.CommitPendingEntry();
        m_window.RefreshModified();
        const bool modified = session->IsModified();
        if (modified == (a[0] == "yes"))
            return true;
        error = modified ? "the image was modified" : "the image was not modified";
        return false;
    }
    if (verb == "window-shot") {
        if (MakeFolderFor(a[0]) && m_window.grab().save(Text(a[0]), "PNG"))
            return true;
        error = "cannot write " + a[0];
        return false;
    }
    if (verb == "expect") {
        if (m_lastResult == std::stoi(a[0]))
            return true;
        error = "the last result was " + std::to_string(m_lastResult);
        return false;
    }
    // The rest act on the current map.
    MapTab* tab = Map(error);
    if (!tab)
        return false;
    MapControl& control = tab->Control();
    if (verb == "command") {
        // The parameters argument is optional and defaults to empty text; the result is kept for a
        // later expect.
        m_lastResult = control.Execute({Utf16(a[0]), a.size() > 1 ? Utf16(a[1]) : u""});
        m_out << "  " << a[0] << " -> " << m_lastResult << "\n";
        Settle();
        m_window.RefreshModified();
        return true;
    }
    if (verb == "mapping") {
        if (a[0] == "start") {
            // As in the mapping panel, a running mode is stopped before the new one starts.
            if (control.MappingMode() != 0)
                control.StopMapping();
            m_lastResult = control.StartMapping(std::stoi(a[1]));
        } else if (a[0] == "stop") {
            control.StopMapping();
        } else {
            // Any word other than start or stop sends a hit.
            m_lastResult = control.Hit();
        }
        Settle();
        m_window.RefreshModified();
        return true;
    }
    if (verb == "key") {
        for (const std::string& key : a)
            if (!SendKey(key, error))
                return false;
        m_window.RefreshModified();
        return true;
    }
    if (verb == "type") {
        const bool typed = TypeText(a[0], error);
        m_window.RefreshModified();
        return typed;
    }
    if (verb == "import") {
        // The control would answer a file it cannot open with a modal dialog.
        if (!QFileInfo(Text(a[0])).isFile()) {
            error = "no log file " + a[0];
            return false;
        }
        // The returned result is kept for a later expect.
        m_lastResult = m_window.ImportLog(Text(a[0]));
        m_out << "  import data -> " << m_lastResult << "\n";
        return true;
    }
    if (verb == "state") {
        control.ApplyStateString(Utf16(a[0]));
        return true;
    }
    if (verb == "screenshot") {
        // The control window's current size is used unless a second argument gives one.
        QSize size = tab->ControlWidget()->size();
        if (a.size() > 1) {
            int width = 0, height = 0;
            ParseSize(a[1], width, height);
            size = QSize(width, height);
        }
        if (MakeFolderFor(a[0]) && tab->Render(size).save(Text(a[0]), "PNG"))
            return true;
        error = "cannot write " + a[0];
        return false;
    }
    error = "is not a command";
    return false;
}

} // namespace zrkhost
