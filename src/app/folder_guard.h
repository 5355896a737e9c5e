#pragma once

// One folder that one run at a time may write: a claim on it, which one process holds at a time and
// the system frees when that process dies, decides who came first; a lock file in the folder guards
// it where the claim does not reach, and a local server that the holder runs lets a later start ask
// for its window.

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

enum class GuardStanding {
    // This process holds the claim and the lock: it runs, and answers later starts.
    first,
    // Another live process holds the folder: this one must end without touching it.
    already_running,
    // The lock file cannot be used (a read-only folder, something else in its place): the
    // program runs, and only the claim and the local server keep a later start out.
    unguarded,
};

// Called each time a start knocks on the folder's running program and no one answers. Tests hold
// starts there to meet them in a set order; the program passes none.
using UnansweredKnock = std::function<void()>;

class FolderGuard : public QObject {
    Q_OBJECT

public:
    // Decides the standing at once. Needs the application object (the lock names the program).
    explicit FolderGuard(const QString& folder, UnansweredKnock after_unanswered = {}, QObject* parent = nullptr);
    ~FolderGuard() override;
    FolderGuard(const FolderGuard&) = delete;
    FolderGuard& operator=(const FolderGuard&) = delete;

    [[nodiscard]] GuardStanding standing() const { return m_standing; }

    // Not already running only: `bring_forward` runs on the GUI thread each time a later start asks
    // for the window, and at once for a start that asked before it was given.
    void on_window_asked(std::function<void()> bring_forward);

    // Already running only: asks the running program to bring its window forward.
    void ask_for_window();

    // The name of the folder's claim: one per folder, however it is spelt.
    [[nodiscard]] static QString claim_name_for(const QString& folder);
    // The lock file inside `folder`.
    [[nodiscard]] static QString lock_file_in(const QString& folder);
    // Where the folder's running program listens: a socket file of the folder, which only this
    // user reaches, or on Windows a pipe of the claim's name that only this user can open.
    [[nodiscard]] static QString knock_address_for(const QString& folder);

private:
    [[nodiscard]] GuardStanding claim_folder();
    [[nodiscard]] GuardStanding take_lock(std::chrono::milliseconds patience);
    [[nodiscard]] bool reach_running_program(std::chrono::milliseconds patience);
    [[nodiscard]] bool knock_once(int wait_ms);
    void answer_later_starts();
    void on_knock();

    QString m_folder;
    QString m_claimName;
    QString m_knockAddress;
    QString m_lockPath;
    QLockFile m_lock;
    std::optional<platform::SessionClaim> m_claim;
    UnansweredKnock m_afterUnanswered;
    QLocalServer* m_server = nullptr;
    QLocalSocket* m_toRunning = nullptr;
    std::function<void()> m_bringForward;
    bool m_windowAsked = false;
    GuardStanding m_standing = GuardStanding::unguarded;
};

} // namespace korvane::app
