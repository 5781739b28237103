/*
 * Builds one map's control, embeds the control's window in the tab's layout and passes the
 * control's observer callbacks on as Qt signals. The constructor creates the control with the tab
 * as its observer. If creation fails, the tab shows the control's error text instead of a window.
 * The destructor resets the control first, so the control's window is gone before Qt deletes the
 * tab's children.
 */
#include "map_tab.h"

#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

namespace zrkhost {

MapTab::MapTab(const ControlSource& source, Calibration& calibration, HostMemory& memory,
               size_t mapIndex, QWidget* parent)
    : QWidget(parent),
      m_control(std::make_unique<MapControl>(source, calibration, memory, mapIndex,
                                             static_cast<MapControlObserver*>(this))) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A control that failed to build leaves only the label; m_widget stays null and Created()
    // reports false.
    if (!m_control->Created()) {
        layout->addWidget(new QLabel(QString::fromStdString(m_control->Error()), this));
        return;
    }
    void* widget = nullptr;
    // The window starts at 800 × 500 as a child of the tab; once it is in the layout, its size
    // follows the tab.
    m_control->Window().CreateControlWindow(this, 0, 0, 800, 500);
    m_control->Window().GetControlWidget(&widget);
    m_widget = static_cast<QWidget*>(widget);
    // GetControlWidget may leave the pointer null, which keeps the tab empty and makes Created()
    // false.
    if (m_widget)
        layout->addWidget(m_widget);
}

MapTab::~MapTab() {
    // The control's window goes with the control, before this widget's children.
    m_control.reset();
}

QString MapTab::MapName() const {
    return QString::fromStdString(m_control->Map().name);
}

void MapTab::FocusControl() {
    if (m_control->Created())
        m_control->Display().SetFocusState(1);
}

QImage MapTab::Render(QSize size) {
    // 0xFFRRGGBB words, as RenderToImage writes them, are QImage's RGB32.
    QImage image(size, QImage::Format_RGB32);
    // An empty QImage stands for "no picture": it is returned when there is no control or when
    // RenderToImage fails.
    if (!m_control->Created() || platform::Failed(m_control->Window().RenderToImage(
                                     reinterpret_cast<uint32_t*>(image.bits()), size.width(),
                                     size.height(), int32_t(image.bytesPerLine()))))
        return {};
    return image;
}

void MapTab::OnControlEvent(MapControl&, const ControlEvent& event) {
    emit EventRaised(this, event);
}

void MapTab::OnCommandSent(MapControl&, const HostCommand& command, int16_t result) {
    emit CommandSent(this, QString::fromStdU16String(command.command),
                     QString::fromStdU16String(command.parameters), result);
}

} // namespace zrkhost
