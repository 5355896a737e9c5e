#pragma once

// Closes the message boxes a test's action opens, from inside each box's own event loop.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace korvane::testing {

// From its start until it is stopped or gone: runs `meanwhile` inside each message box that comes
// up (as a login step or a rebuild would run in the box's nested loop), then answers the box with
// No where it offers No, with OK otherwise.
class RefusingBoxCloser {
public:
    explicit RefusingBoxCloser(std::function<void()> meanwhile)
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, meanwhile = std::move(meanwhile)] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            meanwhile();
            box->done(box->standardButtons() & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok);
            ++m_closed;
        });
        m_timer.start();
    }

    void stop() { m_timer.stop(); }
    [[nodiscard]] int closed() const { return m_closed; }

private:
    QTimer m_timer;
    int m_closed = 0;
};

} // namespace korvane::testing
