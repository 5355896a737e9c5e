/*
 * Writes the information dialog's whole style sheet as text, from one derived accent. Most colours
 * are fixed; the accent tints the two round-cornered icons and the buttons. The rules rely on the
 * object names the dialog gives its widgets and on the shared opening and closing rules around
 * them.
 */
#include "ui/settings/info_dialog_theme.h"

namespace korvane::ui {

// Expects the result of derive_dialog_accent for a valid colour. It changes nothing itself: the
// caller sets the returned text on the dialog.
QString info_dialog_style_sheet(const DialogAccent& accent)
{
    // These references point into the caller's accent, which may be a temporary. That is enough,
    // because the returned text is a copy of its own.
    const QString& a = accent.name;
    const QString& onAccent = accent.text_on_accent;
    // The colour itself is needed beside its name for the translucent fills and borders. With the
    // accent #98c379, the header icon's fill becomes rgba(152, 195, 121, 26), about a tenth
    // opaque.
    const QColor& c = accent.color;
    StyleSheetText sheet;
    // These type-wide rules act as defaults. A rule with an object name is more specific, so
    // importantNote keeps its left border although plain labels have none. The instructions box, a
    // QDialog child of this dialog, takes its look from them too.
    add_dialog_opening_rules(sheet);
    // Each name after "#" is set in info_dialog.cpp; renaming it on one side only drops the look
    // silently. The plain QPushButton rule gives all buttons their font, radius and padding, and
    // the named ones add colours. On hover the secondary button fills with the accent and so takes
    // the text colour meant for it. The order of the last two rules counts: a pressed button is
    // normally hovered as well, both rules are equally specific, and the later one wins. With
    // :hover last, the pressed colour would not show.
    sheet
        .rule(QStringLiteral("QLabel#infoHeaderIcon"),
            {QStringLiteral("color: ") + a, QStringLiteral("background-color: ") + rgba_text(c, 26),
                QStringLiteral("border: 1px solid ") + rgba_text(c, 100), QStringLiteral("border-radius: 10px"),
                QStringLiteral("font-size: 20px"), QStringLiteral("font-weight: 800")})
        .rule(QStringLiteral("QLabel#infoDialogTitle"),
            {QStringLiteral("color: #f2f1e9"), QStringLiteral("font-size: 17px"), QStringLiteral("font-weight: 800"),
                QStringLiteral("letter-spacing: 0.8px")})
        .rule(QStringLiteral("QLabel#infoDialogSubtitle"), {QStringLiteral("color: #9096a0"), QStringLiteral("font-size: 12px")})
        .rule(QStringLiteral("QLabel#infoSectionTitle"),
            {QStringLiteral("color: #f1f0e9"), QStringLiteral("font-size: 11px"), QStringLiteral("font-weight: 800"),
                QStringLiteral("letter-spacing: 1px")})
        .rule(QStringLiteral("QLabel#infoBody"), {QStringLiteral("color: #c8cbd0"), QStringLiteral("font-size: 12px")})
        .rule(QStringLiteral("QLabel#importantNote"),
            {QStringLiteral("color: #f0d58a"), QStringLiteral("background-color: rgba(229, 192, 123, 18)"),
                QStringLiteral("border-left: 3px solid #e5c07b"), QStringLiteral("border-radius: 4px"),
                QStringLiteral("padding: 7px 9px"), QStringLiteral("font-size: 12px"), QStringLiteral("font-weight: 700")})
        .rule(QStringLiteral("QLabel#statusDescription"),
            {QStringLiteral("color: #969ca6"), QStringLiteral("font-size: 11px"), QStringLiteral("padding-top: 1px")})
        .rule(QStringLiteral("QLabel#neutralBadge"),
            {QStringLiteral("color: #aeb4bd"), QStringLiteral("background-color: #242830"),
                QStringLiteral("border: 1px solid #3a404b"), QStringLiteral("border-radius: 12px"),
                QStringLiteral("padding: 2px 9px"), QStringLiteral("font-size: 9px"), QStringLiteral("font-weight: 800"),
                QStringLiteral("letter-spacing: 0.6px")})
        .rule(QStringLiteral("QLabel#fallbackIcon"),
            {QStringLiteral("color: ") + a, QStringLiteral("background-color: ") + rgba_text(c, 22),
                QStringLiteral("border: 1px solid ") + rgba_text(c, 85), QStringLiteral("border-radius: 9px"),
                QStringLiteral("font-size: 17px"), QStringLiteral("font-weight: 800")})
        .rule(QStringLiteral("QLabel#warningIcon"),
            {QStringLiteral("color: #e5c07b"), QStringLiteral("font-size: 15px"), QStringLiteral("font-weight: 800")})
        .rule(QStringLiteral("QLabel#warningText"),
            {QStringLiteral("color: #d9cda9"), QStringLiteral("font-size: 11px"), QStringLiteral("font-weight: 600")})
        .rule(QStringLiteral("QFrame#infoCard"),
            {QStringLiteral("background-color: #1d2027"), QStringLiteral("border: 1px solid #2d323c"),
                QStringLiteral("border-radius: 12px")})
        .rule(QStringLiteral("QFrame#compatibilityWarning"),
            {QStringLiteral("background-color: rgba(229, 192, 123, 13)"),
                QStringLiteral("border: 1px solid rgba(229, 192, 123, 78)"), QStringLiteral("border-radius: 9px")})
        .rule(QStringLiteral("QFrame#infoSeparator"),
            {QStringLiteral("background-color: #2b3039"), QStringLiteral("border: none")})
        .rule(QStringLiteral("QPushButton"),
            {QStringLiteral("font-family: 'Segoe UI'"), QStringLiteral("font-size: 12px"),
                QStringLiteral("font-weight: 700"), QStringLiteral("border-radius: 8px"),
                QStringLiteral("padding: 6px 13px")})
        .rule(QStringLiteral("QPushButton#infoSecondaryButton"),
            {QStringLiteral("color: #f0f0ec"), QStringLiteral("background-color: transparent"),
                QStringLiteral("border: 1px solid ") + a})
        .rule(QStringLiteral("QPushButton#infoSecondaryButton:hover"),
            {QStringLiteral("color: ") + onAccent, QStringLiteral("background-color: ") + a})
        .rule(QStringLiteral("QPushButton#infoGhostButton, QPushButton#languageButton"),
            {QStringLiteral("color: #cfd1cc"), QStringLiteral("background-color: transparent"),
                QStringLiteral("border: 1px solid #3a404b")})
        .rule(QStringLiteral("QPushButton#infoGhostButton:hover, QPushButton#languageButton:hover"),
            {QStringLiteral("color: #f2f1e9"), QStringLiteral("border-color: ") + a,
                QStringLiteral("background-color: #252931")})
        .rule(QStringLiteral("QPushButton#infoPrimaryButton"),
            {QStringLiteral("color: ") + onAccent, QStringLiteral("background-color: ") + a,
                QStringLiteral("border: 1px solid ") + a})
        .rule(QStringLiteral("QPushButton#infoPrimaryButton:hover"),
            {QStringLiteral("background-color: ") + accent.hover, QStringLiteral("border-color: ") + accent.hover})
        .rule(QStringLiteral("QPushButton#infoPrimaryButton:pressed"),
            {QStringLiteral("background-color: ") + accent.pressed, QStringLiteral("border-color: ") + accent.pressed});
    // The tooltip rule covers the language button's tooltip, since the sheet applies to the
    // dialog's children.
    add_dialog_closing_rules(sheet);
    return sheet.text();
}

} // namespace korvane::ui
