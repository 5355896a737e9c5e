/*
 * Gives buttons and line edits their fixed look; each call replaces the widget's whole style
 * sheet, so earlier styles set on it are lost.
 */
#include "integration/widget_styles.h"

#include <QLineEdit>
#include <QPushButton>

namespace korvane::integration {

void style_button(QPushButton* button, bool primary)
{
    if (primary) {
        button->setStyleSheet(QStringLiteral(
            "QPushButton { background: #61afef; color: white; border-radius: 6px; padding: 6px 12px; }"
            "QPushButton:hover { background: #528bcc; }"));
        return;
    }
    // Hovering fills the outline with its own border colour, and the text turns black against it.
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; color: white; border: 2px solid #61afef; border-radius: 8px;"
        " padding: 6px 18px; font-weight: bold; }"
        "QPushButton:hover { background: #61afef; color: black; }"));
}

void style_lineedit(QLineEdit* line_edit)
{
    // With no selector, Qt applies these declarations to the line edit's child widgets too.
    line_edit->setStyleSheet(QStringLiteral("padding: 6px; border-radius: 6px; background: #3e4451; color: white;"));
}

} // namespace korvane::integration
