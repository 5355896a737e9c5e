#include "dialog_fixtures.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QSettings>

#include <stdexcept>

namespace korvane::testing {

namespace {

QString yes_no(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

integration::CleoStatus cleo_status(integration::CleoState state, std::string message,
    std::vector<std::string> missing, bool can_install)
{
    integration::CleoStatus status;
    status.state = state;
    status.message = std::move(message);
    status.missing = std::move(missing);
    status.can_install = can_install;
    return status;
}

// Seeds only the keys given; others already in the store keep their values.
RecordingHost::RecordingHost(const QVariantMap& stored)
{
    {
        // The inner block closes this store before the configuration loads; sync writes the values
        // out first, so that status can report a failed write.
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("SampKorvane"),
            QStringLiteral("UserData"));
        for (auto value = stored.cbegin(); value != stored.cend(); ++value)
            store.setValue(value.key(), value.value());
        store.sync();
        if (store.status() != QSettings::NoError)
            throw std::runtime_error("cannot seed the settings store");
    }
    m_configuration = std::make_unique<accounts::Configuration>(&window);
    static_cast<void>(m_configuration->load_config());
    // A copy: set_theme_color changes this one and leaves the configuration alone.
    themeColor = config().theme_color;
}

bool RecordingHost::save_config()
{
    const accounts::Config& saved = config();
    calls.append(QStringLiteral("save_config auto_sleep=%1 sleep_delay=%2 minimize=%3 theme=%4 samp_path=%5")
                     .arg(yes_no(saved.auto_sleep))
                     .arg(saved.sleep_delay)
                     .arg(yes_no(saved.minimize_after_login), saved.theme_color, saved.samp_path));
    return m_configuration->save_config();
}

void RecordingHost::set_theme_color(const QString& color)
{
    calls.append(QStringLiteral("theme_color=") + color);
    themeColor = color;
}

void RecordingHost::apply_theme()
{
    calls.append(QStringLiteral("apply_theme with ") + themeColor);
}

void RecordingHost::add_log(const QString& message, const QString& level, const QString& account, bool user_visible)
{
    calls.append(QStringLiteral("add_log %1 '%2' account='%3' visible=%4").arg(level, message, account, yes_no(user_visible)));
}

void RecordingHost::check_update()
{
    calls.append(QStringLiteral("check_update"));
}

integration::CleoStatus ScriptedCleo::status(const QString& gta_folder)
{
    inspected.append(gta_folder);
    const auto known = states.constFind(gta_folder);
    if (known != states.cend())
        return *known;
    // A folder without a scripted state is reported as invalid.
    return cleo_status(integration::CleoState::invalid_folder, "Select a valid GTA folder.", {}, false);
}

integration::CleoInstallResult ScriptedCleo::install(const QString& gta_folder)
{
    installedInto.append(gta_folder);
    // Takes effect for the next status call whatever installResult says, so a test can pair either
    // result with either state.
    if (stateAfterInstall)
        states[gta_folder] = *stateAfterInstall;
    return installResult;
}

std::optional<QColor> ScriptedColorPicker::pick_color(QWidget* /*parent*/, const QColor& initial)
{
    initialColors.append(initial);
    return answer;
}

QString ScriptedFolderPicker::pick_folder(QWidget* /*parent*/, const QString& caption)
{
    captions.append(caption);
    return answer;
}

std::optional<QString> RecordingWebPageOpener::open_url(const QUrl& url)
{
    opened.append(url);
    return failure;
}

ui::DialogServices ScriptedServices::services()
{
    // Hands out pointers to members, so this object has to outlive the dialog that uses them.
    return {&cleo, &colors, &folders, &urls};
}

QList<QDialog*> transient_messages(const QWidget& parent)
{
    QList<QDialog*> messages;
    for (QDialog* dialog : parent.findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (!dialog->isModal())
            messages.append(dialog);
    }
    return messages;
}

QStringList cut_labels(const QWidget& dialog)
{
    QStringList cut;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // isVisibleTo asks whether the label would show along with the dialog, so this also works
        // before the dialog is on screen.
        if (!label->isVisibleTo(&dialog) || label->text().isEmpty())
            continue;
        // Wrapped text needs a height that depends on its width. A label 16 px high that needs 32
        // is listed as its text and "(16 of 32)".
        const int needed =
            label->hasHeightForWidth() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        if (label->height() < needed)
            cut.append(QStringLiteral("%1 (%2 of %3)").arg(label->text()).arg(label->height()).arg(needed));
    }
    return cut;
}

QColor pixel_of(const QImage& grab, const QWidget& window, const QWidget& widget, QPoint inWidget)
{
    // The widget has to lie inside window, and the grab needs one image pixel per logical pixel
    // for the mapped point to hit the right spot.
    const QPoint position = widget.mapTo(&window, inWidget);
    return grab.pixelColor(position);
}

} // namespace korvane::testing
