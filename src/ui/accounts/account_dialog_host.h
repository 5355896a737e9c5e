#pragma once

// What the add-account dialog uses of the main window.

#include <QString>

namespace korvane::accounts {
class AccountPrompts;
}

namespace korvane::integration {
class CleoService;
}

namespace korvane::ui {

class CleoPromptedFolders;

class AccountDialogHost {
public:
    virtual ~AccountDialogHost() = default;

    // The activity log: `level` is a level name ("info", "success", "warning", "error"), `account`
    // the nickname concerned or empty.
    virtual void add_log(const QString& message, const QString& level, const QString& account = QString(),
        bool user_visible = true) = 0;
    // The folders offered the CLEO installation in this run, shared by every dialog and command.
    [[nodiscard]] virtual CleoPromptedFolders& cleo_prompted_folders() = 0;
    [[nodiscard]] virtual accounts::AccountPrompts& prompts() = 0;
    [[nodiscard]] virtual integration::CleoService& cleo() = 0;

protected:
    AccountDialogHost() = default;
    AccountDialogHost(const AccountDialogHost&) = default;
    AccountDialogHost& operator=(const AccountDialogHost&) = default;
};

} // namespace korvane::ui
