/*
 * Checks how activity log lines become entries, from single lines through day files to the views
 * that merge a file with the running session. The reader that starts at a file's end is compared
 * with a parse of the whole file, which is in turn compared with a parse of fully decoded text.
 * Byte sources in memory replace files where chunk sizes, failed reads or the amount requested
 * matter; other tests write day files into a temporary folder of their own. Logs take their time
 * from a clock the test sets, so stamps and file dates are known beforehand.
 */
#include "accounts/activity_log.h"
#include "accounts/activity_reading.h"
#include "accounts/activity_views.h"

#include "activity_files.h"
#include "named_pipe.h"
#include "sandbox.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using korvane::accounts::ActivityEntry;
using korvane::accounts::ActivityLog;
using korvane::accounts::ActivityView;
using korvane::accounts::ActivityViewMode;
namespace accounts = korvane::accounts;
namespace detail = korvane::accounts::detail;
using korvane::testing::file_bytes;
using korvane::testing::ManualClock;
using korvane::testing::NamedPipe;
using korvane::testing::START;
using korvane::testing::write_file;

namespace {

// The stamp is the same in each line, so the number alone tells entries apart. With "" as the end,
// the result is the text an entry's plain form should have, because entries carry no line end.
QByteArray line(int number, const char* end = "\r\n")
{
    // line(7) is 38 bytes: 29 for the stamp and label with their blanks, 7 for "entry 7" and 2 for
    // the line end. The sizes in the tests below follow from this.
    return "[2024-03-04 10:00:00] [INFO] entry " + QByteArray::number(number) + end;
}

QStringList plains(const QList<ActivityEntry>& entries)
{
    QStringList texts;
    for (const ActivityEntry& entry : entries)
        texts.append(entry.plain);
    return texts;
}

ActivityEntry entry_of(const QString& plain)
{
    // Text that does not parse still gives an entry, with empty html and the text itself as the
    // plain form, so the merge test can build its lists without unwrapping optionals.
    return accounts::parse_activity_line(plain).value_or(ActivityEntry{QString(), plain});
}

// What reading the whole file gives: every entry, then the newest `limit`.
QList<ActivityEntry> whole_file_reading(const QByteArray& bytes, qsizetype limit)
{
    // This is the slow reference for the end reader: it parses everything and then drops from the
    // front. With 1000 entries and a limit of 800, the first 200 go and file order stays as it
    // was.
    QList<ActivityEntry> entries = detail::parse_activity_text(bytes);
    if (entries.size() > limit)
        entries.remove(0, entries.size() - limit);
    return entries;
}

// Reading as text: the whole text decoded, then each line parsed as text.
QList<ActivityEntry> decoded_text_reading(const QByteArray& bytes)
{
    QList<ActivityEntry> entries;
    // Each \r and each \n splits by itself, so "\r\n" leaves an empty piece between the two. That
    // piece parses to no entry, which is why the different line ends need no handling of their own
    // here.
    for (const QString& text : QString::fromUtf8(bytes).split(QRegularExpression(QStringLiteral("[\r\n]")))) {
        if (std::optional<ActivityEntry> entry = accounts::parse_activity_line(text))
            entries.append(*entry);
    }
    return entries;
}

qsizetype code_points(const QString& text)
{
    // QString::size() counts UTF-16 units, so an emoji counts as two there and as one here. The
    // limit on shown lines is checked in whole characters and needs this count.
    return static_cast<qsizetype>(text.toUcs4().size());
}

std::optional<QList<ActivityEntry>> end_reading(const QByteArray& bytes, qsizetype limit, qint64 chunk)
{
    // QByteArray::mid clips a range that runs past the end, and this source reports no failure, so
    // an empty optional from end_reading could come only from the reader itself. The bytes are
    // captured by reference and outlive the call.
    const detail::ByteRangeReader read_at = [&bytes](qint64 offset, qint64 length) -> std::optional<QByteArray> {
        return bytes.mid(offset, length);
    };
    return detail::read_newest_activity_entries(bytes.size(), read_at, limit, chunk);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table
// for the slot it is named after. The class has no fields, so tests share nothing through it and
// can run alone or in any order.
class ActivityReadingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyLineTheWriterMakesReadsBackAsTheTrimmedLine_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("readsBack");
        // False where the line is ambiguous: the entry then has the same plain form, not the same parts.
        QTest::addColumn<bool>("sameParts");

        QTest::newRow("info") << "info" << "" << "Application started and ready." << true << true;
        QTest::newRow("waiting, account") << "waiting" << "Ana" << "Waiting for the dialog." << true << true;
        QTest::newRow("success") << "success" << "Ion Pop" << "Logged in." << true << true;
        QTest::newRow("warning") << "warning" << "" << "Slow." << true << true;
        QTest::newRow("error") << "error" << "Ana" << "Failed." << true << true;
        QTest::newRow("brackets in the message") << "info" << "Ana" << "Got [3] of [5] ]" << true << true;
        QTest::newRow("markup and quotes") << "info" << "<b>" << "a<b & \"c\" 'd'" << true << true;
        QTest::newRow("non-ASCII") << "info" << "Ștefan" << "Bună ziua ✓ 😀" << true << true;
        // The line holds "[a]b] Hi", where the first ] can be taken as the end of the account. The
        // text survives whole, but its split into account and message may differ from what was
        // written.
        QTest::newRow("account containing ]") << "info" << "a]b" << "Hi" << true << false;
        // Without an account, "[x] y" after the label looks just like account x with message y, so
        // the plain form matches while the html does not.
        QTest::newRow("message starting with brackets") << "info" << "" << "[x] y" << true << false;
        // Nothing follows the label here, and a line without a message is no entry. The next row
        // has an account, whose brackets then take the message's place, so that line does read
        // back.
        QTest::newRow("empty message") << "info" << "" << "" << false << false;
        QTest::newRow("empty message, account") << "error" << "Ana" << "" << true << false;
    }

