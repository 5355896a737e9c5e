#pragma once

// Tooltips that show the user's or the file system's text as it stands.

#include <QString>

namespace korvane::integration {

// A tooltip for `text` that Qt shows exactly as written. A tooltip has no text format of its own:
// Qt takes it for markup when it merely looks like markup (a tag such as "<b>", or "&lt;", in its
// first line). Such a text comes back escaped, in a paragraph that keeps its spaces and line
// breaks and does not wrap, as a plain tooltip shows them; any other text, the empty one too,
// comes back unchanged.
[[nodiscard]] QString plain_tooltip(const QString& text);

} // namespace korvane::integration
