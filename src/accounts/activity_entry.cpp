#include "accounts/activity_entry.h"

#include "integration/white_space_text.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <array>

namespace korvane::accounts {

namespace {

struct LevelStyle {
    QStringView name;
    QStringView label;
    QStringView color;
};

constexpr std::array<LevelStyle, 5> LEVEL_STYLES{{
    {u"info", u"INFO", u"#61afef"},
    {u"waiting", u"WAITING", u"#e5c07b"},
    {u"success", u"SUCCESS", u"#98c379"},
    {u"warning", u"WARNING", u"#d19a66"},
    {u"error", u"ERROR", u"#e06c75"},
}};

// The fallback for unknown names and labels, so the info row must stay first in the table.
constexpr const LevelStyle& INFO_STYLE = LEVEL_STYLES[0];

struct HtmlEntity {
    QChar character;
    QStringView text;
};

// Each character is replaced once, so "&" needs no special order against the entities.
constexpr std::array<HtmlEntity, 5> HTML_ENTITIES{{
    {u'&', u"&amp;"},
    {u'<', u"&lt;"},
    {u'>', u"&gt;"},
    {u'"', u"&quot;"},
    {u'\'', u"&#x27;"},
}};

// Each of these characters is replaced on its own, so a CR LF inside a text leaves two blanks.
bool breaks_line(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The separators too: the viewer's document would begin a new block or line at them.
QString with_line_breaks_blanked(QString text)
{
    std::replace_if(text.begin(), text.end(), breaks_line, QLatin1Char(' '));
    return text;
}

// QTextDocument's marks of a frame's start and end: in the text they would split the entry.
bool is_frame_mark(QChar c)
{
    return c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

// The time of day of a well-formed stamp, else the stamp's last eight characters.
// "dddd-dd-dd dd:dd:dd" in ASCII digits, the form every written stamp has.
bool has_stamp_digits(const QString& stamp)
{
    constexpr QStringView SHAPE = u"0000-00-00 00:00:00";
    if (stamp.size() != SHAPE.size())
        return false;
    for (qsizetype index = 0; index < SHAPE.size(); ++index) {
        const QChar c = stamp.at(index);
        // A 0 in SHAPE stands for any ASCII digit; the dashes, the blank and the colons must match
        // exactly.
        const bool fits = SHAPE.at(index) == u'0' ? (c >= u'0' && c <= u'9') : c == SHAPE.at(index);
        if (!fits)
            return false;
    }
    return true;
}

// The quick check looks at the form only, so "2024-99-99 12:34:56" gives "12:34:56" although its
// date does not exist. A stamp shorter than eight characters comes back whole.
QString display_time(const QString& stamp)
{
    constexpr qsizetype STAMP_LENGTH = 19;
    constexpr qsizetype DATE_LENGTH = 10;
    // Parsed or not, such a stamp shows its last eight characters; the log reader builds
    // hundreds of entries at a time, and parsing dates is slow.
    if (has_stamp_digits(stamp))
        return stamp.right(8);
    if (stamp.size() == STAMP_LENGTH && stamp.at(DATE_LENGTH) == QLatin1Char(' ')) {
        const QDate date = QDate::fromString(stamp.left(DATE_LENGTH), QStringLiteral("yyyy-MM-dd"));
        const QTime time = QTime::fromString(stamp.mid(DATE_LENGTH + 1), QStringLiteral("HH:mm:ss"));
        if (date.isValid() && time.isValid())
            return time.toString(QStringLiteral("HH:mm:ss"));
    }
    return stamp.right(8);
}

} // namespace

QString log_level_label(QStringView level)
{
    for (const LevelStyle& style : LEVEL_STYLES) {
        if (style.name == level)
            return style.label.toString();
    }
    return INFO_STYLE.label.toString();
}

// Looks up by label, not by level name: "error" in lower case matches no label and gets the colour
// of INFO.
QString log_label_color(QStringView label)
{
    for (const LevelStyle& style : LEVEL_STYLES) {
        if (style.label == label)
            return style.color.toString();
    }
    return INFO_STYLE.color.toString();
}

namespace detail {

QString trim_log_text(const QString& value)
{
    return integration::white_space_trimmed(value);
}

QString to_one_line(const QString& value)
{
    return trim_log_text(with_line_breaks_blanked(value));
}

// Works on raw text and must run once per text: "a&b" becomes "a&amp;b", and a second pass would
// make that "a&amp;amp;b". Flattening comes first, so no line break reaches the markup.
QString sanitize_log_text(const QString& value)
{
    const QString line = to_one_line(value);
    QString escaped;
    escaped.reserve(line.size());
    for (const QChar c : line) {
        const auto entity = std::find_if(HTML_ENTITIES.begin(), HTML_ENTITIES.end(),
            [c](const HtmlEntity& candidate) { return candidate.character == c; });
        if (entity != HTML_ENTITIES.end())
            escaped += entity->text;
        else if (is_frame_mark(c))
            escaped += QChar::ReplacementCharacter;
        else
            escaped += c;
    }
    return escaped;
}

// `end` counts UTF-16 units while `shown` counts code points: 4000 emoji outside the basic plane
// fill 8000 units and are still shown whole. An unpaired surrogate counts as one.
QString shown_line(const QString& line)
{
    qsizetype end = 0;
    for (qsizetype shown = 0; shown < LONGEST_SHOWN_LINE; ++shown) {
        if (end == line.size())
            return line;
        const bool pair = end + 1 < line.size() && line.at(end).isHighSurrogate() && line.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    // A line of exactly LONGEST_SHOWN_LINE code points leaves the loop with nothing left over, so
    // it gets no "…".
    if (end == line.size())
        return line;
    return line.first(end) + QStringLiteral("…");
}

ActivityEntry build_activity_entry(const QString& full_timestamp, const QString& label, const QString& message,
    const QString& account)
{
    const QString accountPart = account.isEmpty()
        ? QString()
        : QStringLiteral("<span style=\"color:#c7cbd1; font-weight:600;\">[") + sanitize_log_text(account)
            + QStringLiteral("]</span> ");

    ActivityEntry entry;
    entry.html = QStringLiteral("<div style=\"margin:2px 0; white-space:nowrap;\"><span style=\"color:#737985;\">")
        + sanitize_log_text(display_time(full_timestamp))
        + QStringLiteral("</span>&nbsp;&nbsp;<span style=\"color:") + log_label_color(label)
        + QStringLiteral("; font-weight:700;\">") + sanitize_log_text(label)
        + QStringLiteral("</span>&nbsp;&nbsp;") + accountPart + QStringLiteral("<span style=\"color:#e6e6e6;\">")
        + sanitize_log_text(message) + QStringLiteral("</span></div>");

    entry.plain = QLatin1Char('[') + full_timestamp + QStringLiteral("] [") + label + QLatin1Char(']');
    if (!account.isEmpty())
        entry.plain += QStringLiteral(" [") + account + QLatin1Char(']');
    entry.plain += QLatin1Char(' ') + message;
    // A line read from a file may hold separators that the writer would have blanked; the copied
    // text and the Today view's comparison take the entry as the writer makes it.
    entry.plain = with_line_breaks_blanked(entry.plain);
    return entry;
}

} // namespace detail

} // namespace korvane::accounts
