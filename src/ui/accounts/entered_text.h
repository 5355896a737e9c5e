#pragma once

#include <QString>

namespace korvane::ui {

// A nickname or password as the user typed it, without white space at either end (the program's
// one trim).
[[nodiscard]] QString trimmed_entry(const QString& text);

} // namespace korvane::ui
