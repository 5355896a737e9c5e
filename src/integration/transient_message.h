#pragma once

#include <QString>

class QWidget;

namespace korvane::integration {

inline constexpr int DEFAULT_TEMP_MESSAGE_TIMEOUT_MS = 3000;

// A small modeless window over `parent` with one plain text (never markup), which closes and deletes itself after
// `timeout_ms` (or when the user closes it). Returns at once. Nothing is shown while `parent`
// reports a shutdown; a dialog as parent always gets its message. GUI thread only.
void show_temp_message(QWidget* parent, const QString& title, const QString& text,
    int timeout_ms = DEFAULT_TEMP_MESSAGE_TIMEOUT_MS);

// The same for an answer to what the user just did: over the program's active window when that is
// `owner` or one of its dialogs (a modal dialog in front would hide a message over `owner`), else
// over `owner`. Nothing is shown while `owner` reports a shutdown.
void show_temp_message_in_front(QWidget* owner, const QString& title, const QString& text,
    int timeout_ms = DEFAULT_TEMP_MESSAGE_TIMEOUT_MS);

} // namespace korvane::integration
