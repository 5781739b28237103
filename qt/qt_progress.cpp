#include "qt/qt_progress.h"

#include "qt/qt_convert.h"

#include <QCoreApplication>

namespace platform {

QtProgress::QtProgress(QWidget* owner, std::u16string_view caption, std::u16string_view text)
    : m_dialog(new QProgressDialog(ToQString(text), QStringLiteral("Cancel"), 0, kRange, owner)) {
    m_dialog->setWindowTitle(ToQString(caption));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(kShowAfterMs);
    // Cancel, Escape and the close box all end in canceled().
    QObject::connect(m_dialog, &QProgressDialog::canceled, m_dialog,
                     [this] { m_cancelled = true; });
    // The first value starts the clock of the minimum duration.
    m_dialog->setValue(0);
}

QtProgress::~QtProgress() {
    delete m_dialog.data();
}

bool QtProgress::Step(uint64_t done, uint64_t total) {
    if (m_cancelled || !m_dialog)
        return false;
    m_dialog->setValue(PerMille(done, total));
    // Until the dialog shows, nothing window-modal guards the control: its input waits.
    const bool shown = m_dialog->isVisible();
    // An event may take the control's window, and this progress with it, away: then the work
    // is abandoned without a look at this object.
    const QPointer<QProgressDialog> alive = m_dialog;
    QCoreApplication::processEvents(shown ? QEventLoop::AllEvents
                                          : QEventLoop::ExcludeUserInputEvents);
    if (!alive)
        return false;
    return !m_cancelled;
}

int QtProgress::PerMille(uint64_t done, uint64_t total) {
    if (total == 0)
        return 0;
    if (done >= total)
        return kRange;
    // done < total: the 128-bit product is exact and the quotient below kRange.
    return int((unsigned __int128)done * kRange / total);
}

} // namespace platform
