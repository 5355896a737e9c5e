#include "app/single_instance.h"

#include "accounts/settings_file.h"
#include "integration/platform/window_services.h"
#include "integration/platform/windows_error.h"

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
// The first program listens right after its claim and its lock; a later start that finds the claim taken
// looks for it this long before it calls its holder mute. Without a claim, the lock file's holder
// is looked for as long.
constexpr std::chrono::milliseconds REACH{1500};
// Under the claim no run of the session can be half-way: one knock finds a run elsewhere.
constexpr std::chrono::milliseconds ONE_KNOCK{0};
constexpr int KNOCK_MS = 200;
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

// QLockFile opens a lock it finds to read whose it is: a FIFO would hold that open for good, and
// a link would take it elsewhere. Only a regular file, or nothing, is left to it.
bool lock_path_usable(const QString& path)
{
    return !QFileInfo(path).isSymLink() && !accounts::is_irregular_file(path);
}

} // namespace

SingleInstance::SingleInstance(const QString& config_dir, QObject* parent)
    : QObject(parent), m_serverName(server_name_for(config_dir)), m_lockPath(lock_file_in(config_dir)),
      m_lock(m_lockPath)
{
    // Only a live holder keeps the lock: age alone never makes it stale, however long a run lasts.
    m_lock.setStaleLockTime(0);
    m_standing = claim_folder();
    if (m_standing == Standing::already_running)
        m_claim.reset();
    else
        answer_later_starts();
}

SingleInstance::~SingleInstance()
{
    // The claim goes last: a start that gets it must find neither this server nor this lock.
    if (m_server != nullptr)
        m_server->close();
    m_lock.unlock();
    m_claim.reset();
}

QString SingleInstance::lock_file_in(const QString& config_dir)
{
    return QDir(config_dir).filePath(QStringLiteral("korvane.lock"));
}

SingleInstance::Standing SingleInstance::claim_folder()
{
    // The claim is atomic, unlike clearing and retaking a lock file: of two starts at once, one
    // gets it and the other waits for that one's server.
    const std::string name = m_serverName.toStdString();
    const QDeadlineTimer deadline(REACH);
    for (;;) {
        platform::SessionClaim claim = platform::SessionClaim::take(name);
        if (claim.error() != platform::windows_error(platform::WindowsError::AlreadyExists)) {
            // Held, or the system makes no claims: then the lock file decides alone, as it can.
            const bool held = claim.held();
            m_claim.emplace(std::move(claim));
            return take_lock(held ? ONE_KNOCK : REACH);
        }
        if (knock_once(KNOCK_MS))
            return Standing::already_running;
        // A live holder that never answers still holds the folder.
        if (deadline.hasExpired())
            return Standing::already_running;
        QThread::msleep(RETRY_PAUSE_MS);
    }
}

SingleInstance::Standing SingleInstance::take_lock(std::chrono::milliseconds patience)
{
    const bool usable = lock_path_usable(m_lockPath);
    // Qt clears a lock whose process on this machine has gone, a killed one included.
    if (usable && m_lock.tryLock(0))
        return Standing::first;
    const bool heldByAnother = usable && m_lock.error() == QLockFile::LockFailedError;
    // A run the claim does not reach (another session's) may hold the folder.
    if (reach_running_program(patience))
        return Standing::already_running;
    // No one answers: the file was cut short, written under another machine name, or its holder
    // cannot answer. Clearing it fails while a live process still holds it open.
    if (heldByAnother && m_lock.removeStaleLockFile() && m_lock.tryLock(0))
        return Standing::first;
    return Standing::unguarded;
}

bool SingleInstance::knock_once(int wait_ms)
{
    auto* socket = new QLocalSocket(this);
    // Linux's abstract names vanish with their process; elsewhere the option is ignored.
    socket->setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket->connectToServer(m_serverName);
    if (socket->waitForConnected(wait_ms)) {
        m_toRunning = socket;
        return true;
    }
    delete socket;
    return false;
}

bool SingleInstance::reach_running_program(std::chrono::milliseconds patience)
{
    const QDeadlineTimer deadline(patience);
    for (;;) {
        if (knock_once(KNOCK_MS))
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(RETRY_PAUSE_MS);
    }
}

void SingleInstance::answer_later_starts()
{
    m_server = new QLocalServer(this);
    // An abstract name on Linux (nothing left behind by a killed run); on Windows, a pipe only
    // this user can open.
    m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (!m_server->listen(m_serverName)) {
        // The claim still holds; a later start that gets no answer waits, then calls this one mute.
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
