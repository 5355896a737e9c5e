#pragma once

// One running program per folder it writes, so two copies never write over each other's settings:
// a start holds every such folder (the configuration folder, and the settings store's where the
// store is a file) or none. Each folder has its own guard (folder_guard.h).

#include "app/folder_guard.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace korvane::app {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    using Standing = GuardStanding;

    // Decides the standing at once: already running when another live process holds any of
    // `folders` (one folder named twice counts once), unguarded when a folder's lock file cannot be
    // used, first otherwise. Needs the application object (the lock names the program).
    explicit SingleInstance(
        const QStringList& folders, QObject* parent = nullptr, const UnansweredKnock& after_unanswered = {});
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    [[nodiscard]] Standing standing() const { return m_standing; }

    // Not already running only: `bring_forward` runs on the GUI thread each time a later start asks
    // for the window, whichever folder it found taken, and at once for a start that asked before it
    // was given.
    void on_window_asked(const std::function<void()>& bring_forward);

    // Already running only: asks the program that holds the folder for its window.
    void ask_for_window();

    // The lock file inside `folder`.
    [[nodiscard]] static QString lock_file_in(const QString& folder) { return FolderGuard::lock_file_in(folder); }

private:
    void let_go_of_guards();

    // In the order they were taken; let go in the reverse order.
    std::vector<std::unique_ptr<FolderGuard>> m_guards;
    Standing m_standing = Standing::unguarded;
};

} // namespace korvane::app
