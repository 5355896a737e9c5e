#pragma once

// The starting size of the settings and information dialogs.

#include <QSize>

class QWidget;

namespace korvane::ui {

// Resizes the built dialog to `designed`, or larger where its layout needs more with the fonts at
// hand and its style sheet, so that no text starts out cut (Linux fonts run wider and taller than
// the ones the sizes were chosen for).
void start_at_designed_size(QWidget& dialog, QSize designed);

} // namespace korvane::ui
