#pragma once

#include "integration/core/server_query.h"

#include <QObject>
#include <QRunnable>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace korvane::integration {

// Carries a query's answer from the pool thread to the object that asked for it.
class ServerQuerySignals : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    // Once per run of the worker that owns this object: the counts, or nullopt after any failure.
    void result(const std::optional<korvane::integration::ServerQueryResult>& result);
};

// One server query for the thread pool. Construct it on the GUI thread, connect the `result`
// signal of signals() to a GUI-thread object (the connection is then queued), and start it on the
// pool, which deletes it after run().
class ServerQueryWorker : public QRunnable {
public:
    ServerQueryWorker(QString host, int port, std::chrono::duration<double> timeout = DEFAULT_QUERY_TIMEOUT);
    ~ServerQueryWorker() override;
    ServerQueryWorker(const ServerQueryWorker&) = delete;
    ServerQueryWorker& operator=(const ServerQueryWorker&) = delete;

    void run() override;

    [[nodiscard]] ServerQuerySignals* signals() const { return m_signals.get(); }
    [[nodiscard]] const QString& host() const { return m_host; }
    [[nodiscard]] int port() const { return m_port; }
    [[nodiscard]] std::chrono::duration<double> timeout() const { return m_timeout; }

private:
    // The signals object belongs to the thread that made the worker, while the pool deletes the
    // worker on its own thread: the object is then handed back to its thread to be deleted there,
    // after the answer queued before it.
    struct DeleteInOwnThread {
        void operator()(ServerQuerySignals* signals) const;
    };

    QString m_host;
    int m_port;
    std::chrono::duration<double> m_timeout;
    std::unique_ptr<ServerQuerySignals, DeleteInOwnThread> m_signals;
};

} // namespace korvane::integration
