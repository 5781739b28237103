// ModalScript: acts on the modal windows (dialogs, message boxes) and popup menus that a call
// opens, from a timer that runs inside their event loops. Every 10 ms the top popup, else the
// top modal widget, is offered to the next step; a step returns true once it has acted and the
// script moves on. After `limit` whatever is still open is closed, so a modal test never hangs;
// TimedOut() reports it.
//
//   ModalScript script({[](QWidget* top) { return ClickButton(top, "&Yes"); }});
//   int32_t answer = site.MessageBox(u"Delete?", u"Axis", MessageBoxStyle::YesNo);
//   EXPECT_FALSE(script.TimedOut());
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>

#include <chrono>
#include <functional>
#include <vector>

namespace platform::test {

class ModalScript {
public:
    using Step = std::function<bool(QWidget* top)>;

    explicit ModalScript(std::vector<Step> steps,
                         std::chrono::milliseconds limit = std::chrono::seconds(10))
        : m_steps(std::move(steps)), m_limit(limit) {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.start(10);
    }

    bool TimedOut() const { return m_timedOut; }
    size_t StepsDone() const { return m_next; }

    static QWidget* Top() {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        return QApplication::activeModalWidget();
    }

private:
    void Tick() {
        if (m_clock.elapsed() > m_limit.count()) {
            CloseEverything();
            return;
        }
        if (m_stepRunning || m_next >= m_steps.size() || !Top())
            return;
        // The step runs from the event loop, not from this tick: a step that opens another
        // modal window blocks in its loop, and the ticks must go on meanwhile.
        m_stepRunning = true;
        QMetaObject::invokeMethod(
            &m_timer,
            [this] {
                m_stepRunning = false;
                QWidget* top = Top();
                if (!top || m_next >= m_steps.size())
                    return;
                // Counted as done while it runs: if it opens a modal window, the next step
                // acts on that one.
                const size_t step = m_next++;
                if (!m_steps[step](top) && m_next == step + 1)
                    m_next = step;
            },
            Qt::QueuedConnection);
    }

    void CloseEverything() {
        m_timedOut = true;
        for (int i = 0; i < 20 && Top(); ++i) {
            QWidget* top = Top();
            if (auto* dialog = qobject_cast<QDialog*>(top))
                dialog->done(QDialog::Rejected);
            else
                top->close();
            top->hide();
        }
    }

    std::vector<Step> m_steps;
    std::chrono::milliseconds m_limit;
    size_t m_next = 0;
    bool m_timedOut = false;
    bool m_stepRunning = false;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

// The first button under `top` whose text is `text` ('&' included), or null.
inline QAbstractButton* FindButton(QWidget* top, const QString& text) {
    for (auto* button : top->findChildren<QAbstractButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Clicks that button; false when there is none.
inline bool ClickButton(QWidget* top, const QString& text) {
    QAbstractButton* button = FindButton(top, text);
    if (!button)
        return false;
    button->click();
    return true;
}

} // namespace platform::test
