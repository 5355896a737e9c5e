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

#include <optional>
#include <string>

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

// Takes every permission from a file for as long as it exists, so that opening it fails for this
// thread even when it runs as root.
class UnreadableFile {
public:
    explicit UnreadableFile(QString path);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

private:
    QString m_path;
    QFileDevice::Permissions m_permissions;
    bool m_droppedOverride = false;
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
