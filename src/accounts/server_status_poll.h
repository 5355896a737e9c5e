#pragma once

// The server status line under the top bar: the game server's player count, refreshed at a pace
// that follows the window's activity and slows down after failed queries.

#include "integration/core/server_query.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QThreadPool;
class QTimer;
class QWidget;

namespace korvane::accounts {

// The first query after the layout is built, and after every activation of the program.
inline constexpr int SERVER_POLL_INITIAL_DELAY_MS = 1500;
// Failed queries in a row at which the line reports the server unavailable.
inline constexpr int SERVER_POLL_FAIL_THRESHOLD = 2;
inline constexpr std::chrono::duration<double> SERVER_POLL_QUERY_TIMEOUT{1.0};

// The base interval while a window of the program is active: uniform between 20 and 30 seconds.
[[nodiscard]] double draw_active_poll_seconds();

// The next interval in milliseconds. `active_draw_seconds` is the base while the window is active
// (ignored otherwise, when the base is 60 s). The base grows with the failures in a row, but never
// beyond the larger of the base and 60 s.
[[nodiscard]] int server_poll_interval_ms(bool initial, bool window_active, int failed_attempts,
    double active_draw_seconds);

// Polls one server for as long as the window lives. Queries run on the thread pool, at most one at
// a time; their answers come back on the GUI thread. Once the window is shutting down nothing is
// started, scheduled or shown any more.
class ServerStatusPoll : public QObject {
    Q_OBJECT

public:
    // Whether a window of the program is active now.
    using ActivityQuery = std::function<bool()>;
    // A fresh active base interval in seconds, on every scheduling while the window is active.
    using IntervalDraw = std::function<double()>;

    // `window` owns the poll and tells through its shutdown state whether the program is closing;
    // `label` is the status line the poll alone writes to. Everything a query needs is given here,
    // so the poll can be scheduled as soon as it exists.
    ServerStatusPoll(QWidget* window, QLabel* label, QThreadPool& threadpool, QString server_host, int server_port,
        ActivityQuery is_window_active, IntervalDraw draw = &draw_active_poll_seconds);
    ~ServerStatusPoll() override;
    ServerStatusPoll(const ServerStatusPoll&) = delete;
    ServerStatusPoll& operator=(const ServerStatusPoll&) = delete;

    // (Re)starts the repeating poll timer with the next interval: 1500 ms when `initial`. The timer
    // restarts from zero in any case; `reset` stops it first.
    void schedule_next_server_poll(bool initial = false, bool reset = false);
    // The timer's slot: starts one query unless one is running or the window is shutting down.
    void update_server_status();
    // For the close: no further timeouts. A query already running still ends.
    void stop_poll_timer();

    [[nodiscard]] const QString& server_host() const { return m_serverHost; }
    [[nodiscard]] int server_port() const { return m_serverPort; }
    // host:port, the start of every text the line shows.
    [[nodiscard]] const QString& base_status_text() const { return m_baseStatusText; }
    [[nodiscard]] int failed_attempts() const { return m_failedAttempts; }
    [[nodiscard]] bool is_query_in_flight() const { return m_serverQueryInflight; }
    // Null until the first scheduling.
    [[nodiscard]] const QTimer* poll_timer() const { return m_pollTimer; }

private:
    void on_server_status(const std::optional<integration::ServerQueryResult>& res);
    [[nodiscard]] bool window_is_shutting_down() const;

    QPointer<QWidget> m_window;
    QPointer<QLabel> m_serverStatusLabel;
    QThreadPool& m_threadpool;
    QString m_serverHost;
    int m_serverPort;
    QString m_baseStatusText;
    ActivityQuery m_isWindowActive;
    IntervalDraw m_draw;
    QTimer* m_pollTimer = nullptr;
    int m_failedAttempts = 0;
    bool m_serverQueryInflight = false;
};

} // namespace korvane::accounts
