#include "ui/settings/dialog_size.h"

#include <QWidget>

#include <algorithm>

namespace korvane::ui {

void start_at_designed_size(QWidget& dialog, QSize designed)
{
    // The sheet's fonts and paddings count only once the widgets are polished.
    dialog.ensurePolished();
    const int width = std::max(designed.width(), dialog.sizeHint().width());
    int height = std::max(designed.height(), dialog.sizeHint().height());
    // Wrapped texts need more height at a narrower width than the hint may assume.
    if (dialog.hasHeightForWidth())
        height = std::max(height, dialog.heightForWidth(width));
    dialog.resize(width, height);
}

} // namespace korvane::ui
