#pragma once

// One running program per configuration folder, so two copies never write over each other's
// settings. A claim on a name of the folder, which one process of the session holds at a time and
// the system frees when that process dies, decides who came first; a lock file in the folder
// guards it beyond the session's reach, and a local server that the first copy runs lets a later
// start ask for its window.

#include "integration/platform/session_claim.h"

#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace korvane::app {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Standing {
        // This process holds the claim and the lock: it runs, and answers later starts.
        first,
        // Another live process holds the folder: this one must end without touching it.
        already_running,
        // The lock file cannot be used (a read-only folder, something else in its place): the
        // program runs, and only the claim and the local server keep a later start out.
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
    [[nodiscard]] Standing claim_folder();
    [[nodiscard]] Standing take_lock(std::chrono::milliseconds patience);
    [[nodiscard]] bool reach_running_program(std::chrono::milliseconds patience);
    [[nodiscard]] bool knock_once(int wait_ms);
    void answer_later_starts();
    void on_knock();

    QString m_serverName;
    QString m_lockPath;
    QLockFile m_lock;
    std::optional<platform::SessionClaim> m_claim;
    QLocalServer* m_server = nullptr;
    QLocalSocket* m_toRunning = nullptr;
    std::function<void()> m_bringForward;
    bool m_windowAsked = false;
    Standing m_standing = Standing::unguarded;
};

} // namespace korvane::app
