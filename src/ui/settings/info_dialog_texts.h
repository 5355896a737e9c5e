#pragma once

// The information dialog's texts in its two languages.

#include "integration/core/cleo_status.h"

#include <QString>

namespace korvane::ui {

enum class InfoLanguage { romanian, english };

struct InfoTexts {
    QString window_title;
    QString title;
    QString subtitle;
    QString multiprocess_title;
    QString multiprocess_badge;
    QString multiprocess_text;
    QString multiprocess_note;
    QString instructions_button;
    QString cleo_text;
    QString cleo_warning;
    QString fallback_title;
    QString fallback_text;
    QString warning_text;
    QString close_button;
    // Worded in the language the button switches to.
    QString language_tooltip;
    QString instructions_title;
    QString instructions_text;
};

[[nodiscard]] const InfoTexts& info_texts(InfoLanguage language);

// What the CLEO badge says of a folder's state.
struct InfoCleoBadge {
    QString text;
    QString color;
    QString sentence;
};

[[nodiscard]] InfoCleoBadge info_cleo_badge(integration::CleoState state, InfoLanguage language);

} // namespace korvane::ui
