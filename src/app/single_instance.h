#pragma once

// One running program per configuration folder, so two copies never write over each other's
// settings. A lock file in the folder, which the system frees when its process dies, says who came
// first; a local server that the first copy runs proves it is still alive and lets a later start
// ask for its window.

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

namespace korvane::app {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Standing {
        // This process holds the lock: it runs, and answers later starts.
        first,
        // Another live process holds it: this one must end without touching the folder.
        already_running,
        // No lock could be made (a read-only folder, say): the program runs unguarded, as it
        // would without this check.
        unguarded,
    };

    // Decides the standing at once. Needs the application object (the lock names the program).
    explicit SingleInstance(const QString& config_dir, QObject* parent = nullptr);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    [[nodiscard]] Standing standing() const { return m_standing; }

    // First only: `bring_forward` runs on the GUI thread each time a later start asks for the window,
    // and at once for a start that asked before it was given.
    void on_window_asked(std::function<void()> bring_forward);

    // Already running only: asks the running program to bring its window forward.
    void ask_for_window();

    // The lock file inside `config_dir`.
    [[nodiscard]] static QString lock_file_in(const QString& config_dir);

private:
    [[nodiscard]] Standing take_lock();
    [[nodiscard]] bool reach_running_program();
    void answer_later_starts();
    void on_knock();

    QString m_serverName;
    QLockFile m_lock;
    QLocalServer* m_server = nullptr;
    QLocalSocket* m_toRunning = nullptr;
    std::function<void()> m_bringForward;
    bool m_windowAsked = false;
    Standing m_standing = Standing::unguarded;
};

} // namespace korvane::app
