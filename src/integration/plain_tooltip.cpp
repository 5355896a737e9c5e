/*
 * Neutralises markup in tooltip text.
 */
#include "integration/plain_tooltip.h"

#include <QTextDocument>

namespace korvane::integration {

QString plain_tooltip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // Escaping comes before wrapping, so only the added paragraph acts as markup.
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace korvane::integration