    void everyLineTheWriterMakesReadsBackAsTheTrimmedLine()
    {
        QFETCH(QString, level);
        QFETCH(QString, account);
        QFETCH(QString, message);
        QFETCH(bool, readsBack);
        QFETCH(bool, sameParts);

        const QTemporaryDir scratch;
        ManualClock clock;
        ActivityLog log(scratch.filePath(QStringLiteral("logs")), clock.clock());
        log.add_log(message, level, account);
        // The entry the log made in memory while writing; its html is the reference for the entry
        // parsed back from the file.
        const ActivityEntry written = log.activity_logs().first();
        const QString lineText = QString::fromUtf8(file_bytes(log.current_activity_file()));

        const std::optional<ActivityEntry> read = accounts::parse_activity_line(lineText);
        QCOMPARE(read.has_value(), readsBack);
        // The day asked for is the clock's start day, 2024-03-05. The clock stands still, so the
        // line just written is in that day's file.
        const QList<ActivityEntry> fromFile = log.get_activity_entries({ActivityViewMode::Day, "2024-03-05"});
        QCOMPARE(fromFile.size(), readsBack ? 1 : 0);
        // The checks below dereference the optional, so rows that expect no entry must stop here.
        if (!readsBack)
            return;
        QCOMPARE(read->plain, lineText.trimmed());
        QCOMPARE(fromFile.first(), *read);
        // Both directions count: a row marked ambiguous also fails if its html turns out equal,
        // which keeps the table's sameParts column honest.
        QCOMPARE(read->html == written.html, sameParts);
        // The one row with an empty message that gets this far is the one with account Ana. Its
        // brackets must be shown in the message's span, not as an account.
        if (message.isEmpty())
            QVERIFY(read->html.contains(QStringLiteral("<span style=\"color:#e6e6e6;\">[Ana]</span>")));
    }

