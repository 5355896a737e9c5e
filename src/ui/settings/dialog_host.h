#pragma once

// What the settings and information dialogs use of the main window.

#include "accounts/config.h"

#include <QString>

namespace korvane::ui {

class DialogHost {
public:
    virtual ~DialogHost() = default;

    // The window's one configuration; the settings dialog writes it on Save.
    [[nodiscard]] virtual accounts::Config& config() = 0;
    // Writes the configuration; true once it is stored. A failure is reported by the window itself.
    virtual bool save_config() = 0;
    // The accent colour the window uses now.
    [[nodiscard]] virtual QString theme_color() const = 0;
    virtual void set_theme_color(const QString& color) = 0;
    // Re-styles the window from its theme colour.
    virtual void apply_theme() = 0;
    virtual void add_log(const QString& message, const QString& level, const QString& account,
        bool user_visible) = 0;
    // Opens the update page in the browser.
    virtual void check_update() = 0;

protected:
    DialogHost() = default;
    DialogHost(const DialogHost&) = default;
    DialogHost& operator=(const DialogHost&) = default;
};

} // namespace korvane::ui
