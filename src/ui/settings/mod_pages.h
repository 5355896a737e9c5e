#pragma once

#include <QUrl>

namespace korvane::ui {

// The download pages of the mod site the build names (the build's KORVANE_MOD_SITE_HOST).
[[nodiscard]] QUrl fixes_asi_page_url();
[[nodiscard]] QUrl sampfuncs_page_url();

} // namespace korvane::ui
