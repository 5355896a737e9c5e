// The window's openers of the settings and information dialogs and of the update page.

#include "app/samp_launcher.h"

#include "integration/core/diagnostics.h"
#include "integration/core/server_address.h"
#include "integration/transient_message.h"
#include "ui/settings/info_dialog.h"
#include "ui/settings/settings_dialog.h"

#include <QPointer>
#include <QUrl>

namespace korvane::app {

namespace {

// Runs a dialog of the window modally and discards it once it has closed. Owned by the window as
// well, so a window that goes while the dialog runs takes the dialog with it.
template <typename Dialog>
void run_and_discard(Dialog* made)
{
    const QPointer<Dialog> dialog = made;
    dialog->exec();
    delete dialog.data();
}

} // namespace

void SampLauncher::show_settings()
{
    if (m_shuttingDown)
        return;
    // The dialog saves and applies its own changes; its result tells the window nothing.
    run_and_discard(new ui::SettingsDialog(*this, this, m_dialogServices));
}

void SampLauncher::show_info()
{
    if (m_shuttingDown)
        return;
    run_and_discard(new ui::InfoDialog(*this, this, m_dialogServices));
}

void SampLauncher::check_update()
{
    const QUrl page(QString::fromUtf8(integration::UPDATE_PAGE_URL.data(),
        static_cast<qsizetype>(integration::UPDATE_PAGE_URL.size())));
    const std::optional<QString> failure = m_dialogServices.urls->open_url(page);
    if (!failure)
        return;
    // For whoever reads the console only: neither the log files nor the user get this line.
    integration::print_diagnostic((QStringLiteral("Eroare la deschiderea browser-ului: ") + *failure).toStdString());
    // Over the settings dialog that asked, which would hide it under the window; nothing while the
    // window is shutting down.
    integration::show_temp_message_in_front(
        this, QStringLiteral("Error"), QStringLiteral("Could not open the update page."));
}

} // namespace korvane::app
