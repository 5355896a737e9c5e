/*
 * Runs one query in run() and emits its answer through a signals object, whose deleter picks the
 * way to destroy it by the thread it is called on.
 */
#include "integration/server_query_worker.h"

#include <QThread>

namespace korvane::integration {

void ServerQueryWorker::DeleteInOwnThread::operator()(ServerQuerySignals* signals) const
{
    // In the object's own thread it can be deleted at once, which needs no event loop.
    if (signals->thread() == QThread::currentThread())
        delete signals;
    else
        signals->deleteLater();
}

ServerQueryWorker::ServerQueryWorker(QString host, int port, std::chrono::duration<double> timeout)
    : m_host(std::move(host)), m_port(port), m_timeout(timeout), m_signals(new ServerQuerySignals)
{
}

ServerQueryWorker::~ServerQueryWorker() = default;

void ServerQueryWorker::run()
{
    // The view passed below points into this array, so it has to live until the query returns.
    const QByteArray host = m_host.toUtf8();
    Q_EMIT m_signals->result(query_samp_players(std::string_view(host.constData(), static_cast<std::size_t>(host.size())),
        m_port, m_timeout));
}

} // namespace korvane::integration
