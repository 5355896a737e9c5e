/*
 * Turns one accent colour into the style sheets of the main window. derive_theme_colours()
 * computes the related shades and readable text colours once, and the sheet functions splice them
 * into fixed dark-theme text. They hold no state and only return strings, so a new accent takes
 * effect when the caller derives the colours again and sets the resulting sheets. The sheets
 * depend on one another through Qt's cascade, where a widget's own sheet beats that of its
 * ancestors.
 */
#include "app/main_window_theme.h"

#include "integration/accent_colors.h"

#include <QColor>

namespace korvane::app {

namespace {

QString text_colour_on(const QColor& background)
{
    // Gives one of the two names, chosen by the threshold, so text on an accent of the user's
    // choice stays readable.
    return integration::text_color_on(background, MAIN_WINDOW_TEXT_THRESHOLD, QStringLiteral("black"),
        QStringLiteral("white"));
}

// The accent fill of a hovered button, the same in the window's sheet and the buttons' own.
QString button_hover_rule(const ThemeColours& c)
{
    // A complete rule with its closing brace and line end, so it can stand between other rules or
    // at the end of a sheet.
    return QStringLiteral("QPushButton:hover {\n    background-color: ") + c.accent + QStringLiteral(";\n    color: ")
        + c.text_color_on_hover + QStringLiteral(";\n}\n");
}

} // namespace

// The accent must be a colour name that both QColor and style sheets understand, such as
// "#4CAF50": its text goes into the sheets unchanged, while the other colours are computed from
// the parsed value.
ThemeColours derive_theme_colours(const QString& accent)
{
    const QColor accentColour(accent);
    ThemeColours colours;
    colours.accent = accent;
    colours.lighter = integration::lighter_name(accentColour, 120);
    // Computed from the accent and not from the lighter shade above, so the two factors can be
    // changed independently.
    colours.hover_color = integration::lighter_name(accentColour, 160);
    colours.text_color_on_hover = text_colour_on(QColor(colours.hover_color));
    // Chosen for the accent itself, so the table sheet also uses it on selected rows and on the
    // selected entry of a combo box list, both of which are filled with the accent.
    colours.text_color_on_header = text_colour_on(accentColour);
    return colours;
}

// Applies to the window and, through the cascade, to the widgets inside it. The QWidget selector
// also matches subclasses, so this background and font reach every child that has no rule of its
// own for them.
QString window_style_sheet(const ThemeColours& c)
{
    // Each colour is spliced into an open rule, and the literal after it must supply the semicolon
    // and, in the end, the closing brace. With accent "#4CAF50" the first splice reads "border:
    // 2px solid #4CAF50;". A missing brace can make Qt reject the sheet as a whole.
    return QStringLiteral("QWidget {\n"
                          "    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1c1f26, stop:1 #1e222a);\n"
                          "    color: #eaeaea;\n"
                          "    font-family: 'Segoe UI', Roboto, Arial;\n"
                          "    font-size: 14px;\n"
                          "}\n"
                          "QPushButton {\n"
                          "    border: 2px solid ")
        + c.accent
        + QStringLiteral(";\n"
                         "    border-radius: 10px;\n"
                         "    padding: 10px 20px;\n"
                         "    font-weight: 600;\n"
                         "    color: #e0e0e0;\n"
                         "}\n")
        + button_hover_rule(c)
        + QStringLiteral("QScrollBar::handle:vertical {\n"
                         "    background: ")
        + c.accent
        + QStringLiteral(";\n"
                         "    border-radius: 4px;\n"
                         "}\n");
}

// Selects by object name, which outranks the window sheet's plain QWidget rule, so the bar gets
// its own gradient and an accent line below it.
QString top_bar_style_sheet(const ThemeColours& c)
{
    return QStringLiteral("#topBar {\n"
                          "    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1c1f26, stop:1 #181a20);\n"
                          "    border-bottom: 2px solid ")
        + c.accent + QStringLiteral(";\n}\n");
}

QString base_button_style_sheet(const ThemeColours& c, bool highlight)
{
    // Repeated here although the window's sheet has the same rule: the transparent background in a
    // button's own sheet would otherwise win over the inherited hover fill.
    const QString hover = button_hover_rule(c);
    if (highlight) {
        // Border width, radius and padding equal those of LaunchButton::green_style(). If they
        // differed, the launch button would change size when the selection goes from one row to
        // two.
        return QStringLiteral("QPushButton {\n"
                              "    background-color: transparent;\n"
                              "    color: white;\n"
                              "    border: 2px solid ")
            + c.accent
            + QStringLiteral(";\n"
                             "    border-radius: 10px;\n"
                             "    padding: 10px 20px;\n"
                             "    font-weight: 600;\n"
                             "}\n")
            + hover;
    }
    // The compact form, with padding of 6 and 14 pixels instead of 10 and 20 and a smaller radius.
    return QStringLiteral("QPushButton {\n"
                          "    background-color: transparent;\n"
                          "    color: #e0e0e0;\n"
                          "    font-weight: bold;\n"
                          "    padding: 6px 14px;\n"
                          "    border-radius: 6px;\n"
                          "    border: 2px solid ")
        + c.accent + QStringLiteral(";\n}\n") + hover;
}

// Covers the table and what sits inside it: header, items, the combo boxes in its cells and the
// vertical scroll bar. Its scroll bar handle rule takes the place of the window's, with a radius
// of 6 pixels, half the bar's width of 12, which rounds the ends fully.
QString table_style_sheet(const ThemeColours& c)
{
    // The order of the item rules matters. The alternate and hover rules have equally many
    // conditions, and of equal rules the last one wins, so hover must come later or an alternate
    // row would keep #1f2227 under the mouse. Hover excludes selected items, so a selected row
    // keeps its accent fill. The zero height at the end removes the scroll bar's arrow buttons.
    return QStringLiteral("QTableWidget {\n"
                          "    background-color: #1e1e1e;\n"
                          "    color: #ffffff;\n"
                          "    font-size: 14px;\n"
                          "    border-radius: 8px;\n"
                          "    gridline-color: rgba(255, 255, 255, 25);\n"
                          "    border: 1px solid #2a2a2a;\n"
                          "}\n"
                          "QHeaderView::section {\n"
                          "    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 ")
        + c.accent + QStringLiteral(", stop:1 ") + c.lighter + QStringLiteral(");\n    color: ")
        + c.text_color_on_header
        + QStringLiteral(";\n"
                         "    font-weight: bold;\n"
                         "    padding: 6px;\n"
                         "    border: none;\n"
                         "    border-right: 1px solid rgba(0, 0, 0, 60);\n"
                         "}\n"
                         "QTableWidget::item:!selected {\n"
                         "    background-color: #25282e;\n"
                         "}\n"
                         "QTableWidget::item:!selected:alternate {\n"
                         "    background-color: #1f2227;\n"
                         "}\n"
                         "QTableWidget::item:hover:!selected {\n"
                         "    background-color: ")
        + c.hover_color + QStringLiteral(";\n    color: ") + c.text_color_on_hover
        + QStringLiteral(";\n"
                         "}\n"
                         "QTableWidget::item:selected {\n"
                         "    background-color: ")
        + c.accent + QStringLiteral(";\n    color: ") + c.text_color_on_header
        + QStringLiteral(";\n"
                         "    font-weight: bold;\n"
                         "    border: none;\n"
                         "}\n"
                         "QComboBox {\n"
                         "    background-color: #202329;\n"
                         "    color: #f0f0f0;\n"
                         "    border: 1px solid #3a3f49;\n"
                         "    border-radius: 6px;\n"
                         "    padding: 4px 8px;\n"
                         "    font-weight: 600;\n"
                         "}\n"
                         "QComboBox:hover {\n"
                         "    border-color: ")
        + c.accent
        + QStringLiteral(";\n"
                         "}\n"
                         "QComboBox QAbstractItemView {\n"
                         "    background-color: #181b22;\n"
                         "    color: #f0f0f0;\n"
                         "    border: 1px solid ")
        + c.accent + QStringLiteral(";\n    selection-background-color: ") + c.accent
        + QStringLiteral(";\n    selection-color: ") + c.text_color_on_header
        + QStringLiteral(";\n"
                         "}\n"
                         "QScrollBar:vertical {\n"
                         "    background: #1c1c1c;\n"
                         "    width: 12px;\n"
                         "    margin: 2px 0 2px 0;\n"
                         "    border-radius: 6px;\n"
                         "}\n"
                         "QScrollBar::handle:vertical {\n"
                         "    background: ")
        + c.accent
        + QStringLiteral(";\n"
                         "    min-height: 20px;\n"
                         "    border-radius: 6px;\n"
                         "}\n"
                         "QScrollBar::handle:vertical:hover {\n"
                         "    background: ")
        + c.lighter
        + QStringLiteral(";\n"
                         "}\n"
                         "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {\n"
                         "    height: 0;\n"
                         "}\n");
}

} // namespace korvane::app
