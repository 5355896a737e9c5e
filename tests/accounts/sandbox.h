#pragma once

// What the accounts tests run in: settings, configuration folder and credential vault of their own,
// and a record of the message boxes that open.

#include "integration/shutdown_state.h"

#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/resource.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace korvane::testing {

// A fresh temporary folder holding the settings store (QSettings' user-scope path) and the
// configuration folder, with an empty stand-in credential vault. Everything is put back at the end.
class AccountsSandbox {
public:
    AccountsSandbox();
    ~AccountsSandbox();
    AccountsSandbox(const AccountsSandbox&) = delete;
    AccountsSandbox& operator=(const AccountsSandbox&) = delete;

    [[nodiscard]] QString configFolder() const;
    // The INI file that the native settings store of organisation "SampKorvane", application
    // "UserData" keeps here.
    [[nodiscard]] QString settingsFile() const;
    // The folder that stands for the system-wide settings (/etc/xdg), which Qt's native store reads
    // as fallbacks.
    [[nodiscard]] QString systemSettingsFolder() const;

    void writeConfigFile(const QString& name, const QByteArray& content) const;
    // Writes the settings file's text as an earlier run left it on disk.
    void writeSettingsFile(const QByteArray& content) const;
    [[nodiscard]] QByteArray settingsFileText() const;

    // The credential vault's next read, or next write, fails as access denied.
    void failNextCredentialRead() const;
    void failNextCredentialWrite() const;

private:
    QTemporaryDir m_folder;
    std::string m_previousConfigDir;
};

// A top-level window that can say it is shutting down, as the main window does.
class TestWindow : public QWidget, public integration::ShutdownState {
public:
    [[nodiscard]] bool is_shutting_down() const override { return shuttingDown; }
    bool shuttingDown = false;
};

// Notes every message box that is shown while it exists and closes it at once.
class MessageBoxWatcher : public QObject {
public:
    struct Shown {
        QString title;
        QString text;
        QWidget* parent = nullptr;
        Qt::TextFormat format = Qt::AutoText;
    };
    MessageBoxWatcher();
    ~MessageBoxWatcher() override;
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

    [[nodiscard]] const QList<Shown>& shown() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<Shown> m_shown;
};

// Makes a file read-only for as long as it exists, for this thread even when it runs as root
// (which otherwise writes read-only files all the same).
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(QString path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Makes it writable again before the end.
    void release();

private:
    QString m_path;
    bool m_active = true;
    bool m_droppedOverride = false;
};

// Gives a file or folder other permissions for as long as it exists, binding for this thread even
// when it runs as root, then puts the earlier ones back.
class HeldPermissions {
public:
    HeldPermissions(QString path, QFileDevice::Permissions permissions);
    ~HeldPermissions();
    HeldPermissions(const HeldPermissions&) = delete;
    HeldPermissions& operator=(const HeldPermissions&) = delete;

private:
    QString m_path;
    QFileDevice::Permissions m_earlier;
    bool m_droppedOverride = false;
};

// Takes every permission from a file, so that opening it fails.
class UnreadableFile : public HeldPermissions {
public:
    explicit UnreadableFile(QString path) : HeldPermissions(std::move(path), {}) {}
};

// A folder that can be listed and entered but takes no new file.
class ReadOnlyFolder : public HeldPermissions {
public:
    explicit ReadOnlyFolder(QString path);
};

// For as long as it exists, this process writes no file past `bytes`, as on a full disk: the write
// that reaches the limit stops short without an error, and the next one fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    void release();

private:
    rlimit m_earlier{};
    struct sigaction m_earlierAction {};
    bool m_active = true;
};

// A FIFO in place of a file, for as long as it exists. Opening it would wait for the other end for
// good; whoever opens it is let go at once (with nothing to read) and noted, so that a test fails
// instead of hanging.
class Fifo {
public:
    explicit Fifo(QString path);
    ~Fifo();
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    [[nodiscard]] bool wasOpened() const { return m_opened; }

private:
    void watch();

    QString m_path;
    std::atomic<bool> m_opened = false;
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopping = false;
    std::thread m_watcher;
};

// A small disk of its own mounted at a folder, for as long as it exists: a RAM file system that
// really runs out of room. It is seen by this process alone (a mount namespace of its own), so a
// test that ends early leaves no mount behind. Needs the right to mount: without it, mounted() is
// false.
class SmallDisk {
public:
    SmallDisk(const QString& folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    [[nodiscard]] bool mounted() const { return m_mounted; }
    // Takes the disk's free room with a file of its own, but for `room` bytes or a little less.
    void fill(qint64 room);
    // Gives the room that fill() took back.
    void empty();

private:
    QString m_folder;
    QString m_filler;
    bool m_mounted = false;
};

// What the process writes to standard output while it exists.
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Stops capturing and returns everything written.
    QByteArray finish();

private:
    int m_savedStdout = -1;
    QTemporaryDir m_folder;
    QString m_path;
};

} // namespace korvane::testing
