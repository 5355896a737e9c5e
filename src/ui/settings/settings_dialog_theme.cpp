/*
 * Builds the settings dialog's style sheet as text, putting one set of accent colours into an
 * otherwise fixed dark palette. The rules go into a single StyleSheetText in three stages: the
 * opening rules, the rules written out here and the closing rules, after which the finished text
 * is returned. In a Qt style sheet the more specific selector wins, and between equally specific
 * ones the later rule, so both the object names and the order of the calls decide the look.
 * Nothing is kept between calls, so a new accent means building the sheet again.
 */
#include "ui/settings/settings_dialog_theme.h"

namespace korvane::ui {

// The accent supplies four strings: name for the normal accent, hover and pressed for those button
// states, and text_on_accent for text drawn on an accent fill. Each is appended unchanged after a
// property name, so with the name "#4a90e2" the QLabel#rowIcon rule gets "color: #4a90e2". The
// values must therefore be colours that a Qt style sheet can read.
QString settings_dialog_style_sheet(const DialogAccent& accent)
{
    const QString& a = accent.name;
    const QString& onAccent = accent.text_on_accent;
    StyleSheetText sheet;
    // Runs first, so a rule below with an equally specific selector overrides what these set.
    add_dialog_opening_rules(sheet);
    // An object name outranks a bare type, so QPushButton sets the common font, radius and padding
    // and the named rules change just what differs: primaryButton keeps 6px above and below but
    // takes 18px at the sides instead of 13px. A pressed button under the mouse matches both
    // :hover and :pressed, which weigh the same, so :pressed has to follow :hover or its fill
    // would lose to the hover fill. secondaryButton:pressed sets no text colour, so the one from
    // :hover stays while the mouse is over it.
    sheet
        .rule(QStringLiteral("QLabel#sectionTitle"),
            {QStringLiteral("color: #f1f0e9"), QStringLiteral("font-size: 11px"), QStringLiteral("font-weight: 800"),
                QStringLiteral("letter-spacing: 1px"), QStringLiteral("padding: 2px 2px 0 2px")})
        .rule(QStringLiteral("QLabel#rowIcon"), {QStringLiteral("color: ") + a, QStringLiteral("font-size: 14px")})
        .rule(QStringLiteral("QLabel#rowTitle"),
            {QStringLiteral("color: #ecece8"), QStringLiteral("font-size: 13px"), QStringLiteral("font-weight: 600")})
        .rule(QStringLiteral("QLabel#cardTitle"),
            {QStringLiteral("color: #f1f0e9"), QStringLiteral("font-size: 13px"), QStringLiteral("font-weight: 700")})
        .rule(QStringLiteral("QLabel#pathValue"),
            {QStringLiteral("color: #c7c9c4"), QStringLiteral("background: #15171c"),
                QStringLiteral("border: 1px solid #2c313a"), QStringLiteral("border-radius: 7px"),
                QStringLiteral("padding: 6px 9px")})
        .rule(QStringLiteral("QLabel#mutedValue"),
            {QStringLiteral("color: #9298a2"), QStringLiteral("font-size: 11px"), QStringLiteral("font-weight: 600")})
        .rule(QStringLiteral("QLabel#cleoStatus"),
            {QStringLiteral("color: #aeb2ba"), QStringLiteral("font-size: 12px"),
                QStringLiteral("padding: 1px 2px 2px 2px")})
        .rule(QStringLiteral("QFrame#settingsCard"),
            {QStringLiteral("background-color: #1d2027"), QStringLiteral("border: 1px solid #2d323c"),
                QStringLiteral("border-radius: 12px")})
        .rule(QStringLiteral("QFrame#settingsSeparator"),
            {QStringLiteral("background-color: #2b3039"), QStringLiteral("border: none")})
        .rule(QStringLiteral("QPushButton"),
            {QStringLiteral("font-family: 'Segoe UI'"), QStringLiteral("font-size: 12px"),
                QStringLiteral("font-weight: 700"), QStringLiteral("border-radius: 8px"),
                QStringLiteral("padding: 6px 13px")})
        .rule(QStringLiteral("QPushButton#secondaryButton"),
            {QStringLiteral("color: #f0f0ec"), QStringLiteral("background-color: transparent"),
                QStringLiteral("border: 1px solid ") + a})
        // The hover fill is the accent itself, not the hover shade.
        .rule(QStringLiteral("QPushButton#secondaryButton:hover"),
            {QStringLiteral("background-color: ") + a, QStringLiteral("color: ") + onAccent})
        .rule(QStringLiteral("QPushButton#secondaryButton:pressed"),
            {QStringLiteral("background-color: ") + accent.pressed})
        .rule(QStringLiteral("QPushButton#secondaryButton:disabled"),
            {QStringLiteral("color: #686f7b"), QStringLiteral("border-color: #3a404b"),
                QStringLiteral("background-color: #20232a")})
        .rule(QStringLiteral("QPushButton#ghostButton"),
            {QStringLiteral("color: #cfd1cc"), QStringLiteral("background-color: transparent"),
                QStringLiteral("border: 1px solid #3a404b")})
        .rule(QStringLiteral("QPushButton#ghostButton:hover"),
            {QStringLiteral("border-color: #656d79"), QStringLiteral("background-color: #252931")})
        .rule(QStringLiteral("QPushButton#primaryButton"),
            {QStringLiteral("color: ") + onAccent, QStringLiteral("background-color: ") + a,
                QStringLiteral("border: 1px solid ") + a, QStringLiteral("padding-left: 18px"),
                QStringLiteral("padding-right: 18px")})
        .rule(QStringLiteral("QPushButton#primaryButton:hover"),
            {QStringLiteral("background-color: ") + accent.hover, QStringLiteral("border-color: ") + accent.hover})
        .rule(QStringLiteral("QPushButton#primaryButton:pressed"),
            {QStringLiteral("background-color: ") + accent.pressed, QStringLiteral("border-color: ") + accent.pressed})
        .rule(QStringLiteral("QPushButton#iconButton"),
            {QStringLiteral("color: #f0f0ec"), QStringLiteral("background-color: transparent"),
                QStringLiteral("border: 1px solid #3a404b"), QStringLiteral("padding: 0"),
                QStringLiteral("font-size: 18px")})
        .rule(QStringLiteral("QPushButton#iconButton:hover"),
            {QStringLiteral("color: ") + a, QStringLiteral("border-color: ") + a,
                QStringLiteral("background-color: #242830")})
        .rule(QStringLiteral("QPushButton#colorSwatch"),
            {QStringLiteral("background-color: ") + a, QStringLiteral("border: 2px solid #f1f0e9"),
                QStringLiteral("border-radius: 13px"), QStringLiteral("padding: 0")})
        .rule(QStringLiteral("QPushButton#colorSwatch:hover"), {QStringLiteral("border-color: ") + accent.hover})
        .rule(QStringLiteral("QLineEdit#delaySpin"),
            {QStringLiteral("color: #f0f0ec"), QStringLiteral("background-color: #15171c"),
                QStringLiteral("border: 1px solid #3a404b"), QStringLiteral("border-radius: 7px"),
                QStringLiteral("padding: 4px 7px"), QStringLiteral("font-size: 12px"),
                QStringLiteral("font-weight: 700")})
        .rule(QStringLiteral("QLineEdit#delaySpin:focus"), {QStringLiteral("border-color: ") + a})
        .rule(QStringLiteral("QLineEdit#delaySpin:disabled"),
            {QStringLiteral("color: #696f79"), QStringLiteral("background-color: #1b1d23"),
                QStringLiteral("border-color: #2d323a")});
    // Comes last, so these rules win over equally specific ones above; moving the call could
    // change which declaration applies.
    add_dialog_closing_rules(sheet);
    return sheet.text();
}

} // namespace korvane::ui
