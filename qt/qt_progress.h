// QtProgress: the progress of a long operation (a log import) as a QProgressDialog, window-modal
// to the control's widget, for ControlSite::BeginProgress, StepProgress and EndProgress.
//
//   QtProgress progress(&window, u"Import Log File", path); // nothing shows yet
//   while (more)
//       if (!progress.Step(done, total)) // paints, lets Cancel be pressed
//           break;                       // the user cancelled: abandon the work
//   // the destructor closes and deletes the dialog
//
// The dialog has the caption as its title, the text as its label, a bar of 0..1000 (per mille
// of the work) and a Cancel button. It shows once the work has lasted half a second, or earlier
// when the work done so far predicts that much (QProgressDialog's minimum duration); it never
// closes or resets itself, so a cancelled operation keeps it until it ends.
//
// Input. Each Step runs the event loop once. Before the dialog shows, user input stays queued
// for after the operation (so a short import never lets a key reach the control in the middle);
// once it shows, window modality keeps input away from the control's window and its top level.
#pragma once

#include <QPointer>
#include <QProgressDialog>

#include <cstdint>
#include <string_view>

namespace platform {

class QtProgress {
public:
    static constexpr int kRange = 1000; // the bar counts per mille of the work
    static constexpr int kShowAfterMs = 500;

    QtProgress(QWidget* owner, std::u16string_view caption, std::u16string_view text);
    ~QtProgress();

    QtProgress(const QtProgress&) = delete;
    QtProgress& operator=(const QtProgress&) = delete;

    // Moves the bar to done of total and runs the event loop once; false once the user has
    // cancelled (Cancel, Escape or the close box), and from then on, and false when the dialog
    // has gone with its owner.
    bool Step(uint64_t done, uint64_t total);
    bool Cancelled() const { return m_cancelled; }

    // The dialog (null once its owner has gone), for tests.
    QProgressDialog* Dialog() const { return m_dialog.data(); }

    // done of total in per mille, 0..kRange: 0 when total is 0, kRange when done ≥ total, and
    // no overflow for any 64-bit counts.
    static int PerMille(uint64_t done, uint64_t total);

private:
    QPointer<QProgressDialog> m_dialog;
    bool m_cancelled = false;
};

} // namespace platform
