/*
 * Passes CLEO status and install requests on to a source service and, while a RebuildScope lives,
 * remembers each folder's status so that it is asked for once.
 */
#include "accounts/cleo_folder_statuses.h"

namespace korvane::accounts {

// m_source can be bound to m_ownSource here because that member is declared first and so already
// exists.
CleoFolderStatuses::CleoFolderStatuses(std::optional<std::string> bundled_script)
    : m_ownSource(std::in_place, std::move(bundled_script)), m_source(*m_ownSource)
{
}

CleoFolderStatuses::CleoFolderStatuses(integration::CleoService& source) : m_source(source) {}

integration::CleoStatus CleoFolderStatuses::status(const QString& gta_folder)
{
    if (m_rebuildDepth > 0) {
        if (const auto cached = m_rebuildCache.constFind(gta_folder); cached != m_rebuildCache.cend())
            return *cached;
    }
    ++m_inspections;
    integration::CleoStatus status = m_source.status(gta_folder);
    if (m_rebuildDepth > 0)
        m_rebuildCache.insert(gta_folder, status);
    return status;
}

integration::CleoInstallResult CleoFolderStatuses::install(const QString& gta_folder)
{
    return m_source.install(gta_folder);
}

CleoFolderStatuses::RebuildScope::RebuildScope(CleoFolderStatuses& statuses) : m_statuses(statuses)
{
    ++m_statuses.m_rebuildDepth;
}

CleoFolderStatuses::RebuildScope::~RebuildScope()
{
    // With two nested scopes the inner end takes the depth from 2 to 1 and the statuses stay; only
    // 0 clears them.
    if (--m_statuses.m_rebuildDepth == 0)
        m_statuses.m_rebuildCache.clear();
}

} // namespace korvane::accounts
