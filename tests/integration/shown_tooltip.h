#pragma once

// What the user reads in a tooltip.

#include <QString>
#include <QTextDocument>

namespace korvane::testing {

// A tooltip's text as its label shows it: rendered as markup when Qt takes it for markup, else as
// it stands.
inline QString tooltip_as_shown(const QString& tooltip)
{
    if (!Qt::mightBeRichText(tooltip))
        return tooltip;
    QTextDocument document;
    document.setHtml(tooltip);
    return document.toPlainText();
}

// Texts from outside that look like markup to Qt.
inline const QString MARKUP_NAME = QStringLiteral("<b>x</b> & \"q\"");
// On Windows `<` cannot be in a folder name, but this can, and Qt reads it as an entity.
inline const QString ENTITY_FOLDER = QStringLiteral("C:\\Games\\GTA &lt;1&gt;");

} // namespace korvane::testing
