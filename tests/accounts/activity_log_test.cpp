/*
 * Checks how an activity log turns a message, a level and an account into one entry and hands it
 * to four places: the diagnostic file, the activity file, the session list in memory and a visible
 * viewer. Tests that need a log build it in a temporary folder of their own, often with a manual
 * clock that fixes the stamps, then compare the bytes on disk with the entries in memory. A slot
 * whose name ends in _data fills the table of rows, and QtTest runs the slot of the same name once
 * for each row.
 */
#include "accounts/activity_log.h"

#include "activity_files.h"
#include "named_pipe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>
#include <stdexcept>

using korvane::accounts::ActivityEntry;
using korvane::accounts::ActivityLog;
using korvane::accounts::ActivityLogViewer;
namespace accounts = korvane::accounts;
namespace detail = korvane::accounts::detail;
using korvane::testing::file_bytes;
using korvane::testing::ManualClock;
using korvane::testing::NamedPipe;
using korvane::testing::START;

namespace {

// Being a QWidget lets a test show and hide it, which decides whether the log delivers to it. The
// HTML is kept in order of arrival.
class FakeViewer : public QWidget, public ActivityLogViewer {
public:
    void append_log_html(const QString& html) override { received.append(html); }
    QStringList received;
};

// Throws on delivery, so a test can see that the exception does not leave add_log and the entry is
// still kept.
class ThrowingViewer : public QWidget, public ActivityLogViewer {
public:
    void append_log_html(const QString&) override { throw std::runtime_error("viewer broke"); }
};

} // namespace

class ActivityLogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The column htmlAccount is the account as it must stand in the HTML form, already escaped,
    // and is empty where no account may be shown. The column plain is the whole line without its
    // line end.
    void entryForms_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("htmlAccount");

        // This is the time a ManualClock gives when nobody sets it, so the rows depend on that
        // default.
        const QString at = QStringLiteral("[2024-03-05 07:08:09] ");
        const QString none;
        QTest::newRow("info") << "Started." << "info" << none << at + "[INFO] Started." << "#61afef" << none;
        QTest::newRow("waiting") << "Waiting." << "waiting" << none << at + "[WAITING] Waiting." << "#e5c07b" << none;
        QTest::newRow("success") << "Done." << "success" << "Ana" << at + "[SUCCESS] [Ana] Done." << "#98c379"
                                 << "Ana";
        QTest::newRow("warning") << "Hm." << "warning" << "" << at + "[WARNING] Hm." << "#d19a66" << none;
        QTest::newRow("error") << "Failed." << "error" << "   " << at + "[ERROR] Failed." << "#e06c75" << none;
        // Levels match by their exact lower-case names. "Warning" is not taken for "warning": like
        // an empty level, it falls back to INFO and the INFO colour.
        QTest::newRow("capitalised level") << "x" << "Warning" << none << at + "[INFO] x" << "#61afef" << none;
        QTest::newRow("upper-case level") << "x" << "INFO" << none << at + "[INFO] x" << "#61afef" << none;
        QTest::newRow("empty level") << "x" << "" << none << at + "[INFO] x" << "#61afef" << none;
        // Each CR and each LF becomes a blank of its own, so CR LF leaves two blanks between "one"
        // and "two". The blank made from the last CR is trimmed. One entry has to stay one line.
        QTest::newRow("line breaks in the message") << "one\r\ntwo\nthree\r" << "info" << none
                                                    << at + "[INFO] one  two three" << "#61afef" << none;
        QTest::newRow("padded account and message") << "  spaced  " << "info" << "  Ion Pop  "
                                                    << at + "[INFO] [Ion Pop] spaced" << "#61afef" << "Ion Pop";
        QTest::newRow("line break in the account") << "x" << "info" << "Ion\r\nPop" << at + "[INFO] [Ion  Pop] x"
                                                   << "#61afef" << "Ion  Pop";
        // U+2028 and U+2029 become blanks as well, in the account as in the message, and in the
        // plain form too.
        QTest::newRow("separators in the account and message")
            << QStringLiteral("C:\\GTA\u2029San\u2028Andreas") << "info" << QStringLiteral("Ana\u2029Pop")
            << at + "[INFO] [Ana Pop] C:\\GTA San Andreas" << "#61afef" << "Ana Pop";
        QTest::newRow("empty message") << "" << "info" << none << at + "[INFO] " << "#61afef" << none;
        QTest::newRow("empty message, account") << " \n" << "error" << "Ana" << at + "[ERROR] [Ana] " << "#e06c75"
                                                << "Ana";
        QTest::newRow("markup stays in the plain form") << "a<b & 'c'" << "info" << "<Ana>"
                                                        << at + "[INFO] [<Ana>] a<b & 'c'" << "#61afef"
                                                        << "&lt;Ana&gt;";
    }

    void entryForms()
    {
        QFETCH(QString, message);
        QFETCH(QString, level);
        QFETCH(QString, account);
        QFETCH(QString, plain);
        QFETCH(QString, color);
        QFETCH(QString, htmlAccount);

        const QTemporaryDir scratch;
        ManualClock clock;
        ActivityLog log(scratch.filePath(QStringLiteral("logs")), clock.clock());
        log.add_log(message, level, account);

        QCOMPARE(log.activity_logs().size(), 1);
        const ActivityEntry& entry = log.activity_logs().first();
        QCOMPARE(entry.plain, plain);
        QVERIFY(entry.html.contains(QStringLiteral("<span style=\"color:") + color + QStringLiteral("; font-weight:700;\">")));
        // This colour belongs to the account span alone, so finding it tells whether an account is
        // shown. The next check passes at once for an empty htmlAccount and would not notice an
        // unwanted span.
        QCOMPARE(entry.html.contains(QStringLiteral("#c7cbd1")), !htmlAccount.isEmpty());
        QVERIFY(htmlAccount.isEmpty() || entry.html.contains(QLatin1Char('[') + htmlAccount + QStringLiteral("]</span> ")));
        QVERIFY(!entry.html.contains(QLatin1Char('\n')) && !entry.html.contains(QLatin1Char('\r')));
        // The files hold exactly the plain form and CR LF.
        QCOMPARE(file_bytes(log.current_log_file()), plain.toUtf8() + "\r\n");
        QCOMPARE(file_bytes(log.current_activity_file()), plain.toUtf8() + "\r\n");
    }

    void theHtmlFormEscapesEveryPiece()
    {
        const ActivityEntry entry = detail::build_activity_entry(QStringLiteral("2024-03-05 07:08:09"),
            QStringLiteral("WARNING"), QStringLiteral("Folder \"C:\\Jocuri\" <lipsă> & 'altul'"),
            QStringLiteral("Ana&Bob"));
        QCOMPARE(entry.html,
            QStringLiteral("<div style=\"margin:2px 0; white-space:nowrap;\"><span style=\"color:#737985;\">07:08:09"
                           "</span>&nbsp;&nbsp;<span style=\"color:#d19a66; font-weight:700;\">WARNING</span>&nbsp;&nbsp;"
                           "<span style=\"color:#c7cbd1; font-weight:600;\">[Ana&amp;Bob]</span> "
                           "<span style=\"color:#e6e6e6;\">Folder &quot;C:\\Jocuri&quot; &lt;lipsă&gt; &amp; "
                           "&#x27;altul&#x27;</span></div>"));
        QCOMPARE(entry.plain,
            QStringLiteral("[2024-03-05 07:08:09] [WARNING] [Ana&Bob] Folder \"C:\\Jocuri\" <lipsă> & 'altul'"));
    }

    void sanitizingFlattensTrimsAndEscapesAmpersandsFirst_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("sanitized");
        // The order of replacement matters. With the ampersand first, "<" ends as "&lt;". With the
        // ampersand last, the "&" of that new entity would be escaped again and "<" would end as
        // "&amp;lt;".
        QTest::newRow("entities are escaped once") << "&lt; <" << "&amp;lt; &lt;";
        QTest::newRow("quotes") << "\"'\"" << "&quot;&#x27;&quot;";
        QTest::newRow("line breaks and ends") << "\r\n a\r\nb \n" << "a  b";
        QTest::newRow("other characters stay") << "ș ✓ \t/\\%" << "ș ✓ \t/\\%";
        // U+001F, U+3000 and U+001D stand at the ends and are trimmed like blanks, while U+001E
        // between the letters is kept.
        QTest::newRow("separators at the ends are white space")
            << QStringLiteral("\u001f\u3000x\u001ey\u001d") << QStringLiteral("x\u001ey");
        // Each would begin a new block or line in the viewer's document.
        QTest::newRow("line and paragraph separators") << QStringLiteral("a\u2028b\u2029c") << "a b c";
        QTest::newRow("frame marks") << QStringLiteral("a\ufdd0b\ufdd1") << QStringLiteral("a\ufffdb\ufffd");
    }

    void sanitizingFlattensTrimsAndEscapesAmpersandsFirst()
    {
        QFETCH(QString, value);
        QFETCH(QString, sanitized);
        QCOMPARE(detail::sanitize_log_text(value), sanitized);
    }

    void aLineLongerThanAnEntryShowsIsWrittenWholeAndShownCut()
    {
        const QTemporaryDir scratch;
        ManualClock clock;
        ActivityLog log(scratch.filePath(QStringLiteral("logs")), clock.clock());
        // An emoji is two UTF-16 units: the cut must not split one.
        const QString message = QStringLiteral("😀").repeated(5000);
        log.add_log(message, QStringLiteral("warning"), QStringLiteral("Ana"));

        const QString start = QStringLiteral("[2024-03-05 07:08:09] [WARNING] [Ana] ");
        QCOMPARE(file_bytes(log.current_activity_file()), (start + message).toUtf8() + "\r\n");
        const ActivityEntry& entry = log.activity_logs().first();
        // The limit counts characters, and an emoji is one character but two UTF-16 units. The
        // start takes 38 characters, so LONGEST_SHOWN_LINE - 38 emoji fit, and first() needs twice
        // that number. The ellipsis comes on top of the limit.
        QCOMPARE(entry.plain, start + message.first(2 * (accounts::LONGEST_SHOWN_LINE - start.size())) + QStringLiteral("…"));
        QVERIFY(entry.html.size() < 3 * accounts::LONGEST_SHOWN_LINE);
        QVERIFY(entry.html.endsWith(QStringLiteral("😀…</span></div>")));
        // This run's entry and the file's are one entry to the Today view.
        QCOMPARE(log.get_activity_entries({accounts::ActivityViewMode::Day, QStringLiteral("2024-03-05")}),
            QList<ActivityEntry>{entry});
        QCOMPARE(log.get_activity_entries({accounts::ActivityViewMode::Today, {}}), QList<ActivityEntry>{entry});

        // The stamp with its blank takes 22 characters and "[INFO] " takes 7, hence 29. The line
        // then has exactly the longest length and gets no ellipsis.
        const QString longest = QStringLiteral("x").repeated(accounts::LONGEST_SHOWN_LINE - 29);
        log.add_log(longest);
        QCOMPARE(log.activity_logs().last().plain, QStringLiteral("[2024-03-05 07:08:09] [INFO] ") + longest);
    }

    void theDisplayTimeFallsBackToTheStampsLastEightCharacters_data()
    {
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a stamp") << "2024-12-31 23:59:58" << "23:59:58";
        QTest::newRow("an impossible date") << "2024-02-30 10:00:00" << "10:00:00";
        QTest::newRow("an impossible hour") << "2024-02-03 25:00:00" << "25:00:00";
        // The last eight characters are " at noon" with a blank in front, and the blank is
        // dropped. A text shorter than eight characters, as in the next row, is shown whole.
        QTest::newRow("not a stamp") << "yesterday at noon" << "at noon";
        QTest::newRow("short") << "12:00" << "12:00";
    }

    void theDisplayTimeFallsBackToTheStampsLastEightCharacters()
    {
        QFETCH(QString, stamp);
        QFETCH(QString, shown);
        const ActivityEntry entry = detail::build_activity_entry(stamp, QStringLiteral("INFO"), QStringLiteral("m"));
        const QString prefix = QStringLiteral("<span style=\"color:#737985;\">");
        const qsizetype start = entry.html.indexOf(prefix) + prefix.size();
        QCOMPARE(entry.html.mid(start, entry.html.indexOf(QStringLiteral("</span>"), start) - start), shown);
    }

    void userVisibleEntriesReachEveryDestinationOthersOnlyTheDiagnosticFile()
    {
        const QTemporaryDir scratch;
        ManualClock clock;
        ActivityLog log(scratch.filePath(QStringLiteral("deep/er/logs")), clock.clock());
        QVERIFY2(QDir(log.logs_dir()).exists(), "made with its parents");
        QCOMPARE(QFileInfo(log.current_log_file()).fileName(), QStringLiteral("korvane-2024-03-05.log"));
        QCOMPARE(QFileInfo(log.current_activity_file()).fileName(), QStringLiteral("activity-2024-03-05.log"));
        FakeViewer viewer;
        log.set_viewer(&viewer);
        viewer.show();

        log.add_log(QStringLiteral("Shown"), QStringLiteral("success"), QStringLiteral("Ana"));
        // The last argument marks the entry as not for the user: it goes to the diagnostic file
        // and skips the activity file, the session list and the viewer, although the viewer is
        // visible here.
        log.add_log(QStringLiteral("Launch exception: boom"), QStringLiteral("error"), QString(), false);
        viewer.hide();
        log.add_log(QStringLiteral("Hidden viewer"));

        const QByteArray shown = "[2024-03-05 07:08:09] [SUCCESS] [Ana] Shown\r\n";
        const QByteArray diagnostic = "[2024-03-05 07:08:09] [ERROR] Launch exception: boom\r\n";
        const QByteArray hidden = "[2024-03-05 07:08:09] [INFO] Hidden viewer\r\n";
        QCOMPARE(file_bytes(log.current_log_file()), shown + diagnostic + hidden);
        QCOMPARE(file_bytes(log.current_activity_file()), shown + hidden);
        QCOMPARE(log.activity_logs().size(), 2);
        QCOMPARE(viewer.received.size(), 1);
        QCOMPARE(viewer.received.first(), log.activity_logs().first().html);
    }

    void aDestroyedViewerIsForgottenAndAFailingOneIsSurvived()
    {
        const QTemporaryDir scratch;
        ActivityLog log(scratch.filePath(QStringLiteral("logs")));
        {
            auto viewer = std::make_unique<FakeViewer>();
            log.set_viewer(viewer.get());
            viewer->show();
            QCOMPARE(log.viewer(), viewer.get());
        }
        // The viewer was destroyed while still set, with no call to unset it. The log has to
        // notice this itself, or this call would use a dangling pointer.
        log.add_log(QStringLiteral("after the viewer"));
        QCOMPARE(log.viewer(), nullptr);

        ThrowingViewer broken;
        log.set_viewer(&broken);
        broken.show();
        log.add_log(QStringLiteral("into a broken viewer"));
        QCOMPARE(log.activity_logs().size(), 2);
    }

    void theSessionListKeepsTheNewest300()
    {
        const QTemporaryDir scratch;
        ActivityLog log(scratch.filePath(QStringLiteral("logs")));
        // With 301 entries the oldest one, "1", has to go, so the list runs from "2" to "301". The
        // diagnostic entry after the loop must not push out "2" as well.
        for (int i = 1; i <= 301; ++i)
            log.add_log(QString::number(i));
        log.add_log(QStringLiteral("diagnostic only"), QStringLiteral("info"), QString(), false);

        QCOMPARE(log.activity_logs().size(), ActivityLog::SESSION_LIMIT);
        QVERIFY(log.activity_logs().first().plain.endsWith(QStringLiteral("] 2")));
        QVERIFY(log.activity_logs().last().plain.endsWith(QStringLiteral("] 301")));
        QCOMPARE(file_bytes(log.current_activity_file()).count("\r\n"), 301);

        // Clearing empties the list in memory and leaves the files as they are. The session limit
        // does not shorten them either: all 301 lines are still there.
        log.clear_logs();
        QVERIFY(log.activity_logs().isEmpty());
        QCOMPARE(file_bytes(log.current_activity_file()).count("\r\n"), 301);
    }

    void aVanishedFolderCostsOnlyTheFiles()
    {
        const QTemporaryDir scratch;
        ActivityLog log(scratch.filePath(QStringLiteral("logs")));
        FakeViewer viewer;
        log.set_viewer(&viewer);
        viewer.show();
        // The constructor made the folder, so it has to be removed after that. A later entry must
        // not bring it back, and the list and the viewer still get the entry.
        QVERIFY(QDir(log.logs_dir()).removeRecursively());

        log.add_log(QStringLiteral("into the void"), QStringLiteral("warning"));

        QVERIFY2(!QDir(log.logs_dir()).exists(), "the folder is not made again");
        QCOMPARE(log.activity_logs().size(), 1);
        QCOMPARE(viewer.received.size(), 1);
    }

    void aFileThatCannotBeOpenedLeavesTheOtherDestinations_data()
    {
        QTest::addColumn<bool>("pipe");
        // A folder in a file's place: open fails, as for a locked file.
        QTest::newRow("a folder") << false;
        // A named pipe would take the open, and wait for a reader that never comes.
        QTest::newRow("a named pipe") << true;
    }

    void aFileThatCannotBeOpenedLeavesTheOtherDestinations()
    {
        QFETCH(bool, pipe);
        const QTemporaryDir scratch;
        ActivityLog log(scratch.filePath(QStringLiteral("logs")));
        // Puts a folder or a pipe at the path of one destination, logs one message and takes the
        // obstacle away again. The path has to be free afterwards, because the next message is
        // expected to reach an ordinary file there.
        const auto log_through = [&](const QString& blocked, const QString& message) {
            std::optional<NamedPipe> fifo;
            if (pipe) {
                fifo.emplace(blocked);
                QVERIFY(fifo->made());
            } else {
                QVERIFY(QDir().mkpath(blocked));
            }
            log.add_log(message);
            if (fifo) {
                QVERIFY2(!fifo->ran_out_of_patience(), "the log waited on the pipe");
                // The pipe must still be in place: the log may not replace it with a file of its
                // own.
                QVERIFY(!QFileInfo(blocked).isFile());
            } else {
                QVERIFY(QDir(blocked).removeRecursively());
            }
        };

        // Nothing has been logged yet, so no diagnostic file stands in the way of the obstacle.
        // The activity file does exist after this call, which is why it is removed before its own
        // turn.
        log_through(log.current_log_file(), QStringLiteral("first"));
        QVERIFY(file_bytes(log.current_activity_file()).endsWith("] [INFO] first\r\n"));

        QVERIFY(QFile::remove(log.current_activity_file()));
        log_through(log.current_activity_file(), QStringLiteral("second"));
        QVERIFY(file_bytes(log.current_log_file()).endsWith("] [INFO] second\r\n"));
        QCOMPARE(log.activity_logs().size(), 2);
    }

    void aRunKeepsItsStartDateFilesAndAppendsToWhatIsThere()
    {
        const QTemporaryDir scratch;
        ManualClock clock;
        // The clock is set before the log is made, since the log picks its file names then. Later
        // changes of clock.now affect the stamps of new entries, but not the names.
        clock.now = QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59));
        const QString logsDir = scratch.filePath(QStringLiteral("logs"));
        QVERIFY(QDir().mkpath(logsDir));
        {
            // The inner scope closes the file, so its text is on disk before the log appends to
            // it.
            QFile earlier(QDir(logsDir).filePath(QStringLiteral("activity-2024-03-05.log")));
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier run\r\n");
        }
        ActivityLog log(logsDir, clock.clock());
        clock.now = QDateTime(QDate(2024, 3, 6), QTime(0, 0, 1));
        log.add_log(QStringLiteral("Contul a fost șters ✓"));

        // The bytes C8 99 are "ș" and E2 9C 93 are "✓" in UTF-8. The stamp is from after midnight
        // although the file is named for the day before.
        QCOMPARE(file_bytes(log.current_activity_file()),
            QByteArray("earlier run\r\n[2024-03-06 00:00:01] [INFO] Contul a fost \xC8\x99ters \xE2\x9C\x93\r\n"));
        QVERIFY(!QFile::exists(QDir(logsDir).filePath(QStringLiteral("activity-2024-03-06.log"))));
        QCOMPARE(log.activity_logs().size(), 1);
    }
};

// The viewers are widgets and need an application object, which this macro sets up before the
// tests run. The moc include below is needed because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(ActivityLogTest)
#include "activity_log_test.moc"
