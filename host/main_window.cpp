/*
 * Builds the workbench window and routes traffic between the user, the open calibration's
 * WorkbenchSession and the engine. The constructor creates the map tabs, then the docked event
 * log, engine and mapping panels, then the menus. ShowCalibration replaces the session, adds one
 * tab per map, gives the session to the engine and brings the title and mapping panel up to date.
 * Events and commands from each MapTab come back through OnEvent and OnCommand, which log them and
 * re-check the modified state. Save, import and discard call CommitPendingEntry first, and
 * CloseSession detaches the engine and panel before the session is destroyed.
 */
#include "main_window.h"

#include "calibration_files.h"
#include "engine_panel.h"
#include "event_log_panel.h"
#include "mapping_commands.h"
#include "mapping_panel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

namespace zrkhost {

namespace {

// Only the first nine maps get Ctrl+1 to Ctrl+9, because Qt::Key_1 plus an index above 8 would run
// past Qt::Key_9.
constexpr int kShortcutMaps = 9;

} // namespace

MainWindow::MainWindow(ControlSource source, Options options, QWidget* parent)
    : QMainWindow(parent), m_source(std::move(source)), m_options(options) {
    setObjectName(QStringLiteral("mainWindow"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("maps"));
    m_tabs->setDocumentMode(true);
    setCentralWidget(m_tabs);
    // Connected before the panels exist. Tabs are only added later, by ShowCalibration, so this
    // cannot fire while m_mappingPanel is still null.
    connect(m_tabs, &QTabWidget::currentChanged, this, &MainWindow::OnCurrentTab);
    BuildPanels();
    BuildMenus();
    // The status bar names the control source that every session of this window is built from.
    statusBar()->showMessage(
        tr("Controls from %1").arg(QString::fromStdString(m_source.Description())));
    resize(1280, 860);
}

// Runs CloseSession while the panels still exist, so the view settings are stored and the engine
// and mapping panel drop the session and its tab before the session is destroyed.
MainWindow::~MainWindow() {
    CloseSession();
}

// Both the engine panel and the mapping panel are built on m_engine. A hit from the mapping panel
// re-checks only the current map's bytes, not the whole image.
void MainWindow::BuildPanels() {
    m_eventLog = new EventLogPanel(this);
    auto* logDock = new QDockWidget(tr("Events"), this);
    logDock->setObjectName(QStringLiteral("eventDock"));
    logDock->setWidget(m_eventLog);
    addDockWidget(Qt::BottomDockWidgetArea, logDock);

    auto* enginePanel = new EnginePanel(m_engine, this);
    connect(enginePanel, &EnginePanel::Report, this, &MainWindow::Report);
    auto* engineDock = new QDockWidget(tr("Engine"), this);
    engineDock->setObjectName(QStringLiteral("engineDock"));
    engineDock->setWidget(enginePanel);
    addDockWidget(Qt::RightDockWidgetArea, engineDock);

    m_mappingPanel = new MappingPanel(m_engine, this);
    connect(m_mappingPanel, &MappingPanel::Hit, this, [this] { RefreshModified(CurrentTab()); });
    auto* mappingDock = new QDockWidget(tr("Mapping"), this);
    mappingDock->setObjectName(QStringLiteral("mappingDock"));
    mappingDock->setWidget(m_mappingPanel);
    addDockWidget(Qt::RightDockWidgetArea, mappingDock);
    resizeDocks({logDock}, {150}, Qt::Vertical); // the maps get the height
}

// Quit goes through QWidget::close, so it reaches closeEvent and the unsaved-changes question like
// any other close.
void MainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                    &MainWindow::OpenFile);
    file->addAction(tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), this, &MainWindow::Save);
    file->addAction(tr("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                    &MainWindow::SaveAsDialog);
    file->addSeparator();
    file->addAction(tr("&Import Log into Current Map..."), QKeySequence(Qt::CTRL | Qt::Key_L), this,
                    &MainWindow::ImportLogDialog);
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Q), this,
                    &QWidget::close);

    // The Maps menu stays empty until RebuildMapMenu fills it for a session.
    m_mapMenu = menuBar()->addMenu(tr("&Maps"));

    QMenu* engine = menuBar()->addMenu(tr("&Engine"));
    // One shortcut toggles the engine, choosing Stop or Start from its running state at the moment
    // of the press.
    engine->addAction(tr("&Run or Stop"), QKeySequence(Qt::CTRL | Qt::Key_R), this, [this] {
        if (m_engine.Running())
            m_engine.Stop();
        else
            m_engine.Start();
    });

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    // The Help actions act only on the current tab and do nothing when no map is shown. Quick Help
    // goes through Execute, so it also shows up in the event log.
    help->addAction(tr("Map Control &Quick Help"), this, [this] {
        if (MapTab* tab = CurrentTab())
            tab->Control().Execute({u"quickhelp", u""});
    });
    help->addAction(tr("Map Control &Properties..."), this, [this] {
        if (MapTab* tab = CurrentTab())
            tab->Control().Window().ShowProperties();
    });
    help->addAction(tr("&About the Map Control..."), this, [this] {
        if (MapTab* tab = CurrentTab())
            tab->Control().Window().AboutBox();
    });
}

