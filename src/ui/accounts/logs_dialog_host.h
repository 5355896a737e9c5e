#pragma once

#include <QString>

namespace korvane::accounts {
class ActivityLog;
}

namespace korvane::ui {

// What the log viewer needs of the main window: its accent and its activity log.
class LogsDialogHost {
public:
    virtual ~LogsDialogHost() = default;
    // The accent colour in use, "#rrggbb".
    [[nodiscard]] virtual QString theme_color() const = 0;
    [[nodiscard]] virtual accounts::ActivityLog& activity_log() = 0;

protected:
    LogsDialogHost() = default;
    LogsDialogHost(const LogsDialogHost&) = default;
    LogsDialogHost& operator=(const LogsDialogHost&) = default;
};

} // namespace korvane::ui
