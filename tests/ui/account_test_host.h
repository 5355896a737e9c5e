#pragma once

// The main window as the account dialogs and commands see it, with the user's answers scripted and
// everything they show or log recorded in one list, in order.

#include "accounts/config.h"
#include "integration/cleo_service.h"
#include "ui/accounts/account_commands.h"
#include "ui/accounts/cleo_offer.h"

#include "scripted_prompts.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace korvane::testing {

// A CLEO status of the given state, as the integration reports it.
inline integration::CleoStatus cleo_status(integration::CleoState state, std::vector<std::string> missing = {})
{
    integration::CleoStatus status;
    status.state = state;
    status.missing = std::move(missing);
    if (state == integration::CleoState::invalid_folder)
        status.message = "The selected folder is not a valid GTA SA/SA:MP installation.";
    else if (state == integration::CleoState::missing_requirements)
        status.message = "CLEO Korvane is unavailable; timer login will be used.";
    else
        status.message = "The Korvane script can be installed.";
    return status;
}

// Folders in prepared states, looked up by their offer key; unknown folders are invalid. A
// successful installation makes the folder ready.
class ScriptedCleo final : public integration::CleoService {
public:
    void set(const QString& folder, integration::CleoState state, std::vector<std::string> missing = {})
    {
        m_states.insert(ui::cleo_folder_key(folder), cleo_status(state, std::move(missing)));
    }
    [[nodiscard]] integration::CleoStatus status(const QString& folder) override
    {
        ++statusQueries;
        if (folder.isEmpty())
            return {};
        return m_states.value(ui::cleo_folder_key(folder), cleo_status(integration::CleoState::invalid_folder));
    }
    [[nodiscard]] integration::CleoInstallResult install(const QString& folder) override
    {
        installs.append(folder);
        if (installResult.success)
            set(folder, integration::CleoState::ready);
        return installResult;
    }

    int statusQueries = 0;
    QStringList installs;
    integration::CleoInstallResult installResult {true, "CLEO Korvane was installed successfully.", std::nullopt};

private:
    QHash<QString, integration::CleoStatus> m_states;
};

// The window: a widget to parent things on, a configuration, and the table's current row and
// selection as plain values.
class FakeAccountWindow final : public ui::AccountCommandsHost {
public:
    FakeAccountWindow() : scriptedPrompts(events) {}

    void add_log(const QString& message, const QString& level, const QString& account, bool user_visible) override
    {
        events.append({QStringLiteral("log"), level, message + (account.isEmpty() ? QString() : QStringLiteral(" @") + account),
            user_visible ? 1 : 0, nullptr});
    }
    [[nodiscard]] ui::CleoPromptedFolders& cleo_prompted_folders() override { return promptedFolders; }
    [[nodiscard]] accounts::AccountPrompts& prompts() override { return scriptedPrompts; }
    [[nodiscard]] integration::CleoService& cleo() override { return scriptedCleo; }
    [[nodiscard]] QWidget* window() override { return &widget; }
    [[nodiscard]] accounts::Config& config() override { return configuration; }
    [[nodiscard]] QString theme_color() const override { return QStringLiteral("#ff5b00"); }
    void save_config() override { events.append({QStringLiteral("save"), {}, {}, 0, nullptr}); }
    void refresh_account_list() override { events.append({QStringLiteral("refresh"), {}, {}, 0, nullptr}); }
    void clear_account_status(const accounts::AccountRecord& record) override
    {
        events.append({QStringLiteral("clear"), {}, QString::fromStdString(record.text("account_id").value_or("")), 0, nullptr});
    }
    void update_launch_button_state() override { events.append({QStringLiteral("launch button"), {}, {}, 0, nullptr}); }
    [[nodiscard]] int current_row() const override { return currentRow; }
    [[nodiscard]] bool is_row_selected(int row) const override { return selectedRows.contains(row); }

    // The events of one kind, in order.
    [[nodiscard]] QList<Shown> of_kind(const QString& kind) const
    {
        QList<Shown> found;
        for (const Shown& event : events)
            if (event.kind == kind)
                found.append(event);
        return found;
    }
    [[nodiscard]] QStringList kinds() const
    {
        QStringList found;
        for (const Shown& event : events)
            found.append(event.kind);
        return found;
    }

    QList<Shown> events;
    QWidget widget;
    accounts::Config configuration;
    ui::CleoPromptedFolders promptedFolders;
    ScriptedPrompts scriptedPrompts;
    ScriptedCleo scriptedCleo;
    int currentRow = -1;
    QSet<int> selectedRows;
};

// Answers the two dialogs as the user would have filled them in.
class ScriptedDialogs final : public ui::AccountDialogRunner {
public:
    [[nodiscard]] std::optional<ui::NewAccountEntry> ask_new_account(const QString& default_folder,
        const QString& theme_color) override
    {
        asked.append(QStringLiteral("add:") + default_folder + QStringLiteral(":") + theme_color);
        return newAccount;
    }
    [[nodiscard]] std::optional<QString> ask_new_password(const QString& nickname) override
    {
        asked.append(QStringLiteral("password:") + nickname);
        return newPassword;
    }

    std::optional<ui::NewAccountEntry> newAccount;
    std::optional<QString> newPassword;
    QStringList asked;
};

} // namespace korvane::testing
