#pragma once

class QLineEdit;
class QPushButton;

namespace korvane::integration {

// A filled button (primary) or an outlined one, in the program's blue.
void style_button(QPushButton* button, bool primary = true);

void style_lineedit(QLineEdit* line_edit);

} // namespace korvane::integration
