/*
 * Runs a cycle that renews itself: the timer starts a query on the thread pool, the answer updates
 * the label and the failure count, and then the next timeout is scheduled. The constructor starts
 * nothing, so schedule_next_server_poll must be called once to set the cycle going. The in-flight
 * flag keeps queries from overlapping, and the failure count carries over from one round to the
 * next to stretch the interval. Scheduling, querying and showing each test for shutdown, so the
 * cycle ends by not being renewed.
 */
#include "accounts/server_status_poll.h"

#include "integration/server_query_worker.h"
#include "integration/shutdown_state.h"

#include <QLabel>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace korvane::accounts {

namespace {

constexpr double INACTIVE_BASE_SECONDS = 60.0;
constexpr double SLOWEST_BASE_SECONDS = 60.0;
constexpr double ACTIVE_LOWEST_SECONDS = 20.0;
constexpr double ACTIVE_SPREAD_SECONDS = 10.0;

const QString ANSWERED_STYLE = QStringLiteral("color: lightgreen;");
const QString UNAVAILABLE_STYLE = QStringLiteral("color: #ff6b6b;");

} // namespace

double draw_active_poll_seconds()
{
    // bounded() leaves out its upper end, so the result can be 20 but stays below 30.
    return ACTIVE_LOWEST_SECONDS + QRandomGenerator::global()->bounded(ACTIVE_SPREAD_SECONDS);
}

int server_poll_interval_ms(bool initial, bool window_active, int failed_attempts, double active_draw_seconds)
{
    if (initial)
        return SERVER_POLL_INITIAL_DELAY_MS;
    const double base = window_active ? active_draw_seconds : INACTIVE_BASE_SECONDS;
    // With a draw of 25 s, one failure gives 50 s and two give 75 s, which the next line cuts to
    // 60 s. An inactive window starts at 60 s, so failures do not slow it further. A negative
    // count is treated as zero.
    const double slowed = base * (static_cast<double>(std::max(failed_attempts, 0)) + 1.0);
    const double seconds = std::min(slowed, std::max(base, SLOWEST_BASE_SECONDS));
    return static_cast<int>(std::trunc(seconds * 1000.0));
}

// The base text is built from the members because server_host has been moved from by then. This
// relies on the host and port being declared before it in the class.
ServerStatusPoll::ServerStatusPoll(QWidget* window, QLabel* label, QThreadPool& threadpool, QString server_host,
    int server_port, ActivityQuery is_window_active, IntervalDraw draw)
    : QObject(window),
      m_window(window),
      m_serverStatusLabel(label),
      m_threadpool(threadpool),
      m_serverHost(std::move(server_host)),
      m_serverPort(server_port),
      m_baseStatusText(m_serverHost + QLatin1Char(':') + QString::number(m_serverPort)),
      m_isWindowActive(std::move(is_window_active)),
      m_draw(std::move(draw))
{
}

ServerStatusPoll::~ServerStatusPoll() = default;

bool ServerStatusPoll::window_is_shutting_down() const
{
    return integration::is_shutting_down(m_window.data());
}

void ServerStatusPoll::schedule_next_server_poll(bool initial, bool reset)
{
    if (window_is_shutting_down())
        return;
    const bool active = m_isWindowActive();
    // The draw is only made, and made afresh, while the window is active.
    const double draw = active ? m_draw() : 0.0;
    const int interval_ms = server_poll_interval_ms(initial, active, m_failedAttempts, draw);
    if (reset && m_pollTimer)
        m_pollTimer->stop();
    // One timer is created and then reused, so the timeout is connected once only. It repeats, but
    // start() gives it a new interval after each answer.
    if (!m_pollTimer) {
        m_pollTimer = new QTimer(this);
        connect(m_pollTimer, &QTimer::timeout, this, &ServerStatusPoll::update_server_status);
    }
    m_pollTimer->start(interval_ms);
}

void ServerStatusPoll::update_server_status()
{
    if (window_is_shutting_down())
        return;
    // The running query's answer reschedules.
    if (m_serverQueryInflight)
        return;
    // Set before the worker starts and cleared only in on_server_status, so polling goes on only
    // if each query delivers a result, failed ones included.
    m_serverQueryInflight = true;
    auto* worker = new integration::ServerQueryWorker(m_serverHost, m_serverPort, SERVER_POLL_QUERY_TIMEOUT);
    // Connected before the start, since a worker that finished at once could otherwise emit its
    // result with nobody listening.
    connect(worker->signals(), &integration::ServerQuerySignals::result, this, &ServerStatusPoll::on_server_status);
    m_threadpool.start(worker);
}

void ServerStatusPoll::stop_poll_timer()
{
    if (m_pollTimer)
        m_pollTimer->stop();
}

void ServerStatusPoll::on_server_status(const std::optional<integration::ServerQueryResult>& res)
{
    // A label already gone during teardown only loses its update.
    QLabel* const label = m_serverStatusLabel.data();
    if (!window_is_shutting_down()) {
        if (res) {
            m_failedAttempts = 0;
            if (label) {
                label->setStyleSheet(ANSWERED_STYLE);
                label->setText(QStringLiteral("%1 – %2/%3 jucători activi")
                                   .arg(m_baseStatusText)
                                   .arg(res->players)
                                   .arg(res->maxplayers));
            }
        } else if (++m_failedAttempts >= SERVER_POLL_FAIL_THRESHOLD && label) {
            // Reached from the second failure in a row on; a single one leaves the earlier text
            // standing. The condition raises the count before it tests the label, so failures are
            // counted without a label too.
            label->setStyleSheet(UNAVAILABLE_STYLE);
            label->setText(m_baseStatusText + QStringLiteral(" – indisponibil"));
        }
    }
    // Cleared during shutdown as well. Scheduling comes last so that the interval is worked out
    // from the updated failure count.
    m_serverQueryInflight = false;
    schedule_next_server_poll(false, true);
}

} // namespace korvane::accounts
