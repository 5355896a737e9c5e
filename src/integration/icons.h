#pragma once

#include <QIcon>
#include <QString>
#include <QStyle>

namespace korvane::integration {

// An icon from the folder icons/ beside the executable, or the application style's `fallback`
// when nothing exists at that path. GUI thread only, after the application object exists.
[[nodiscard]] QIcon load_icon(const QString& name, QStyle::StandardPixmap fallback);

} // namespace korvane::integration
