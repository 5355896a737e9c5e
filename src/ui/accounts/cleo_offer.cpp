/*
 * Keys GTA folders so that an offer can be remembered per folder, and words the report of a CLEO
 * installation. mark_asked and was_asked both go through cleo_folder_key, so a folder marked under
 * one spelling is found under another.
 */
#include "ui/accounts/cleo_offer.h"

#include "integration/core/gta_folder.h"

namespace korvane::ui {

QString cleo_folder_key(const QString& folder)
{
    // The status and the installer look at the normalised folder, so the key starts from it too.
    const std::string normalised = integration::normalize_gta_folder(folder.toStdString());
    return QString::fromStdString(normalised).toLower();
}

bool CleoPromptedFolders::mark_asked(const QString& folder)
{
    const QString key = cleo_folder_key(folder);
    if (m_keys.contains(key))
        return false;
    m_keys.insert(key);
    return true;
}

bool CleoPromptedFolders::was_asked(const QString& folder) const
{
    return m_keys.contains(cleo_folder_key(folder));
}

QString install_report_text(const integration::CleoInstallResult& result)
{
    QString text = QString::fromStdString(result.message);
    // A missing path and an empty one both leave the backup section out.
    if (result.backup_path && !result.backup_path->empty())
        text += QStringLiteral("\n\nPrevious script backup:\n") + QString::fromStdString(*result.backup_path);
    return text;
}

} // namespace korvane::ui
