#include "sandbox.h"

#include "integration/core/process_values.h"
#include "integration/platform/standin/credentials_control.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>

#include <fcntl.h>
#include <sched.h>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace korvane::testing {

namespace {

// A short write counts as a failure, just like a failed open. The result of mkpath is not looked
// at, because a folder that could not be made shows up as a failed open.
void write_file(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A missing or unreadable file gives the same empty result as an empty one, so callers cannot tell
// these apart.
QByteArray read_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ERROR_ACCESS_DENIED
constexpr std::uint32_t ACCESS_DENIED = 5;

// Both capability numbers are below 32 (1 and 2), so the mask is 2 | 4 = 6 and fits the first data
// word, data[0].
constexpr unsigned PERMISSION_OVERRIDES = (1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH);

// Sets or clears, for this thread, the capabilities that let root ignore file permissions. True
// when they were in effect before.
bool set_permission_overrides(bool enabled)
{
    // Process id 0 means the calling thread. Version 3 of the interface spreads the capabilities
    // over two 32-bit words, hence the array below.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    // True when at least one of the two was in effect, so callers know whether there is anything
    // to give back.
    const bool wasEnabled = (data[0].effective & PERMISSION_OVERRIDES) != 0;
    // The effective set may not go beyond the permitted one, so raising is masked with it.
    // Clearing leaves the permitted set alone, which is what lets a later call raise the same bits
    // again.
    if (enabled)
        data[0].effective |= data[0].permitted & PERMISSION_OVERRIDES;
    else
        data[0].effective &= ~PERMISSION_OVERRIDES;
    if (syscall(SYS_capset, &header, data) != 0)
        throw std::runtime_error("cannot change this thread's capabilities");
    return wasEnabled;
}

} // namespace

AccountsSandbox::AccountsSandbox()
    : m_previousConfigDir(integration::process_values().CONFIG_DIR)
{
    if (!m_folder.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    // setPath() reaches stores created after it, so the sandbox must exist before the tested code
    // makes its QSettings. The system scope is moved as well, or values set on the machine would
    // come through as fallbacks.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, systemSettingsFolder());
    // Just the configuration folder is made here; write_file() makes the settings folder when a
    // test needs it.
    QDir().mkpath(configFolder());
    integration::process_values_for_testing().CONFIG_DIR = QDir::toNativeSeparators(configFolder()).toStdString();
    platform::standin::reset_credentials();
}

AccountsSandbox::~AccountsSandbox()
{
    platform::standin::reset_credentials();
    integration::process_values_for_testing().CONFIG_DIR = m_previousConfigDir;
    // Never back to the user's own settings: a stray store lands in the removed folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, systemSettingsFolder());
}

QString AccountsSandbox::configFolder() const
{
    return m_folder.filePath(QStringLiteral("config"));
}

// For the native format on Linux, Qt puts the file at <user
// path>/<organisation>/<application>.conf; this path has to match that rule.
QString AccountsSandbox::settingsFile() const
{
    return m_folder.filePath(QStringLiteral("settings/SampKorvane/UserData.conf"));
}

QString AccountsSandbox::systemSettingsFolder() const
{
    return m_folder.filePath(QStringLiteral("system-settings"));
}

void AccountsSandbox::writeConfigFile(const QString& name, const QByteArray& content) const
{
    write_file(QDir(configFolder()).filePath(name), content);
}

void AccountsSandbox::writeSettingsFile(const QByteArray& content) const
{
    write_file(settingsFile(), content);
}

QByteArray AccountsSandbox::settingsFileText() const
{
    return read_file(settingsFile());
}

void AccountsSandbox::failNextCredentialRead() const
{
    platform::standin::fail_next_credential_call(platform::standin::CredentialCall::Read, ACCESS_DENIED);
}

void AccountsSandbox::failNextCredentialWrite() const
{
    platform::standin::fail_next_credential_call(platform::standin::CredentialCall::Write, ACCESS_DENIED);
}

MessageBoxWatcher::MessageBoxWatcher()
{
    qApp->installEventFilter(this);
}

MessageBoxWatcher::~MessageBoxWatcher()
{
    qApp->removeEventFilter(this);
}

// Installed on the application, this filter sees the events of every widget on the GUI thread.
// What a box says is copied while it is being shown, and the base class's false lets the event go
// on to the box.
bool MessageBoxWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            m_shown.append({box->windowTitle(), box->text(), box->parentWidget(), box->textFormat()});
            // Closing waits for the next turn of the event loop, because the Show event arrives
            // before a modal box has begun its own loop. With the box as context, the timer is
            // dropped if the box is destroyed first.
            QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
        }
    }
    return QObject::eventFilter(watched, event);
}

