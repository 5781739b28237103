// The tab of one map: the control's window embedded in the workbench's widget tree, and the
// control's events and commands passed on as signals for the event log and the main window.
#pragma once

#include "map_control.h"

#include <QWidget>

#include <memory>

namespace zrkhost {

class MapTab : public QWidget, private MapControlObserver {
    Q_OBJECT

public:
    MapTab(const ControlSource& source, Calibration& calibration, HostMemory& memory,
           size_t mapIndex, QWidget* parent = nullptr);
    ~MapTab() override;

    MapControl& Control() { return *m_control; }
    bool Created() const { return m_control->Created() && m_widget; }
    QString MapName() const;
    // The control's own window (owned by the control).
    QWidget* ControlWidget() const { return m_widget; }
    // Gives the control the keyboard focus.
    void FocusControl();
    // The control painted into an image of `size`, as its window would paint it.
    QImage Render(QSize size);

signals:
    void EventRaised(zrkhost::MapTab* tab, const zrkhost::ControlEvent& event);
    void CommandSent(zrkhost::MapTab* tab, const QString& command, const QString& parameters,
                     int result);

private:
    void OnControlEvent(MapControl& control, const ControlEvent& event) override;
    void OnCommandSent(MapControl& control, const HostCommand& command, int16_t result) override;

    std::unique_ptr<MapControl> m_control;
    QWidget* m_widget = nullptr;
};

} // namespace zrkhost