    void linesOfOtherShapesAreNotEntries_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("plain"); // empty: no entry
        const QString at = QStringLiteral("[2024-03-05 07:08:09] ");
        // Blanks and tabs on both sides are dropped before the shape is checked, so the expected
        // plain form starts at the stamp's bracket and ends with the message.
        QTest::newRow("blanks around") << " \t" + at + "[INFO] x \t" << at + "[INFO] x";
        QTest::newRow("label in small letters") << at + "[info] x" << "";
        QTest::newRow("unknown label") << at + "[DEBUG] x" << "";
        QTest::newRow("no blank before the message") << at + "[INFO]x" << "";
        QTest::newRow("short stamp") << "[2024-3-05 07:08:09] [INFO] x" << "";
        // These are digits to Unicode but not to the log's format. A check built on a general "is
        // a digit" test would let them through.
        QTest::newRow("non-ASCII digits in the stamp") << "[٢٠٢٤-03-05 07:08:09] [INFO] x" << "";
        QTest::newRow("text before the stamp") << "x " + at + "[INFO] y" << "";
        QTest::newRow("truncated") << "[2024-03-05 07:0" << "";
        QTest::newRow("empty") << "" << "";
        // Empty brackets do not stop the line from being an entry, and they stay in its plain
        // form.
        QTest::newRow("empty brackets are message") << at + "[INFO] [] x" << at + "[INFO] [] x";
    }

    void linesOfOtherShapesAreNotEntries()
    {
        QFETCH(QString, line);
        QFETCH(QString, plain);
        const std::optional<ActivityEntry> entry = accounts::parse_activity_line(line);
        // An empty expected text stands for "no entry", so one column carries both the verdict and
        // the text.
        QCOMPARE(entry.has_value(), !plain.isEmpty());
        if (entry)
            QCOMPARE(entry->plain, plain);
    }

    void aDayFileGivesItsNewest800InFileOrder()
    {
        const QTemporaryDir scratch;
        QByteArray bytes;
        // A foreign line follows every seventh entry, 142 in all. They must not count towards the
        // 800, or the first entry returned would be a later one than expected.
        for (int i = 1; i <= 1000; ++i)
            bytes += line(i) + (i % 7 == 0 ? "noise between entries\r\n" : "");
        write_file(scratch.filePath(QStringLiteral("activity-2024-03-04.log")), bytes);

        const QList<ActivityEntry> entries = accounts::read_activity_file(scratch.path(), QStringLiteral("2024-03-04"));
        QCOMPARE(entries.size(), 800);
        // The newest 800 of 1000 entries start at number 1000 - 800 + 1 = 201.
        QCOMPARE(entries.first().plain, QString::fromUtf8(line(201, "")));
        QCOMPARE(entries.last().plain, QString::fromUtf8(line(1000, "")));
    }

    void fileBytesAndLineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("messages");
        const QByteArray at = "[2024-03-04 10:00:00] [INFO] ";
        // After "cr" come \r, \r\n and \n in a row, which make empty lines and no entries. The
        // last line has no end at all and still counts.
        QTest::newRow("mixed line ends") << at + "crlf\r\n" + at + "lf\n" + at + "cr\r" + "\r\n\n" + at + "last"
                                         << QStringList{"crlf", "lf", "cr", "last"};
        // Each stray byte becomes one replacement character: two for \xff\xfe, two for the cut
        // three-byte sequence and two for the cut four-byte one. The cut sequence before \r\n must
        // not swallow the line end, or the next entry would be lost.
        QTest::newRow("invalid UTF-8") << at + "bad \xff\xfe byte\r\n" + at + "cut \xE2\x82\r\n" + at + "end \xF0\x9F"
                                       << QStringList{"bad \uFFFD\uFFFD byte", "cut \uFFFD\uFFFD", "end \uFFFD\uFFFD"};
        QTest::newRow("valid UTF-8") << at + "ș ✓ 😀\r\n" << QStringList{"ș ✓ 😀"};
        // The last line breaks off inside its stamp, as after an interrupted write, and is dropped
        // without harming the entry before it.
        QTest::newRow("foreign lines and a truncated one") << "hello\r\n" + at + "kept\r\n[2024-03-04 10:0"
                                                           << QStringList{"kept"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }

    void fileBytesAndLineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, messages);
        const QTemporaryDir scratch;
        write_file(scratch.filePath(QStringLiteral("activity-2024-03-04.log")), bytes);

        QStringList read;
        // The prefix cut off here is 29 characters long and the same for each entry, so what
        // remains is the message alone.
        for (const ActivityEntry& entry : accounts::read_activity_file(scratch.path(), QStringLiteral("2024-03-04")))
            read.append(entry.plain.mid(QStringLiteral("[2024-03-04 10:00:00] [INFO] ").size()));
        QCOMPARE(read, messages);
    }

    void aFileThatCannotBeReadGivesNothing()
    {
        const QTemporaryDir scratch;
        const QString path = accounts::activity_file_path(scratch.path(), QStringLiteral("2024-03-04"));
        QVERIFY(accounts::read_activity_file(scratch.path(), QStringLiteral("2024-03-04")).isEmpty()); // missing

        write_file(path, line(1));
        {
            // The guard's scope ends before the next reading, which finds the entry again. That
            // shows the empty result came from the file being unreadable and not from its content.
            const korvane::testing::UnreadableFile unreadable(path);
            QVERIFY(accounts::read_activity_file(scratch.path(), QStringLiteral("2024-03-04")).isEmpty());
        }
        QCOMPARE(accounts::read_activity_file(scratch.path(), QStringLiteral("2024-03-04")).size(), 1);

        // The file has to go first, since a folder cannot be made under a name that is taken. The
        // folder is removed again below for the same reason, before the pipe is made.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path)); // a folder in the file's place
        QVERIFY(accounts::read_activity_file(scratch.path(), QStringLiteral("2024-03-04")).isEmpty());
        QVERIFY(QDir(path).removeRecursively());
        {
            // A named pipe in its place would wait for a writer that never comes.
            const NamedPipe pipe(path);
            // Without a pipe in place the next check would pass simply because the file is
            // missing, so its creation is verified first.
            QVERIFY(pipe.made());
            QVERIFY(accounts::read_activity_file(scratch.path(), QStringLiteral("2024-03-04")).isEmpty());
            QVERIFY2(!pipe.ran_out_of_patience(), "the reader waited on the pipe");
        }

        // A read that fails half-way drops what was read before it.
        QByteArray bytes;
        // Ten lines make 9 * 38 + 39 = 381 bytes, far more than one chunk of 64, so the reader
        // needs further reads after the first.
        for (int i = 1; i <= 10; ++i)
            bytes += line(i);
        int reads = 0;
        // The first call succeeds and the second gives no bytes, so the failure arrives when the
        // reader already holds part of the file.
        const detail::ByteRangeReader failsSecond = [&](qint64 offset, qint64 length) -> std::optional<QByteArray> {
            if (++reads == 2)
                return std::nullopt;
            return bytes.mid(offset, length);
        };
        // A failed read makes the whole result empty as an optional, which a caller can tell from
        // an empty list of entries.
        QVERIFY(!detail::read_newest_activity_entries(bytes.size(), failsSecond, 800, 64).has_value());
    }

    void onlyADateShapedValueReachesThePath_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("read");
        QTest::newRow("a day") << "2024-03-04" << true;
        // The check is about shape and not about the calendar: four, two and two digits are
        // enough, so month 13 is accepted.
        QTest::newRow("an impossible day") << "2024-13-45" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("one-digit month") << "2024-3-04" << false;
        QTest::newRow("a way out of the folder") << "x/../../outside/activity-2024-03-04" << false;
        // In many regular expressions $ also matches just before a final line end, so a check that
        // relies on it would accept this value.
        QTest::newRow("a line end") << "2024-03-04\n" << false;
        QTest::newRow("other digits") << "٢٠٢٤-03-04" << false;
    }

    void onlyADateShapedValueReachesThePath()
    {
        QFETCH(QString, date);
        QFETCH(bool, read);
        const QTemporaryDir scratch;
        const QString logsDir = scratch.filePath(QStringLiteral("logs"));
        // Without the check, the way out would reach the outside file through a folder of that name.
        QVERIFY(QDir().mkpath(logsDir + QStringLiteral("/activity-x")));
        // A file is put at the very path each value leads to, even for values that must be
        // refused. An empty reading then means the value was turned away, not that nothing was
        // there.
        write_file(accounts::activity_file_path(logsDir, date), line(1));
        write_file(scratch.filePath(QStringLiteral("outside/activity-2024-03-04.log")), line(2));

        QCOMPARE(accounts::is_activity_date(date), read);
        QCOMPARE(accounts::read_activity_file(logsDir, date).size(), read ? 1 : 0);
    }

    void theEndReaderMatchesTheWholeFileReader()
    {
        // Lines of every shape, a multi-byte character or a line end at every offset that a
        // chunk boundary can hit, invalid bytes and each line end.
        const QList<QByteArray> ends{"\r\n", "\n", "\r", "\r\r\n", "\n\r"};
        // The bodies mix valid entries, junk, an empty line and broken sequences. One starts with
        // a byte order mark, which QString::fromUtf8 drops at the start of its input but keeps
        // further on, so decoding line by line must not differ from decoding the whole text.
        const QList<QByteArray> bodies{"[2024-03-04 10:00:00] [INFO] a", "[2024-03-04 10:00:00] [ERROR] [Ana] ș✓😀",
            "[2024-03-04 10:00:00] [SUCCESS] bad \xff\xE2\x82 tail", "junk \xF0\x9F\x98", "",
            "[2024-03-04 10:00:00] [WARNING] [Ion Pop] [x] y ]",
            "\xEF\xBB\xBF[2024-03-04 10:00:00] [INFO] [Ana\xE2\x80\xA9Pop] a\xE2\x80\xA8\xC2\xA0"};
        // The seed is fixed, so each run builds the same 300 files and a failure can be repeated.
        QRandomGenerator random(15);
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes;
            if (round % 10 == 0)
                bytes += "\xEF\xBB\xBF";
            // The upper bound is exclusive, giving 0 to 29 full lines, so files that are empty or
            // hold just an unfinished line occur as well.
            const int lines = random.bounded(0, 30);
            for (int i = 0; i < lines; ++i)
                bytes += bodies.at(random.bounded(bodies.size())) + ends.at(random.bounded(ends.size()));
            // About half the files end without a line end, so the reader meets a last line that
            // nothing closes.
            if (random.bounded(2) == 0)
                bytes += bodies.at(random.bounded(bodies.size()));
            // The reference itself is checked first, against the decoded text. Only then does
            // agreement with it say something about the end reader.
            QCOMPARE(detail::parse_activity_text(bytes), decoded_text_reading(bytes));
            // Limits 1 and 3 make the reader stop early in most files; 800 is more than the 30
            // lines a file can have, so it must read to the start.
            for (const qsizetype limit : {qsizetype(1), qsizetype(3), qsizetype(800)}) {
                const QList<ActivityEntry> expected = whole_file_reading(bytes, limit);
                // Chunks grow by 1 from 1 to 12 and then by 5: 17, 22, 27, 32 and 37. The small
                // ones put a boundary inside each multi-byte character and between \r and \n.
                for (qint64 chunk = 1; chunk <= 41; chunk += (chunk < 12 ? 1 : 5)) {
                    const std::optional<QList<ActivityEntry>> read = end_reading(bytes, limit, chunk);
                    QVERIFY(read.has_value());
                    // The file is printed as hex because it may hold invalid UTF-8 and line ends
                    // that a message could not show.
                    if (*read != expected)
                        QFAIL(qPrintable(QStringLiteral("round %1, limit %2, chunk %3: %4")
                                             .arg(round).arg(limit).arg(chunk).arg(QString::fromLatin1(bytes.toHex()))));
                }
            }
        }
    }

    void aLongLineShowsOnlyItsStart_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("cut");
        const QByteArray at = "[2024-03-04 10:00:00] [INFO] ";
        // The length is counted in characters with the prefix included: the 29 prefix characters
        // are taken off the number of repeats. A filler of several bytes that is one character
        // still counts once, while "ab " counts three times.
        const auto filled = [&at](qsizetype characters, const QByteArray& character) {
            return at + character.repeated(characters - at.size());
        };
        const qsizetype longest = accounts::LONGEST_SHOWN_LINE;
        // This row and the next stand on both sides of the limit: a line of exactly the longest
        // length stays whole, and one character more gets it cut.
        QTest::newRow("as long as shown") << filled(longest, "x") << false;
        QTest::newRow("one longer") << filled(longest + 1, "x") << true;
        QTest::newRow("a megabyte") << filled(1 << 20, "ab ") << true;
        QTest::newRow("two-byte characters") << filled(longest + 1, "\xC8\x9B") << true;
        // Each cuts a character in two where the line's decoded start ends.
        QTest::newRow("four-byte characters") << filled(20000, "\xF0\x9F\x98\x80") << true;
        // The extra "y" shifts the characters by one byte, so a cut at a fixed byte offset falls
        // at another place inside a character than in the row before.
        QTest::newRow("four-byte characters, one byte on") << at + "y" + QByteArray("\xF0\x9F\x98\x80").repeated(20000)
                                                           << true;
        QTest::newRow("three-byte characters") << filled(longest + 1, "\xE2\x9C\x93") << true;
        QTest::newRow("bytes that are no UTF-8") << filled(30000, "\xF0\x9F\x98") << true;
        QTest::newRow("a long account") << at + "[" + QByteArray(20000, 'a') + "] x" << true;
        // White space around the entry is dropped before its length is judged, so 200,000 blanks
        // and tabs, an ideographic space and a no-break space do not make a short entry count as
        // long.
        QTest::newRow("white space around a short entry")
            << QByteArray(100000, ' ') + "\xE3\x80\x80" + at + "short" + QByteArray(100000, '\t') + "\xC2\xA0" << false;
        QTest::newRow("white space inside is kept")
            << at + "a" + QByteArray(longest, ' ') + "b" << true;
    }

    void aLongLineShowsOnlyItsStart()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, cut);
        // A short entry on each side shows that the long line swallows neither neighbour and does
        // not fall apart into several entries.
        const QByteArray bytes = "[2024-03-04 09:00:00] [INFO] before\r\n" + line + "\r\n[2024-03-04 11:00:00] [INFO] after";

        const QList<ActivityEntry> entries = detail::parse_activity_text(bytes);
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries, decoded_text_reading(bytes));
        for (const qint64 chunk : {qint64(7), qint64(4096), detail::ACTIVITY_READ_CHUNK})
            QCOMPARE(end_reading(bytes, 800, chunk).value(), entries);

        const ActivityEntry& entry = entries.at(1);
        QCOMPARE(entry.plain.endsWith(QStringLiteral("…")), cut);
        if (cut) {
            // One more than the limit, because the ellipsis comes on top of the characters that
            // are kept.
            QCOMPARE(code_points(entry.plain), accounts::LONGEST_SHOWN_LINE + 1);
            // The ellipsis is a single UTF-16 unit, so chopping one removes just it. What is left
            // must be a true start of the line, which fails if the cut left half a character
            // behind.
            QVERIFY(QString::fromUtf8(line).startsWith(entry.plain.chopped(1)));
            QVERIFY(entry.html.endsWith(QStringLiteral("…</span></div>")));
        } else {
            QCOMPARE(entry.plain, QString::fromUtf8(line).trimmed());
        }
    }

    void theEndReaderReadsOnlyTheEndOfALargeFile()
    {
        // The first line alone is 2,000,002 bytes and no entry, so a reader that goes through the
        // whole file shows at once in the byte count.
        QByteArray bytes = QByteArray(2'000'000, 'x') + "\r\n";
        for (int i = 1; i <= 900; ++i)
            bytes += line(i);
        qint64 bytesRead = 0;
        const detail::ByteRangeReader read_at = [&](qint64 offset, qint64 length) -> std::optional<QByteArray> {
            // The length asked for is summed, not the length returned, so a request for too much
            // counts in full.
            bytesRead += length;
            return bytes.mid(offset, length);
        };
        const std::optional<QList<ActivityEntry>> entries =
            detail::read_newest_activity_entries(bytes.size(), read_at, 800, 4096);
        QVERIFY(entries.has_value());
        QCOMPARE(entries->size(), 800);
        QCOMPARE(entries->first().plain, QString::fromUtf8(line(101, "")));
        // Entries 101 to 900 take 800 * 40 = 32,000 bytes. The bound leaves room for extra chunks
        // yet lies far below the two million bytes of the long line.
        QVERIFY2(bytesRead < 200'000, qPrintable(QString::number(bytesRead)));

        // A file whose entries are fewer than wanted is read to its start, one long line included.
        QCOMPARE(whole_file_reading(bytes.left(2'000'002 + 5 * line(1).size()), 800),
            end_reading(bytes.left(2'000'002 + 5 * line(1).size()), 800, 4096).value());
    }

    void theSavedDayListHasExactNamesNewestFirstWithoutToday()
    {
        const QTemporaryDir scratch;
        const QString logsDir = scratch.filePath(QStringLiteral("logs"));
        QCOMPARE(accounts::list_activity_dates(logsDir, QStringLiteral("2024-03-05")), QStringList{}); // missing

        // Of these names four are listed. The others fail by being today's, by letter case, by
        // ending, by a prefix or by a one-digit month; 2024-02-30 passes because the shape of the
        // date is enough.
        for (const char* name : {"activity-2024-03-01.log", "activity-2024-03-04.log", "activity-2023-12-31.log",
                 "activity-2024-02-30.log", "activity-2024-03-05.log", "Activity-2024-03-02.log",
                 "activity-2024-03-03.txt", "activity-2024-03-06.log.bak", "xactivity-2024-03-07.log",
                 "activity-2024-3-08.log", "activity-2024-03-09.LOG", "korvane-2024-03-10.log"})
            write_file(QDir(logsDir).filePath(QString::fromLatin1(name)), line(1));
        // An entry with an exact name is listed even when it is a folder, so 2024-01-01 appears in
        // the expected list.
        QVERIFY(QDir().mkpath(QDir(logsDir).filePath(QStringLiteral("activity-2024-01-01.log"))));

        const QStringList expected{"2024-03-04", "2024-03-01", "2024-02-30", "2024-01-01", "2023-12-31"};
        QCOMPARE(accounts::list_activity_dates(logsDir, QStringLiteral("2024-03-05")), expected);
        ManualClock clock;
        const ActivityLog log(logsDir, clock.clock());
        QCOMPARE(log.list_activity_dates(), expected);
        // The log asks its clock at each call, so moving the clock one day makes 2024-03-05 a
        // saved day. The clock is handed over as a pointer to this object, which therefore must
        // outlive the log.
        clock.now = clock.now.addDays(1);
        QCOMPARE(log.list_activity_dates().first(), QStringLiteral("2024-03-05"));
    }

    void theTodayViewMergesTheFileWithThisRun()
    {
        const QTemporaryDir scratch;
        const QString logsDir = scratch.filePath(QStringLiteral("logs"));
        write_file(QDir(logsDir).filePath(QStringLiteral("activity-2024-03-05.log")),
            "[2024-03-05 06:00:00] [INFO] An earlier run.\r\nnot an entry\r\n");
        ManualClock clock;
        ActivityLog log(logsDir, clock.clock());
        log.add_log(QStringLiteral("First."));
        log.add_log(QStringLiteral("First.")); // the same line in the same second
        log.add_log(QStringLiteral("Second."), QStringLiteral("success"), QStringLiteral("Ana"));

        const QString at = QStringLiteral("[2024-03-05 07:08:09] ");
        // The file now holds the earlier run's line, both "First." lines and "Second."; this run's
        // entries repeat the last three. Equal plain forms appear once, in file order, which
        // leaves three.
        QCOMPARE(plains(log.get_activity_entries({ActivityViewMode::Today, {}})),
            QStringList({"[2024-03-05 06:00:00] [INFO] An earlier run.", at + "[INFO] First.",
                at + "[SUCCESS] [Ana] Second."}));
        QCOMPARE(log.get_activity_entries().size(), 3); // the session view keeps both

        // After midnight today's file is missing: the view is this run's entries, all of them.
        clock.now = QDateTime(QDate(2024, 3, 6), QTime(0, 0, 5));
        log.add_log(QStringLiteral("After midnight."));
        // The date given along with the Today mode has no say here: the view follows the clock,
        // which is now at 2024-03-06.
        QCOMPARE(plains(log.get_activity_entries({ActivityViewMode::Today, QStringLiteral("2024-03-05")})),
            QStringList({at + "[INFO] First.", at + "[SUCCESS] [Ana] Second.",
                "[2024-03-06 00:00:05] [INFO] After midnight."}));
        // The line logged after midnight went to the file of the day the log started on: one
        // earlier line, two "First.", "Second." and this one make five.
        QCOMPARE(log.get_activity_entries({ActivityViewMode::Day, QStringLiteral("2024-03-05")}).size(), 5);

        // The session view is a copy.
        QList<ActivityEntry> session = log.get_activity_entries({ActivityViewMode::Session, {}});
        log.clear_logs();
        // The copy keeps its four entries although the log's own list has been cleared.
        QCOMPARE(session.size(), 4);
        QVERIFY(log.get_activity_entries().isEmpty());
    }

    // A line separator or paragraph separator in a file's line is a blank in both forms of its
    // entry, as the writer makes it: the plain form is what the viewer copies and what the Today
    // view compares with this run's entries.
    void lineAndParagraphSeparatorsReadBackAsBlanksInThePlainFormToo()
    {
        const QTemporaryDir scratch;
        const QString logsDir = scratch.filePath(QStringLiteral("logs"));
        const QString handMade = QStringLiteral("[2024-03-05 07:08:09] [INFO] [Ana\u2029Pop] Logged\u2028in \u2029now.");
        // Each separator becomes one blank and none are merged, so the blank and the separator
        // before "now" give two blanks.
        const QString blanked = QStringLiteral("[2024-03-05 07:08:09] [INFO] [Ana Pop] Logged in  now.");
        write_file(QDir(logsDir).filePath(QStringLiteral("activity-2024-03-05.log")), handMade.toUtf8() + "\r\n");
        ManualClock clock;
        ActivityLog log(logsDir, clock.clock());

        QCOMPARE(accounts::parse_activity_line(handMade)->plain, blanked);
        const QList<ActivityEntry> day = log.get_activity_entries({ActivityViewMode::Day, QStringLiteral("2024-03-05")});
        QCOMPARE(plains(day), QStringList{blanked});
        QCOMPARE(accounts::entries_to_plain_text(day), blanked);

        // This run logs the same event in the same second: the Today view shows it once.
        log.add_log(QStringLiteral("Logged\u2028in \u2029now."), QStringLiteral("info"), QStringLiteral("Ana\u2029Pop"));
        QCOMPARE(plains(log.get_activity_entries({ActivityViewMode::Today, {}})), QStringList{blanked});
    }

    void theTodayMergeSkipsEmptyAndRepeatedLinesAndKeepsTheNewest800()
    {
        QList<ActivityEntry> file;
        for (int i = 1; i <= 790; ++i)
            file.append(entry_of(QString::fromUtf8(line(i, ""))));
        // The session starts with an entry without plain text and with entry 790, which the file
        // already has. Both must be skipped.
        QList<ActivityEntry> session{ActivityEntry{QStringLiteral("<div></div>"), QString()}, file.at(789)};
        for (int i = 791; i <= 810; ++i)
            session.append(entry_of(QString::fromUtf8(line(i, ""))));

        const QList<ActivityEntry> merged = detail::merge_today_entries(file, session);
        // 790 entries from the file and 20 new ones make 810, so the oldest ten are dropped. The
        // list then starts at 11, and index 779 holds 11 + 779 = 790, where the file's part ends.
        QCOMPARE(merged.size(), 800);
        QCOMPARE(merged.first().plain, QString::fromUtf8(line(11, "")));
        QCOMPARE(merged.at(779).plain, QString::fromUtf8(line(790, "")));
        QCOMPARE(merged.last().plain, QString::fromUtf8(line(810, "")));
    }

    void entriesAsHtmlAndAsPlainText()
    {
        QCOMPARE(accounts::entries_to_html({}),
            QStringLiteral("<div style=\"color:#858b95; padding:12px;\">No activity was found for this view.</div>"));
        QCOMPARE(accounts::entries_to_plain_text({}), QString());
        const QList<ActivityEntry> entries{entry_of(QString::fromUtf8(line(1, ""))), entry_of(QString::fromUtf8(line(2, "")))};
        QCOMPARE(accounts::entries_to_html(entries), entries.at(0).html + entries.at(1).html);
        // Line ends stand between entries and not after the last one, so one copied entry stays a
        // single line without an end.
        QCOMPARE(accounts::entries_to_plain_text(entries), QString::fromUtf8(line(1, "\n") + line(2, "")));
    }
};

// The class is declared in a .cpp file, so the code moc makes for its Q_OBJECT has to be included
// here, after the class is complete.
QTEST_MAIN(ActivityReadingTest)
#include "activity_reading_test.moc"