ReadOnlyFile::ReadOnlyFile(QString path) : m_path(std::move(path))
{
    if (!QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther))
        throw std::runtime_error("cannot make " + m_path.toStdString() + " read-only");
    // Dropped after the permissions have changed, so a constructor that throws there leaves the
    // thread's capabilities as they were. False here means that there was no override to drop, for
    // example inside another such object; that outer object then gives it back.
    m_droppedOverride = set_permission_overrides(false);
}

ReadOnlyFile::~ReadOnlyFile()
{
    release();
}

// Does its work once: the destructor finds m_active false after an explicit call. It must run on
// the thread that constructed the object, as capabilities are kept per thread.
void ReadOnlyFile::release()
{
    if (!m_active)
        return;
    m_active = false;
    if (m_droppedOverride)
        set_permission_overrides(true);
    // Sets owner read and write, and read for the rest (0644), whatever the file had before;
    // HeldPermissions is the class that restores earlier permissions.
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
            | QFileDevice::ReadOther);
}

// The earlier permissions are read in the initializer list, before the body replaces them. m_path
// is declared first and is therefore ready to be used there.
HeldPermissions::HeldPermissions(QString path, QFileDevice::Permissions permissions)
    : m_path(std::move(path)), m_earlier(QFile::permissions(m_path))
{
    if (!QFile::setPermissions(m_path, permissions))
        throw std::runtime_error("cannot change the permissions of " + m_path.toStdString());
    m_droppedOverride = set_permission_overrides(false);
}

HeldPermissions::~HeldPermissions()
{
    if (m_droppedOverride)
        set_permission_overrides(true);
    QFile::setPermissions(m_path, m_earlier);
}

ReadOnlyFolder::ReadOnlyFolder(QString path)
    : HeldPermissions(std::move(path),
          QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup
              | QFileDevice::ReadOther | QFileDevice::ExeOther)
{
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    if (getrlimit(RLIMIT_FSIZE, &m_earlier) != 0)
        throw std::runtime_error("cannot read the file size limit");
    // The system would end the process at the limit; a full disk only fails the write.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &m_earlierAction);
    // Just the soft limit is lowered. The hard limit stays, so release() can raise the soft one
    // again without special rights.
    rlimit limit = m_earlier;
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("cannot set the file size limit");
}

FileSizeLimit::~FileSizeLimit()
{
    release();
}

void FileSizeLimit::release()
{
    if (!m_active)
        return;
    m_active = false;
    // The limit goes before the signal action comes back, the reverse of the constructor, so the
    // limit is never in force while SIGXFSZ could end the process.
    setrlimit(RLIMIT_FSIZE, &m_earlier);
    sigaction(SIGXFSZ, &m_earlierAction, nullptr);
}

Fifo::Fifo(QString path) : m_path(std::move(path))
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // mkfifo() refuses a path that is already taken, so a file standing there has to be moved away
    // first.
    if (mkfifo(QFile::encodeName(m_path).constData(), 0600) != 0)
        throw std::runtime_error("cannot make the FIFO " + m_path.toStdString());
    m_watcher = std::thread([this] { watch(); });
}

