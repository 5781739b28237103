// The mapping panel: the mapping mode of the current map (1 to 4), start and stop, a mapping
// hit now, and a hit at every engine step.
//
//   1  the control passes the nudge keys to the workbench, which answers them
//   2  a hit marks the cell under the operating point
//   3  a hit writes the measured value into that cell
//   4  a hit writes it, and the cell is reported when the operating point leaves it
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace zrkhost {

class EngineDriver;
class MapTab;

class MappingPanel : public QWidget {
    Q_OBJECT

public:
    MappingPanel(EngineDriver& driver, QWidget* parent = nullptr);

    // The map the panel acts on (null: none).
    void SetCurrent(MapTab* tab);

signals:
    // After a hit the panel sent: the image may have changed.
    void Hit();

private:
    void ShowState();

    EngineDriver& m_driver;
    MapTab* m_tab = nullptr;
    QComboBox* m_mode = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_hit = nullptr;
    QCheckBox* m_automatic = nullptr;
    QLabel* m_state = nullptr;
};

} // namespace zrkhost
