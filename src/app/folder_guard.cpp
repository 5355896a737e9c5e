#include "app/folder_guard.h"

#include "accounts/settings_file.h"
#include "integration/platform/lock_file_holder.h"
#include "integration/platform/window_services.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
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
// Under the claim no run that the claim reaches can be half-way: one knock finds a run elsewhere.
constexpr std::chrono::milliseconds ONE_KNOCK{0};
constexpr int KNOCK_MS = 200;
constexpr int RETRY_PAUSE_MS = 50;
constexpr int SEND_MS = 1000;

// QLockFile opens a lock it finds to read whose it is: a FIFO would hold that open for good, and
// a link would take it elsewhere. Only a regular file, or nothing, is left to it.
bool lock_path_usable(const QString& path)
{
    return !QFileInfo(path).isSymLink() && !accounts::is_irregular_file(path);
}

} // namespace

FolderGuard::FolderGuard(const QString& folder, UnansweredKnock after_unanswered, QObject* parent)
    : QObject(parent), m_folder(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath())),
      m_claimName(claim_name_for(folder)), m_knockAddress(knock_address_for(folder)),
      m_lockPath(lock_file_in(folder)), m_lock(m_lockPath), m_afterUnanswered(std::move(after_unanswered))
{
    // Only a live holder keeps the lock: age alone never makes it stale, however long a run lasts.
    m_lock.setStaleLockTime(0);
    m_standing = claim_folder();
    if (m_standing == GuardStanding::already_running)
        m_claim.reset();
    else
        answer_later_starts();
}

FolderGuard::~FolderGuard()
{
    // The claim goes last: a start that gets it must find neither this server nor this lock.
    if (m_server != nullptr)
        m_server->close();
    m_lock.unlock();
    m_claim.reset();
}

QString FolderGuard::claim_name_for(const QString& folder)
{
    const QFileInfo info(folder);
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = info.absoluteFilePath();
    // Case-folded: Windows reaches one folder under several spellings.
    const QByteArray digest = QCryptographicHash::hash(path.toCaseFolded().toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("korvane-") + QString::fromLatin1(digest.toHex().left(32));
}

QString FolderGuard::lock_file_in(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("korvane.lock"));
}

QString FolderGuard::knock_address_for(const QString& folder)
{
#ifdef Q_OS_WIN
    return claim_name_for(folder);
#else
    // A file rather than an abstract name: abstract names belong to no user (another one could take
    // this one first) and to one network namespace only.
    return QDir(folder).filePath(QStringLiteral("korvane.sock"));
#endif
}

GuardStanding FolderGuard::claim_folder()
{
    // The claim is atomic, unlike clearing and retaking a lock file: of two starts at once, one
    // gets it and the other waits for that one's server.
    const std::string name = m_claimName.toStdString();
    const std::string folder = m_folder.toStdString();
    const QDeadlineTimer deadline(REACH);
    for (;;) {
        platform::SessionClaim claim = platform::SessionClaim::take(name, folder);
        if (!claim.taken()) {
            // Held, or no claim could be made: then the lock file decides alone, as it can.
            const bool held = claim.held();
            m_claim.emplace(std::move(claim));
            return take_lock(held ? ONE_KNOCK : REACH);
        }
        if (knock_once(KNOCK_MS))
            return GuardStanding::already_running;
        // A live holder that never answers still holds the folder.
        if (deadline.hasExpired())
            return GuardStanding::already_running;
        QThread::msleep(RETRY_PAUSE_MS);
    }
}

GuardStanding FolderGuard::take_lock(std::chrono::milliseconds patience)
{
    const bool usable = lock_path_usable(m_lockPath);
    // Qt clears a lock whose process on this machine has gone, a killed one included.
    if (usable && m_lock.tryLock(0))
        return GuardStanding::first;
    const bool heldByAnother = usable && m_lock.error() == QLockFile::LockFailedError;
    // A run the claim does not reach (another session's) may hold the folder.
    if (reach_running_program(patience))
        return GuardStanding::already_running;
    // No one answers: the file was cut short, written under another machine name, or its holder
    // cannot answer. Clearing it fails while a live process still holds it open.
    if (heldByAnother && m_lock.removeStaleLockFile() && m_lock.tryLock(0))
        return GuardStanding::first;
    // A live holder keeps the folder whether it answers or not (a run in a sandbox the claim does not
    // reach, one of an earlier version); only a leftover that no one holds is run beside.
    if (heldByAnother && platform::lock_file_held(m_lockPath.toStdString()))
        return GuardStanding::already_running;
    return GuardStanding::unguarded;
}

bool FolderGuard::knock_once(int wait_ms)
{
    auto* socket = new QLocalSocket(this);
    socket->connectToServer(m_knockAddress);
    if (socket->waitForConnected(wait_ms)) {
        m_toRunning = socket;
        return true;
    }
    delete socket;
    if (m_afterUnanswered)
        m_afterUnanswered();
    return false;
}

bool FolderGuard::reach_running_program(std::chrono::milliseconds patience)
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

void FolderGuard::answer_later_starts()
{
    // Under the claim or the lock no other run can be listening: a socket left there is a killed
    // run's. Without either, one may be, and it stays.
    const bool holdsFolder = (m_claim && m_claim->held()) || m_standing == GuardStanding::first;
    const QFileInfo leftover(m_knockAddress);
    if (holdsFolder && (leftover.isSymLink() || (leftover.exists() && !leftover.isFile() && !leftover.isDir())))
        QLocalServer::removeServer(m_knockAddress);
    m_server = new QLocalServer(this);
    // Only this user may connect: the socket file's own access, or the pipe's on Windows.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_knockAddress)) {
        // The claim still holds; a later start that gets no answer waits, then calls this one mute.
        delete m_server;
        m_server = nullptr;
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, &FolderGuard::on_knock);
}

void FolderGuard::on_knock()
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

void FolderGuard::on_window_asked(std::function<void()> bring_forward)
{
    m_bringForward = std::move(bring_forward);
    if (m_windowAsked && m_bringForward) {
        m_windowAsked = false;
        m_bringForward();
    }
}

void FolderGuard::ask_for_window()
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
