#include "integration/icons.h"

#include "integration/core/paths.h"
#include "integration/platform/filesystem.h"

#include <QApplication>

namespace korvane::integration {

QIcon load_icon(const QString& name, QStyle::StandardPixmap fallback)
{
    const std::string path = resource_path("icons/" + name.toStdString());
    // Anything at the path counts, even a folder: the empty name gives the folder's (empty) icon.
    if (platform::path_exists(path))
        return QIcon(QString::fromStdString(path));
    return QApplication::style()->standardIcon(fallback);
}

} // namespace korvane::integration
