// Reading an activity file back from its end gives exactly what reading the whole file gives, for
// any bytes, chunk size and number of entries wanted; and reading the bytes line by line gives
// what decoding the whole text and parsing each line as text gives, long lines included.

#include "accounts/activity_entry.h"
#include "accounts/activity_reading.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

QList<korvane::accounts::ActivityEntry> decoded_text_reading(const QByteArray& bytes)
{
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    QList<korvane::accounts::ActivityEntry> entries;
    for (const QString& line : QString::fromUtf8(bytes).split(lineEnd)) {
        if (std::optional<korvane::accounts::ActivityEntry> entry = korvane::accounts::parse_activity_line(line))
            entries.append(*entry);
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes choose the chunk size, how many entries are wanted and whether the rest
    // is repeated until its lines may be longer than an entry shows.
    const qint64 chunk = 1 + data[0] % 64;
    const qsizetype limit = data[1] % 2 == 0 ? 800 : 1 + data[1] % 8;
    QByteArray bytes(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));
    if ((data[0] & 0x80u) != 0 && !bytes.isEmpty()) {
        const qsizetype longLine = 4 * korvane::accounts::LONGEST_SHOWN_LINE + 64;
        bytes = bytes.repeated(longLine / bytes.size() + 1);
    }

    namespace detail = korvane::accounts::detail;
    QList<korvane::accounts::ActivityEntry> whole = detail::parse_activity_text(bytes);
    if (whole != decoded_text_reading(bytes))
        std::abort();
    if (whole.size() > limit)
        whole.remove(0, whole.size() - limit);

    const detail::ByteRangeReader read_at = [&bytes](qint64 offset, qint64 length) -> std::optional<QByteArray> {
        return bytes.mid(offset, length);
    };
    // Long texts in large chunks, so that a run stays quick.
    const qint64 chunkSize = bytes.size() > 4096 ? chunk * 256 : chunk;
    const std::optional<QList<korvane::accounts::ActivityEntry>> fromEnd =
        detail::read_newest_activity_entries(bytes.size(), read_at, limit, chunkSize);
    if (!fromEnd || *fromEnd != whole)
        std::abort();
    return 0;
}
