/*
 * Drives mapping on the current map tab: a combo box picks the mode, buttons start, stop or hit,
 * and a check box switches automatic hits in the engine driver. SetCurrent accepts only a tab
 * whose control was created. Each action ends in ShowState, which reads the mode back from the
 * control so the buttons, combo box and label agree with it.
 */
#include "mapping_panel.h"

#include "engine_driver.h"
#include "map_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zrkhost {

MappingPanel::MappingPanel(EngineDriver& driver, QWidget* parent)
    : QWidget(parent), m_driver(driver) {
    setObjectName(QStringLiteral("mappingPanel"));
    auto* layout = new QVBoxLayout(this);
    m_mode = new QComboBox(this);
    m_mode->addItem(tr("1: keys to the workbench"));
    m_mode->addItem(tr("2: hits mark cells"));
    m_mode->addItem(tr("3: hits write cells"));
    m_mode->addItem(tr("4: hits write, reported on leaving"));
    // Index 2 makes mode 3, hits writing cells, the starting choice.
    m_mode->setCurrentIndex(2);
    m_start = new QPushButton(tr("Start mapping"), this);
    m_stop = new QPushButton(tr("Stop mapping"), this);
    m_hit = new QPushButton(tr("Mapping hit"), this);
    m_automatic = new QCheckBox(tr("Hit at every engine step"), this);
    m_state = new QLabel(this);
    m_state->setWordWrap(true);
    for (QWidget* widget : {static_cast<QWidget*>(m_mode), static_cast<QWidget*>(m_start),
                            static_cast<QWidget*>(m_stop), static_cast<QWidget*>(m_hit),
                            static_cast<QWidget*>(m_automatic), static_cast<QWidget*>(m_state)})
        layout->addWidget(widget);
    layout->addStretch();

    connect(m_start, &QPushButton::clicked, this, [this] {
        if (!m_tab)
            return;
        // A running mode is stopped before the chosen one starts; combo index 0 to 3 becomes mode
        // 1 to 4.
        if (m_tab->Control().MappingMode() != 0)
            m_tab->Control().StopMapping();
        m_tab->Control().StartMapping(m_mode->currentIndex() + 1);
        // Focus moves to the control so the keys typed next reach it, such as the nudge keys in
        // mode 1.
        m_tab->FocusControl();
        ShowState();
    });
    connect(m_stop, &QPushButton::clicked, this, [this] {
        if (m_tab && m_tab->Control().MappingMode() != 0)
            m_tab->Control().StopMapping();
        ShowState();
    });
    connect(m_hit, &QPushButton::clicked, this, [this] {
        if (!m_tab)
            return;
        m_tab->Control().Hit();
        // Emitted after the hit, so listeners can re-read an image the hit may have written.
        emit Hit();
    });
    connect(m_automatic, &QCheckBox::toggled, this,
            [this](bool on) { m_driver.SetAutomaticHits(on); });
    ShowState();
}

void MappingPanel::SetCurrent(MapTab* tab) {
    // A tab without a working control counts as no map, which disables every button.
    m_tab = tab && tab->Created() ? tab : nullptr;
    ShowState();
}

void MappingPanel::ShowState() {
    const int mode = m_tab ? m_tab->Control().MappingMode() : 0;
    m_start->setEnabled(m_tab != nullptr);
    m_stop->setEnabled(mode != 0);
    // The combo box follows the mode that is actually running: mode 4 selects index 3.
    if (mode != 0)
        m_mode->setCurrentIndex(mode - 1);
    // Hits stay disabled with no mapping running and in mode 1.
    m_hit->setEnabled(mode >= 2);
    if (!m_tab)
        m_state->setText(tr("No map"));
    else if (mode == 0)
        m_state->setText(tr("%1: not mapping").arg(m_tab->MapName()));
    else
        m_state->setText(tr("%1: mapping in mode %2").arg(m_tab->MapName()).arg(mode));
}

} // namespace zrkhost
