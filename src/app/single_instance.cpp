#include "app/single_instance.h"

#include "integration/platform/window_services.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace korvane::app {

namespace {

constexpr char WINDOW_REQUEST = 'w';
// The first program listens right after it takes the lock; a later start that finds the lock
// looks for it this long before it calls the lock a leftover.
constexpr int REACH_MS = 1500;
constexpr int RETRY_PAUSE_MS = 50;
constexpr int SEND_MS = 1000;

// One name per configuration folder, so runs on other folders (other users, tests) never meet.
QString server_name_for(const QString& config_dir)
{
    const QFileInfo folder(config_dir);
    QString path = folder.canonicalFilePath();
    if (path.isEmpty())
        path = folder.absoluteFilePath();
    // Case-folded: Windows reaches one folder under several spellings.
    const QByteArray digest = QCryptographicHash::hash(path.toCaseFolded().toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("korvane-") + QString::fromLatin1(digest.toHex().left(32));
}

} // namespace

SingleInstance::SingleInstance(const QString& config_dir, QObject* parent)
    : QObject(parent), m_serverName(server_name_for(config_dir)), m_lock(lock_file_in(config_dir))
{
    // Only a live holder keeps the lock: age alone never makes it stale, however long a run lasts.
    m_lock.setStaleLockTime(0);
    m_standing = take_lock();
    if (m_standing == Standing::first)
        answer_later_starts();
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lock_file_in(const QString& config_dir)
{
    return QDir(config_dir).filePath(QStringLiteral("korvane.lock"));
}

SingleInstance::Standing SingleInstance::take_lock()
{
    // Qt clears a lock whose process on this machine has gone, a killed one included.
    if (m_lock.tryLock(0))
        return Standing::first;
    if (m_lock.error() != QLockFile::LockFailedError)
        return Standing::unguarded;
    if (reach_running_program())
        return Standing::already_running;
    // No one answers: the file was cut short, written under another machine name, or its holder
    // cannot answer. Clearing it fails while a live process still holds it open.
    if (m_lock.removeStaleLockFile() && m_lock.tryLock(0))
        return Standing::first;
    return Standing::unguarded;
}

bool SingleInstance::reach_running_program()
{
    auto* socket = new QLocalSocket(this);
    // Linux's abstract names vanish with their process; elsewhere the option is ignored.
    socket->setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    const QDeadlineTimer deadline(REACH_MS);
    do {
        socket->connectToServer(m_serverName);
        if (socket->waitForConnected(static_cast<int>(deadline.remainingTime()))) {
            m_toRunning = socket;
            return true;
        }
        socket->abort();
        QThread::msleep(RETRY_PAUSE_MS);
    } while (!deadline.hasExpired());
    delete socket;
    return false;
}

void SingleInstance::answer_later_starts()
{
    m_server = new QLocalServer(this);
    // An abstract name on Linux (nothing left behind by a killed run); on Windows, a pipe only
    // this user can open.
    m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (!m_server->listen(m_serverName)) {
        // The lock still holds; a later start that gets no answer runs beside this one.
        delete m_server;
        m_server = nullptr;
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::on_knock);
}

void SingleInstance::on_knock()
{
    while (QLocalSocket* knock = m_server->nextPendingConnection()) {
        connect(knock, &QLocalSocket::disconnected, knock, &QObject::deleteLater);
        connect(knock, &QLocalSocket::readyRead, this, [this, knock] {
            if (!knock->readAll().contains(WINDOW_REQUEST))
                return;
            // A knock while the window is still being made is answered once it exists.
            if (m_bringForward)
                m_bringForward();
            else
                m_windowAsked = true;
        });
    }
}

void SingleInstance::on_window_asked(std::function<void()> bring_forward)
{
    m_bringForward = std::move(bring_forward);
    if (m_windowAsked && m_bringForward) {
        m_windowAsked = false;
        m_bringForward();
    }
}

void SingleInstance::ask_for_window()
{
    if (m_toRunning == nullptr)
        return;
    // Windows lets only the program the user works with put a window in front: this start, not
    // the running one, which would only flash its taskbar button.
    static_cast<void>(platform::allow_foreground_handover());
    m_toRunning->write(&WINDOW_REQUEST, 1);
    m_toRunning->waitForBytesWritten(SEND_MS);
    m_toRunning->disconnectFromServer();
    if (m_toRunning->state() != QLocalSocket::UnconnectedState)
        m_toRunning->waitForDisconnected(SEND_MS);
}

} // namespace korvane::app
