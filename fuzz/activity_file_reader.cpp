// Reading an activity file back from its end gives exactly what reading the whole file gives, for
// any bytes, chunk size and number of entries wanted.

#include "accounts/activity_reading.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes choose the chunk size and how many entries are wanted.
    const qint64 chunk = 1 + data[0] % 64;
    const qsizetype limit = data[1] % 2 == 0 ? 800 : 1 + data[1] % 8;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));

    namespace detail = korvane::accounts::detail;
    QList<korvane::accounts::ActivityEntry> whole = detail::parse_activity_text(bytes);
    if (whole.size() > limit)
        whole.remove(0, whole.size() - limit);

    const detail::ByteRangeReader read_at = [&bytes](qint64 offset, qint64 length) -> std::optional<QByteArray> {
        return bytes.mid(offset, length);
    };
    const std::optional<QList<korvane::accounts::ActivityEntry>> fromEnd =
        detail::read_newest_activity_entries(bytes.size(), read_at, limit, chunk);
    if (!fromEnd || *fromEnd != whole)
        std::abort();
    return 0;
}
