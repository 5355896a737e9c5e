/*
 * Builds the https addresses of two download pages: each public function hands its fixed path to
 * one shared helper, so scheme and host are decided in a single place.
 */
#include "ui/settings/mod_pages.h"

#include "integration/core/server_address.h"

#include <QString>

namespace korvane::ui {

namespace {

QUrl mod_site_page(const QString& path)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QString::fromUtf8(integration::MOD_SITE_HOST.data(), static_cast<qsizetype>(integration::MOD_SITE_HOST.size())));
    url.setPath(path);
    return url;
}

} // namespace

QUrl fixes_asi_page_url()
{
    return mod_site_page(QStringLiteral("/fixes-asi/"));
}

QUrl sampfuncs_page_url()
{
    return mod_site_page(QStringLiteral("/sampfuncs/"));
}

} // namespace korvane::ui
