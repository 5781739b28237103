// The workbench's main window: one tab per map of the open calibration, the engine and mapping
// panels, the event log, and the File, Maps, Engine and Help menus.
//
// Shortcuts leave the control's own keys alone (Ctrl+A, C, E, I, Q, V, W, Z and the function
// keys belong to the map): Ctrl+O open, Ctrl+S save, Ctrl+Shift+S save as, Ctrl+L import a log,
// Ctrl+R run or stop the engine, Ctrl+1 to Ctrl+9 the maps, Ctrl+Shift+Q quit.
#pragma once

#include "control_source.h"
#include "engine_driver.h"
#include "view_settings.h"
#include "workbench_session.h"

#include <QMainWindow>

#include <memory>

class QMenu;
class QTabWidget;

namespace zrkhost {

class EventLogPanel;
class MappingPanel;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    struct Options {
        // Keep each map's view settings between runs (off for scripted runs, which must not
        // depend on what an earlier session left behind).
        bool persistViews = true;
        // Errors in message boxes and questions before unsaved changes are dropped; off for
        // scripted runs, which have nobody to answer (errors then go to the event log only).
        bool interactive = true;
    };

    MainWindow(ControlSource source, Options options, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows `calibration` in place of the present one (whose view settings are kept first).
    void ShowCalibration(std::unique_ptr<Calibration> calibration);

    WorkbenchSession* Session() { return m_session.get(); }
    MapTab* CurrentTab() const;
    bool SelectMap(const std::string& name);
    EngineDriver& Engine() { return m_engine; }
    EventLogPanel& EventLog() { return *m_eventLog; }

    // Saves the image back (or asks for a name when the calibration has no file yet);
    // problems are shown in a message box and logged.
    bool Save();
    bool SaveAs(const QString& descriptionPath);
    // "import data" on the current map; returns the command's result.
    int ImportLog(const QString& path);
    // Lets an open in-place entry of the current control commit before the image is read.
    void CommitPendingEntry();
    // The text of the last error shown (or, when not interactive, only logged).
    const QString& LastError() const { return m_lastError; }
    // Re-reads whether the image differs from the file (the bytes of `tab`'s map and tables,
    // or all) and shows it in the title.
    void RefreshModified(MapTab* tab = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildPanels();
    void RebuildMapMenu();
    void OpenFile();
    bool SaveAsDialog();
    void ImportLogDialog();
    // Asks what to do with unsaved changes; false when the user cancels.
    bool ConfirmDiscard();
    void CloseSession();
    void OnEvent(MapTab* tab, const ControlEvent& event);
    void OnCommand(MapTab* tab, const QString& command, const QString& parameters, int result);
    void OnCurrentTab();
    void Report(const QString& text);
    void ShowError(const QString& title, const QString& text);

    ControlSource m_source;
    Options m_options;
    ViewSettings m_settings;
    EngineDriver m_engine;
    std::unique_ptr<WorkbenchSession> m_session;
    QTabWidget* m_tabs = nullptr;
    EventLogPanel* m_eventLog = nullptr;
    MappingPanel* m_mappingPanel = nullptr;
    QMenu* m_mapMenu = nullptr;
    QString m_lastError;
};

} // namespace zrkhost