// The menu is cleared first, so each session lists only its own maps. Each action captures its
// position i and uses it as the tab index, which matches the order in which ShowCalibration adds
// the tabs. For example, with 12 maps, maps 0 to 8 get Ctrl+1 to Ctrl+9 and maps 9 to 11 get no
// shortcut.
void MainWindow::RebuildMapMenu() {
    m_mapMenu->clear();
    if (!m_session)
        return;
    for (size_t i = 0; i < m_session->Tabs().size(); ++i) {
        const QString name = m_session->Tabs()[i]->MapName();
        QAction* action =
            m_mapMenu->addAction(name, this, [this, i] { m_tabs->setCurrentIndex(int(i)); });
        if (i < kShortcutMaps)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + int(i))));
    }
}

// The old session's views are stored by CloseSession before the new session exists. The new
// session's views are restored only after all its tabs are added. The closing OnCurrentTab call
// makes the mapping panel and focus follow the current tab once the engine holds the new session.
void MainWindow::ShowCalibration(std::unique_ptr<Calibration> calibration) {
    CloseSession();
    m_session = std::make_unique<WorkbenchSession>(std::move(calibration), m_source);
    for (MapTab* tab : m_session->Tabs()) {
        connect(tab, &MapTab::EventRaised, this, &MainWindow::OnEvent);
        connect(tab, &MapTab::CommandSent, this, &MainWindow::OnCommand);
        m_tabs->addTab(tab, tab->MapName());
        // A map whose control failed to be created still gets its tab. The failure is logged with
        // the control's error text.
        if (!tab->Created())
            Report(tab->MapName() + QStringLiteral(": ") +
                   QString::fromStdString(tab->Control().Error()));
    }
    if (m_options.persistViews)
        m_session->RestoreViews(m_settings);
    m_engine.SetSession(m_session.get());
    RebuildMapMenu();
    RefreshModified();
    OnCurrentTab();
}

// The engine and mapping panel let go of the session before it is stored and reset. The early
// return makes a second call, such as the destructor after closeEvent, do nothing.
void MainWindow::CloseSession() {
    if (!m_session)
        return;
    m_engine.SetSession(nullptr);
    m_mappingPanel->SetCurrent(nullptr);
    if (m_options.persistViews)
        m_session->StoreViews(m_settings);
    m_session.reset();
}

// Null when there are no tabs or when the current widget is not a MapTab.
MapTab* MainWindow::CurrentTab() const {
    return qobject_cast<MapTab*>(m_tabs->currentWidget());
}

// Returns false when there is no session or no map of that name. Otherwise a change of tab runs
// OnCurrentTab through currentChanged.
bool MainWindow::SelectMap(const std::string& name) {
    MapTab* tab = m_session ? m_session->FindTab(name) : nullptr;
    if (!tab)
        return false;
    m_tabs->setCurrentWidget(tab);
    return true;
}

