#include "accounts/activity_reading.h"

#include "accounts/activity_views.h"
#include "integration/core/paths.h"
#include "integration/core/utf8.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

namespace korvane::accounts {

namespace {

// ASCII digits only: a date value becomes part of a file path.
constexpr QStringView DATE_PATTERN = u"[0-9]{4}-[0-9]{2}-[0-9]{2}";

// The groups of the activity-line pattern.
enum LineGroup { TIMESTAMP = 1, LABEL, ACCOUNT, MESSAGE };

const QRegularExpression& activity_line_pattern()
{
    // The line holds no line end, so "." may take every character, as the writer allows.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(
            R"(\[([0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2})\] )"
            R"(\[(INFO|WAITING|SUCCESS|WARNING|ERROR)\](?: \[([^\]]+)\])? (.*))")),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

const QRegularExpression& date_pattern()
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(DATE_PATTERN.toString()));
    return pattern;
}

const QRegularExpression& saved_day_name_pattern()
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("activity-(") + DATE_PATTERN.toString() + QStringLiteral(")\\.log")));
    return pattern;
}

bool is_line_end(char byte)
{
    return byte == '\r' || byte == '\n';
}

// A line whose bytes, white space at its ends aside, are more than these is longer than an
// entry shows, since a character takes at most four bytes. Only this start of it is decoded:
// its last three characters may stand for one that the cut splits, the others are the line's own.
constexpr qsizetype DECODED_START_OF_LONG_LINE = 4 * (LONGEST_SHOWN_LINE + 4);

// The mark that a file written as UTF-8 with a byte-order mark starts with.
constexpr QByteArrayView BYTE_ORDER_MARK("\xEF\xBB\xBF");

QByteArrayView without_byte_order_mark(QByteArrayView file_start)
{
    return file_start.startsWith(BYTE_ORDER_MARK) ? file_start.sliced(BYTE_ORDER_MARK.size()) : file_start;
}

// A line's bytes as text. Each line is decoded on its own, so a byte-order mark that begins one
// stays a character, as it would in the middle of the whole file's text (the file's own mark is
// taken off first). Bytes that are not UTF-8 read as U+FFFD.
QString decoded(QByteArrayView bytes)
{
    QStringDecoder decoder(
        QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// The entry of a line that is trimmed and cut to what an entry shows.
std::optional<ActivityEntry> entry_of_shown_line(const QString& line)
{
    const QRegularExpressionMatch match = activity_line_pattern().match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return detail::build_activity_entry(match.captured(TIMESTAMP), match.captured(LABEL), match.captured(MESSAGE),
        match.captured(ACCOUNT));
}

// parse_activity_line of the decoded line, decoding no more of a long line than it shows.
std::optional<ActivityEntry> entry_of_line_bytes(QByteArrayView line)
{
    const std::string_view trimmed =
        integration::trim_white_space(std::string_view(line.data(), static_cast<std::size_t>(line.size())));
    const auto length = static_cast<qsizetype>(trimmed.size());
    return entry_of_shown_line(
        detail::shown_line(decoded(QByteArrayView(trimmed.data(), std::min(length, DECODED_START_OF_LONG_LINE)))));
}

// The newest `limit` entries of an activity text, in file order, found from its last line back,
// so that older lines are not even looked at. Lines are the runs between line ends, whichever they
// are: the empty ones between the two halves of a CR LF hold no entry anyway.
QList<ActivityEntry> newest_entries_of_text(QByteArrayView bytes, qsizetype limit)
{
    QList<ActivityEntry> newestFirst;
    qsizetype end = bytes.size();
    while (end > 0 && newestFirst.size() < limit) {
        qsizetype start = end;
        while (start > 0 && !is_line_end(bytes.at(start - 1)))
            --start;
        if (start < end) {
            if (std::optional<ActivityEntry> entry = entry_of_line_bytes(bytes.sliced(start, end - start)))
                newestFirst.append(std::move(*entry));
        }
        end = start > 0 ? start - 1 : 0;
    }
    std::reverse(newestFirst.begin(), newestFirst.end());
    return newestFirst;
}

} // namespace

std::optional<ActivityEntry> parse_activity_line(const QString& line)
{
    return entry_of_shown_line(detail::shown_line(detail::trim_log_text(line)));
}

bool is_activity_date(QStringView date_value)
{
    return date_pattern().match(date_value).hasMatch();
}

QString activity_file_path(const QString& logs_dir, const QString& date_value)
{
    const QString name = QStringLiteral("activity-") + date_value + QStringLiteral(".log");
    return QString::fromStdString(integration::path_join(logs_dir.toStdString(), name.toStdString()));
}

QList<ActivityEntry> read_activity_file(const QString& logs_dir, const QString& date_value)
{
    if (!is_activity_date(date_value))
        return {};
    return detail::read_activity_file_at(activity_file_path(logs_dir, date_value), detail::ACTIVITY_READ_CHUNK);
}

QStringList list_activity_dates(const QString& logs_dir, const QString& today)
{
    const QDir folder(logs_dir);
    if (logs_dir.isEmpty() || !folder.exists())
        return {};
    QSet<QString> dates;
    const QStringList names =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = saved_day_name_pattern().match(name);
        if (match.hasMatch() && match.captured(1) != today)
            dates.insert(match.captured(1));
    }
    QStringList sorted(dates.begin(), dates.end());
    // Fixed-width dates: descending text order is newest first.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    return sorted;
}