Fifo::~Fifo()
{
    {
        // The flag is set under the mutex, so the watcher cannot miss the wake-up between testing
        // the flag and going to sleep. The join comes before the removal, so the thread no longer
        // uses the path by then.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stop.notify_all();
    m_watcher.join();
    QFile::remove(m_path);
}

// Tries the writing end every 20 ms. With no reader the open fails at once; with one, it succeeds,
// which also lets a blocked reader's open return. Closing straight away then gives that reader the
// end of the data.
void Fifo::watch()
{
    const QByteArray name = QFile::encodeName(m_path);
    std::unique_lock lock(m_mutex);
    while (!m_stop.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stopping; })) {
        // Without waiting, the writing end opens only while someone holds the reading end.
        const int writer = open(name.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            m_opened = true;
            close(writer);
        }
    }
}

namespace {

// Once per process: mounts made from then on are this process's alone.
bool own_mount_namespace()
{
    // The private, recursive remount of "/" keeps later mounts from spreading back to the rest of
    // the system. The static remembers a failure too, so it is not tried again.
    static const bool own = unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

// Counts blocks open to ordinary users: 32 blocks of 4096 bytes give 131072. A failed query gives
// 0, which ends the loop in fill() when the room asked for is not negative.
qint64 free_bytes(const QString& folder)
{
    struct statvfs disk {};
    if (statvfs(QFile::encodeName(folder).constData(), &disk) != 0)
        return 0;
    return static_cast<qint64>(disk.f_bavail) * static_cast<qint64>(disk.f_frsize);
}

} // namespace

SmallDisk::SmallDisk(const QString& folder, qint64 bytes)
    : m_folder(folder), m_filler(QDir(folder).filePath(QStringLiteral(".filler")))
{
    QDir().mkpath(folder);
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    // Without a namespace of its own the && stops before mount(), so nothing is mounted where
    // other processes could see it. Whatever the folder held is hidden while the mount lasts.
    m_mounted = own_mount_namespace()
        && mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH takes the mount out of the tree even while a file on it is still open.
    if (m_mounted)
        umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

void SmallDisk::fill(qint64 room)
{
    QFile filler(m_filler);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        throw std::runtime_error("cannot fill " + m_folder.toStdString());
    const QByteArray block(512, 'f');
    // Unbuffered, so each block reaches the disk before the room is measured again. tmpfs gives
    // out whole pages: with room 5000 and 4096-byte pages, 8192 free goes on, the next block takes
    // a page, and 4096 free stops the loop.
    while (free_bytes(m_folder) > room && filler.write(block) == block.size()) {
    }
}

void SmallDisk::empty()
{
    QFile::remove(m_filler);
}

StdoutCapture::StdoutCapture()
{
    if (!m_folder.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    m_path = m_folder.filePath(QStringLiteral("stdout"));
    // Text still buffered from before belongs to the real output and must leave before the
    // descriptor changes.
    std::fflush(stdout);
    const int file = open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file < 0)
        throw std::runtime_error("cannot capture standard output");
    m_savedStdout = dup(STDOUT_FILENO);
    // Replacing descriptor 1 itself also catches output written past stdio. The extra descriptor
    // can then be closed, as descriptor 1 keeps the file open.
    dup2(file, STDOUT_FILENO);
    close(file);
}

StdoutCapture::~StdoutCapture()
{
    static_cast<void>(finish());
}

// The flush comes before the real output returns, so buffered text still lands in the file. A
// second call finds m_savedStdout at -1 and just reads the file again.
QByteArray StdoutCapture::finish()
{
    if (m_savedStdout < 0)
        return read_file(m_path);
    std::fflush(stdout);
    dup2(m_savedStdout, STDOUT_FILENO);
    close(m_savedStdout);
    m_savedStdout = -1;
    return read_file(m_path);
}

} // namespace korvane::testing