// A null tab clears the mapping panel's current map.
void MainWindow::OnCurrentTab() {
    MapTab* tab = CurrentTab();
    m_mappingPanel->SetCurrent(tab);
    if (tab)
        tab->FocusControl();
}

// Every event is logged, but the modified state is re-checked only for events that may change the
// image. The session-level steps come after a null check, because events can arrive without a
// session.
void MainWindow::OnEvent(MapTab* tab, const ControlEvent& event) {
    m_eventLog->Append(tab->MapName(), QString::fromStdString(event.Text()));
    if (event.MayChangeImage())
        RefreshModified(tab);
    if (!m_session)
        return;
    if (event.kind == ControlEvent::Kind::FormatAltered &&
        m_session->PassOnFormatAltered(*tab, event))
        RefreshModified(); // the other maps on the table moved their lines
    if (event.kind == ControlEvent::Kind::IndexAltered)
        m_session->ShowChangedBreakPoints(*tab);
}

void MainWindow::OnCommand(MapTab* tab, const QString& command, const QString& parameters,
                           int result) {
    // With automatic hits the engine sends "mapping hit" at every step: those are not logged.
    if (command == QLatin1String("mapping hit") && m_engine.AutomaticHits())
        return;
    // Mapping started or stopped, from the panel or elsewhere (a script): the panel shows it.
    if (command == QLatin1String("start mapping") || command == QLatin1String("stop mapping"))
        m_mappingPanel->SetCurrent(CurrentTab());
    // For example, command "quickhelp" with empty parameters and result 0 logs
    // ExecuteCommand("quickhelp", "") = 0.
    m_eventLog->Append(
        tab->MapName(),
        QStringLiteral("ExecuteCommand(\"%1\", \"%2\") = %3").arg(command, parameters).arg(result));
}

// With a tab, only that map's bytes are re-checked; without one, all of them. Qt shows the "[*]"
// placeholder as "*" only while windowModified is set. For example, a description at
// /cal/engine.json gives the title "engine.json[*] - zrkhost", shown as "engine.json* - zrkhost"
// when modified.
void MainWindow::RefreshModified(MapTab* tab) {
    if (m_session && tab)
        m_session->RecheckMap(tab->Control().MapIndex());
    else if (m_session)
        m_session->RecheckAll();
    const bool modified = m_session && m_session->IsModified();
    const QString name =
        !m_session ? tr("no calibration")
        : m_session->Cal().HasFile()
            ? QFileInfo(QString::fromStdString(m_session->Cal().descriptionPath)).fileName()
            : tr("built-in sample (not saved)");
    setWindowTitle(name + QStringLiteral("[*] - zrkhost"));
    setWindowModified(modified);
}

void MainWindow::Report(const QString& text) {
    m_eventLog->Append(tr("workbench"), text);
}

// Every error is logged and kept for LastError. The message box appears only when interactive, so
// a scripted run never waits on a dialog.
void MainWindow::ShowError(const QString& title, const QString& text) {
    Report(title + QStringLiteral(": ") + text);
    m_lastError = text;
    if (m_options.interactive)
        QMessageBox::critical(this, title, text);
}

void MainWindow::CommitPendingEntry() {
    // An in-place entry commits when its edit box loses the focus; the control takes it back.
    QWidget* focus = QApplication::focusWidget();
    MapTab* tab = CurrentTab();
    // Acts only when the focus is on a widget inside the control's widget other than the control
    // itself. Taking the focus back to the control makes that inner edit box lose it, which
    // commits the entry.
    if (tab && tab->ControlWidget() && focus && focus != tab->ControlWidget() &&
        tab->ControlWidget()->isAncestorOf(focus))
        tab->FocusControl();
}

