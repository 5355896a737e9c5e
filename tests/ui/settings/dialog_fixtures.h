#pragma once

// What the dialog tests run against: a main window backed by a real configuration in a sandbox,
// and scripted CLEO states, pickers and browser.

#include "ui/settings/dialog_host.h"
#include "ui/settings/dialog_services.h"

#include "accounts/configuration.h"

#include "accounts/sandbox.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QDialog;

namespace korvane::testing {

// A CleoStatus as the inspection would give it.
[[nodiscard]] integration::CleoStatus cleo_status(integration::CleoState state, std::string message = {},
    std::vector<std::string> missing = {}, bool can_install = true);

// The main window as the dialogs see it. Each call is noted in `calls`, in order; the settings
// it saves land in the sandbox's store.
class RecordingHost : public ui::DialogHost {
public:
    explicit RecordingHost(const QVariantMap& stored = {});

    accounts::Config& config() override { return m_configuration->config(); }
    bool save_config() override;
    [[nodiscard]] QString theme_color() const override { return themeColor; }
    void set_theme_color(const QString& color) override;
    void apply_theme() override;
    void add_log(const QString& message, const QString& level, const QString& account, bool user_visible) override;
    void check_update() override;

    AccountsSandbox sandbox;
    TestWindow window;
    QString themeColor;
    QStringList calls;

private:
    std::unique_ptr<accounts::Configuration> m_configuration;
};

class ScriptedCleo : public integration::CleoService {
public:
    [[nodiscard]] integration::CleoStatus status(const QString& gta_folder) override;
    [[nodiscard]] integration::CleoInstallResult install(const QString& gta_folder) override;

    // A folder without an entry is an invalid one. An install may change its folder's entry.
    QMap<QString, integration::CleoStatus> states;
    integration::CleoInstallResult installResult;
    // What the folder's state becomes once an install has run.
    std::optional<integration::CleoStatus> stateAfterInstall;
    QStringList inspected;
    QStringList installedInto;
};

class ScriptedColorPicker : public ui::ColorPicker {
public:
    [[nodiscard]] std::optional<QColor> pick_color(QWidget* parent, const QColor& initial) override;
    std::optional<QColor> answer;
    QList<QColor> initialColors;
};

class ScriptedFolderPicker : public ui::FolderPicker {
public:
    [[nodiscard]] QString pick_folder(QWidget* parent, const QString& caption) override;
    QString answer;
    QStringList captions;
};

class RecordingWebPageOpener : public ui::WebPageOpener {
public:
    [[nodiscard]] std::optional<QString> open_url(const QUrl& url) override;
    QList<QUrl> opened;
    std::optional<QString> failure;
};

// Every scripted service in one place, handed to a dialog by `services()`.
struct ScriptedServices {
    [[nodiscard]] ui::DialogServices services();
    ScriptedCleo cleo;
    ScriptedColorPicker colors;
    ScriptedFolderPicker folders;
    RecordingWebPageOpener urls;
};

// The transient messages shown on `parent`.
[[nodiscard]] QList<QDialog*> transient_messages(const QWidget& parent);

// The shown labels of `dialog` that are lower than their text needs at their width, as
// "text (height of needed)": their text is cut.
[[nodiscard]] QStringList cut_labels(const QWidget& dialog);

// The colour a widget's pixel has in a grab of `window`.
[[nodiscard]] QColor pixel_of(const QImage& grab, const QWidget& window, const QWidget& widget, QPoint inWidget);

} // namespace korvane::testing