namespace detail {

QList<ActivityEntry> parse_activity_text(QByteArrayView bytes)
{
    const QByteArrayView text = without_byte_order_mark(bytes);
    QList<ActivityEntry> entries;
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start <= size) {
        qsizetype end = start;
        while (end < size && !is_line_end(text.at(end)))
            ++end;
        if (end > start) {
            if (std::optional<ActivityEntry> entry = entry_of_line_bytes(text.sliced(start, end - start)))
                entries.append(std::move(*entry));
        }
        // CR LF is one line end.
        const bool crLf = end + 1 < size && text.at(end) == '\r' && text.at(end + 1) == '\n';
        start = end + (crLf ? 2 : 1);
    }
    return entries;
}

std::optional<QList<ActivityEntry>> read_newest_activity_entries(qint64 size, const ByteRangeReader& read_at,
    qsizetype limit, qint64 chunk_size)
{
    chunk_size = std::max<qint64>(chunk_size, 1);
    // Every piece starts at a line end (or the file's start) and ends where the previous piece
    // begins, so no line and no character is cut: a line end is ASCII, never inside a UTF-8
    // sequence, and a CR LF cut in two only adds an empty line, which holds no entry.
    // Each piece's entries in file order, the newest piece first; together never more than `limit`.
    QList<QList<ActivityEntry>> pieces;
    qsizetype found = 0;
    // The start of the chunk read before, up to its first line end: the end of the line that the
    // next chunk ends in. Chunks without a line end are not kept: when the start of such a long
    // line is found, the line is read once more as a whole, so it is held once, not twice.
    QByteArray openLineEnd;
    bool openLineEndKept = true;
    qint64 pieceEnd = size;
    qint64 position = size;
    while (position > 0 && found < limit) {
        const qint64 length = std::min(chunk_size, position);
        position -= length;
        std::optional<QByteArray> chunk = read_at(position, length);
        if (!chunk || chunk->size() != length)
            return std::nullopt;

        qsizetype cut = 0;
        if (position > 0) {
            const auto lineEnd = std::find_if(chunk->cbegin(), chunk->cend(), is_line_end);
            if (lineEnd == chunk->cend()) {
                openLineEnd.clear();
                openLineEndKept = false;
                continue;
            }
            cut = std::distance(chunk->cbegin(), lineEnd);
        }
        const qint64 pieceStart = position + cut;
        QByteArray piece;
        if (openLineEndKept) {
            piece = chunk->sliced(cut) + openLineEnd;
        } else {
            std::optional<QByteArray> whole = read_at(pieceStart, pieceEnd - pieceStart);
            if (!whole || whole->size() != pieceEnd - pieceStart)
                return std::nullopt;
            piece = std::move(*whole);
        }
        openLineEnd = chunk->first(cut);
        openLineEndKept = true;
        pieceEnd = pieceStart;

        QList<ActivityEntry> entries =
            newest_entries_of_text(position == 0 ? without_byte_order_mark(piece) : QByteArrayView(piece), limit - found);
        found += entries.size();
        pieces.append(std::move(entries));
    }

    QList<ActivityEntry> entries;
    entries.reserve(found);
    for (auto piece = pieces.crbegin(); piece != pieces.crend(); ++piece)
        entries.append(*piece);
    return entries;
}

QList<ActivityEntry> read_activity_file_at(const QString& path, qint64 chunk_size)
{
    // A regular file only: opening a pipe in its place would wait for a writer for good.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const ByteRangeReader read_at = [&file](qint64 offset, qint64 length) -> std::optional<QByteArray> {
        if (!file.seek(offset))
            return std::nullopt;
        QByteArray bytes = file.read(length);
        if (bytes.size() != length)
            return std::nullopt;
        return bytes;
    };
    return read_newest_activity_entries(file.size(), read_at, ACTIVITY_VIEW_LIMIT, chunk_size)
        .value_or(QList<ActivityEntry>());
}

} // namespace detail

} // namespace korvane::accounts