void MainWindow::OpenFile() {
    // The discard question comes before the file dialog, so cancelling it leaves the current
    // session untouched. A failed open also leaves the current session shown.
    if (!ConfirmDiscard())
        return;
    const QString path = QFileDialog::getOpenFileName(this, tr("Open calibration"), QString(),
                                                      tr("Calibration descriptions (*.json)"));
    if (path.isEmpty())
        return;
    std::string error;
    std::optional<Calibration> calibration = OpenCalibration(path.toStdString(), error);
    if (!calibration) {
        ShowError(tr("Open calibration"), QString::fromStdString(error));
        return;
    }
    ShowCalibration(std::make_unique<Calibration>(std::move(*calibration)));
    Report(tr("opened %1").arg(path));
}

// Returns false without a session. A calibration with no file yet goes to the Save As dialog. The
// pending entry is committed before SaveImage reads the image, and a successful save re-checks
// everything so the title loses its modified mark. ConfirmDiscard relies on the result: a failed
// save keeps the window open.
bool MainWindow::Save() {
    if (!m_session)
        return false;
    if (!m_session->Cal().HasFile())
        return SaveAsDialog();
    CommitPendingEntry();
    std::string error;
    if (!SaveImage(m_session->Cal(), error)) {
        ShowError(tr("Save"), QString::fromStdString(error));
        return false;
    }
    Report(tr("saved %1").arg(QString::fromStdString(m_session->Cal().ImagePath())));
    RefreshModified();
    return true;
}

// Takes the path directly without a dialog, so it can be called from a script. Success is reported
// with both the description path and the image path.
bool MainWindow::SaveAs(const QString& descriptionPath) {
    if (!m_session)
        return false;
    CommitPendingEntry();
    std::string error;
    if (!SaveCalibrationAs(m_session->Cal(), descriptionPath.toStdString(), error)) {
        ShowError(tr("Save As"), QString::fromStdString(error));
        return false;
    }
    Report(tr("saved %1 and %2")
               .arg(descriptionPath, QString::fromStdString(m_session->Cal().ImagePath())));
    RefreshModified();
    return true;
}

bool MainWindow::SaveAsDialog() {
    QString path = QFileDialog::getSaveFileName(this, tr("Save calibration as"), QString(),
                                                tr("Calibration descriptions (*.json)"));
    if (path.isEmpty())
        return false;
    // An empty path means the dialog was cancelled. A name without the suffix gets it appended, so
    // "cal" becomes "cal.json".
    if (!path.endsWith(QLatin1String(".json")))
        path += QLatin1String(".json");
    return SaveAs(path);
}

// Returns 0 without sending anything when there is no current tab or its control was not created.
// After the import, every map is re-checked, not only the current one.
int MainWindow::ImportLog(const QString& path) {
    MapTab* tab = CurrentTab();
    if (!tab || !tab->Created())
        return 0;
    CommitPendingEntry();
    const int result = tab->Control().Execute(ImportData(path.toStdU16String()));
    RefreshModified();
    return result;
}

void MainWindow::ImportLogDialog() {
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Import log into current map"), QString(), tr("Log files (*.log);;All files (*)"));
    if (!path.isEmpty())
        ImportLog(path);
}

// The pending entry is committed and the modified state refreshed first, so the question rests on
// the image as it is now. When not interactive, or when nothing is modified, it returns true and
// any changes are dropped unasked. Choosing Save returns Save's result, so a failed or cancelled
// save keeps everything. Cancel, or closing the box, matches neither save nor discard and returns
// false.
bool MainWindow::ConfirmDiscard() {
    CommitPendingEntry();
    RefreshModified();
    if (!m_options.interactive || !m_session || !m_session->IsModified())
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Unsaved changes"),
                    tr("The calibration has changes that are not saved."), QMessageBox::NoButton,
                    this);
    QPushButton* save = box.addButton(tr("&Save"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(tr("&Discard changes"), QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(save);
    box.exec();
    if (box.clickedButton() == save)
        return Save();
    return box.clickedButton() == discard;
}

// Ignoring the event keeps the window open with the session intact. On accept, the views are
// stored through CloseSession before the window goes.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!ConfirmDiscard()) {
        event->ignore();
        return;
    }
    CloseSession();
    event->accept();
}

} // namespace zrkhost
