/*
 * Drives a real LogsDialog against a real ActivityLog in a temporary folder, with a clock, an
 * accent colour and a URL opener that the tests control. A test prepares entries or day files,
 * gets its viewer from makeViewer, which also registers it with the log, and then compares the
 * view list, status line, text blocks or clipboard. New entries reach the viewer in two ways,
 * pushed by add_log while it is visible or fetched by refresh_logs, and several tests demand the
 * same HTML from both. Folder and host are made afresh for each test and data row.
 */
#include "ui/accounts/logs_dialog.h"
#include "ui/accounts/logs_dialog_host.h"

#include "accounts/activity_log.h"

#include "activity_files.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using korvane::accounts::ActivityLog;
using korvane::accounts::ActivityView;
using korvane::accounts::ActivityViewMode;
using korvane::testing::START;
using korvane::testing::write_file;
using korvane::ui::LogsDialog;

namespace {

const QString DIAGNOSTICS = QStringLiteral(" · Detailed diagnostics are saved automatically");

// The main window as the viewer sees it, with a log whose clock the test moves.
class TestHost : public QWidget, public korvane::ui::LogsDialogHost {
public:
    // The clock lambda captures this and reads now on each call, so assigning now moves the log's
    // time at once.
    explicit TestHost(const QString& logs_dir) : log(logs_dir, [this] { return now; }) {}
    [[nodiscard]] QString theme_color() const override { return accent; }
    [[nodiscard]] ActivityLog& activity_log() override { return log; }

    // Has to stay above log: members are built in this order, and the log's clock reads now. START
    // is 2024-03-05 07:08:09, as the copied text further down shows.
    QDateTime now = START;
    QString accent = QStringLiteral("#4a90e2");
    ActivityLog log;
};

QStringList item_texts(const QComboBox& combo)
{
    QStringList texts;
    for (int index = 0; index < combo.count(); ++index)
        texts.append(combo.itemText(index));
    return texts;
}

// Takes the place of the desktop's URL handling. The opener captures this, so the struct has to
// stay at its address for as long as a viewer may call it.
struct OpenerCalls {
    QList<QUrl> urls;
    bool succeed = true;
    [[nodiscard]] korvane::ui::UrlOpener opener()
    {
        // succeed is read when the call comes, so a test can turn it off after its viewer was
        // made; the address is noted first, hence also for a call that fails.
        return [this](const QUrl& url) {
            urls.append(url);
            return succeed;
        };
    }
};

// The toasts shown on the viewer, as "title|text".
QStringList toasts_on(const QWidget& viewer)
{
    QStringList shown;
    // Direct children only, so a dialog nested deeper does not count; a toast without a label
    // still yields an entry, such as "Error|".
    for (const QDialog* toast : viewer.findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        const QLabel* label = toast->findChild<QLabel*>();
        shown.append(toast->windowTitle() + QLatin1Char('|') + (label != nullptr ? label->text() : QString()));
    }
    return shown;
}

} // namespace

class LogsDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_scratch;
    std::unique_ptr<TestHost> m_host;
    OpenerCalls m_opener;

    [[nodiscard]] QString logsDir() const { return m_scratch->filePath(QStringLiteral("logs")); }
    // Makes a viewer owned by the host widget, so no test deletes it: it goes when m_host is reset
    // or replaced.
    LogsDialog* makeViewer()
    {
        auto* viewer = new LogsDialog(*m_host, m_host.get(), m_opener.opener());
        // From here on add_log reaches the viewer; earlier entries are in it already, since its
        // constructor renders the session.
        m_host->log.set_viewer(viewer);
        return viewer;
    }
    // Picks a view through the combo box, whose index change makes the viewer render. The date is
    // part of the match, so Today has to be asked for with the date the list was built on:
    // 2024-03-05, or 2024-03-06 once a test has passed midnight and reloaded the list.
    void selectView(LogsDialog& viewer, const ActivityView& view)
    {
        for (int index = 0; index < viewer.view_combo()->count(); ++index) {
            if (viewer.view_combo()->itemData(index).value<ActivityView>() == view) {
                viewer.view_combo()->setCurrentIndex(index);
                return;
            }
        }
        QFAIL("no such view");
    }
    // What a fresh rendering of the selected view shows, to hold an updated viewer against.
    static QString renderedAgain(LogsDialog& viewer)
    {
        // Refreshing replaces the content on display, so anything needed from the old state has to
        // be read first.
        viewer.refresh_logs();
        return viewer.log_output()->toHtml();
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so no entry, file or recorded
    // address carries over.
    void init()
    {
        m_scratch = std::make_unique<QTemporaryDir>();
        m_host = std::make_unique<TestHost>(logsDir());
        m_opener = OpenerCalls();
    }

    void cleanup()
    {
        // The host goes first, taking the viewer and the log with it, while the folder they use
        // still exists.
        m_host.reset();
        m_scratch.reset();
    }

    void aNewViewerShowsTheSessionScrolledToItsEnd()
    {
        for (int i = 0; i < 60; ++i)
            m_host->log.add_log(QStringLiteral("entry %1").arg(i));
        LogsDialog* const viewer = makeViewer();
        viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewer));

        QCOMPARE(viewer->windowTitle(), QStringLiteral("Activity Logs"));
        QVERIFY(!viewer->isModal());
        QCOMPARE(viewer->minimumSize(), QSize(660, 390));
        QCOMPARE(viewer->view_combo()->currentIndex(), 0);
        QVERIFY(viewer->btn_clear()->isEnabled());
        QCOMPARE(viewer->log_output()->document()->blockCount(), 60);
        QCOMPARE(viewer->status_label()->text(), QStringLiteral("Current session · 60 events") + DIAGNOSTICS);
        viewer->refresh_logs();
        const QScrollBar* bar = viewer->log_output()->verticalScrollBar();
        // Without a range, value and maximum would both be 0 and the comparison below would hold
        // for a viewer that never scrolls.
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
    }

    void theStatusLineCountsInTheSingularOnlyForOne_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("status");
        QTest::newRow("none") << 0 << "Current session · 0 events";
        QTest::newRow("one") << 1 << "Current session · 1 event";
        QTest::newRow("two") << 2 << "Current session · 2 events";
    }

    void theStatusLineCountsInTheSingularOnlyForOne()
    {
        QFETCH(int, entries);
        QFETCH(QString, status);
        for (int i = 0; i < entries; ++i)
            m_host->log.add_log(QStringLiteral("entry %1").arg(i));
        LogsDialog* const viewer = makeViewer();
        // Read without a refresh: the constructor alone has to render the view.
        QCOMPARE(viewer->status_label()->text(), status + DIAGNOSTICS);
        if (entries == 0)
            QCOMPARE(viewer->log_output()->toPlainText(), QStringLiteral("No activity was found for this view."));
    }

    void theViewListOffersTheSessionTodayAndEverySavedDay()
    {
        const QByteArray entry = "[2024-03-04 10:00:00] [INFO] saved\r\n";
        // The clock stands on 2024-03-05, so that file becomes Today and the other three become
        // saved days. They are listed in descending order of the date text: 2024-13-01 is no real
        // date, keeps its raw text and comes before 2024-03-04 and 2024-02-29.
        for (const char* name : {"activity-2024-03-04.log", "activity-2024-13-01.log", "activity-2024-03-05.log",
                 "activity-2024-02-29.log"})
            write_file(QDir(logsDir()).filePath(QString::fromLatin1(name)), entry);
        LogsDialog* const viewer = makeViewer();

        QCOMPARE(item_texts(*viewer->view_combo()),
            QStringList({"Current session", "Today", "Previous · 2024-13-01", "Previous · 04 March 2024",
                "Previous · 29 February 2024"}));
        QCOMPARE(viewer->view_combo()->itemData(1).value<ActivityView>(),
            (ActivityView{ActivityViewMode::Today, QStringLiteral("2024-03-05")}));

        selectView(*viewer, {ActivityViewMode::Day, QStringLiteral("2024-13-01")});
        QVERIFY(!viewer->btn_clear()->isEnabled());
        QCOMPARE(viewer->status_label()->text(), QStringLiteral("2024-13-01 · 1 event") + DIAGNOSTICS);
        selectView(*viewer, {ActivityViewMode::Day, QStringLiteral("2024-03-04")});
        QCOMPARE(viewer->status_label()->text(), QStringLiteral("04 March 2024 · 1 event") + DIAGNOSTICS);
        selectView(*viewer, {ActivityViewMode::Today, QStringLiteral("2024-03-05")});
        // This run has logged nothing, so the one event comes from the file written above.
        QCOMPARE(viewer->status_label()->text(), QStringLiteral("Today · includes previous sessions · 1 event") + DIAGNOSTICS);

        // A saved day whose file has gone since shows the empty block; once relisted it is gone.
        selectView(*viewer, {ActivityViewMode::Day, QStringLiteral("2024-03-04")});
        QVERIFY(QFile::remove(QDir(logsDir()).filePath(QStringLiteral("activity-2024-03-04.log"))));
        viewer->refresh_logs();
        QCOMPARE(viewer->log_output()->toPlainText(), QStringLiteral("No activity was found for this view."));
        // The refresh left the missing day selected; rebuilding the list finds no item for it and
        // falls back to index 0, the session, which also turns the clear button on again.
        viewer->reload_view_options();
        QCOMPARE(viewer->view_combo()->currentIndex(), 0);
        QVERIFY(viewer->btn_clear()->isEnabled());
    }

    void aTodayViewKeptOverMidnightFallsBackToTheSession()
    {
        m_host->log.add_log(QStringLiteral("Before midnight."));
        LogsDialog* const viewer = makeViewer();
        viewer->show();
        selectView(*viewer, {ActivityViewMode::Today, QStringLiteral("2024-03-05")});
        viewer->hide();

        m_host->now = QDateTime(QDate(2024, 3, 6), QTime(0, 0, 30));
        m_host->log.add_log(QStringLiteral("After midnight."));
        // The list comes first: the selected view is Today with 2024-03-05, which is gone once
        // Today carries 2024-03-06, so the selection falls to the session and the refresh then
        // renders that.
        viewer->reload_view_options();
        viewer->refresh_logs();

        QCOMPARE(viewer->view_combo()->currentIndex(), 0);
        QVERIFY(viewer->btn_clear()->isEnabled());
        QCOMPARE(item_texts(*viewer->view_combo()),
            QStringList({"Current session", "Today", "Previous · 05 March 2024"}));
        QCOMPARE(viewer->status_label()->text(), QStringLiteral("Current session · 2 events") + DIAGNOSTICS);
        // The new Today holds this run's entries; the start date's file is the saved day.
        selectView(*viewer, {ActivityViewMode::Today, QStringLiteral("2024-03-06")});
        // Both entries count, including the one logged on the day before.
        QCOMPARE(viewer->log_output()->document()->blockCount(), 2);
    }

    void aVisibleViewerAddsEachNewEntryToWhatItShows()
    {
        // The bytes E2 80 A9 and E2 80 A8 are U+2029 and U+2028 in UTF-8. The line has to stay one
        // block when the Today view reads it from the file.
        write_file(QDir(logsDir()).filePath(QStringLiteral("activity-2024-03-05.log")),
            "[2024-03-05 06:00:00] [INFO] [Ana\xE2\x80\xA9Pop] An earlier run in C:\\GTA\xE2\x80\xA8SA.\r\n");
        // Nicknames and folders with characters that begin a new block or line in a document,
        // among the entries that are pushed out later.
        const QStringList accounts{QStringLiteral("Ana\u2029Pop"), QStringLiteral("Ion\u2028Pop"),
            QStringLiteral("\ufdd0Zed\ufdd1")};
        // Stops one short of the session's 300, so the next entry fills it and the one after
        // pushes out the first. The odd entries are 2, 3 and 4, each taking its account at i - 2.
        for (int i = 0; i < 299; ++i) {
            const bool odd = i >= 2 && i < 2 + accounts.size();
            m_host->log.add_log(QStringLiteral("entry %1").arg(i) + (odd ? QStringLiteral(" in C:\\GTA\u2029SA") : QString()),
                QStringLiteral("info"), odd ? accounts.at(i - 2) : QString());
        }
        LogsDialog* const viewer = makeViewer();
        viewer->resize(700, 400);
        viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QTextEdit* const output = viewer->log_output();

        // The user selects the first entry; new entries leave the selection alone.
        QTextCursor selection(output->document());
        selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        output->setTextCursor(selection);
        const QString selected = output->textCursor().selectedText();
        // Moved to the top so that reaching the maximum below shows that the new entry scrolled
        // the view.
        output->verticalScrollBar()->setValue(0);
        m_host->log.add_log(QStringLiteral("entry 299"));
        QCOMPARE(output->textCursor().selectedText(), selected);
        QCOMPARE(output->verticalScrollBar()->value(), output->verticalScrollBar()->maximum());
        QCOMPARE(viewer->status_label()->text(), QStringLiteral("Current session · 300 events") + DIAGNOSTICS);

        // Past the session's 300 the oldest leaves the top, as in a fresh rendering.
        m_host->log.add_log(QStringLiteral("entry 300"), QStringLiteral("success"), QStringLiteral("Ana"));
        QCOMPARE(output->document()->blockCount(), 300);
        // The entries do not wrap: their blanks are non-breaking ones in the document.
        QVERIFY(output->document()->firstBlock().text().endsWith(QStringLiteral("entry\u00a01")));
        // Kept before renderedAgain renders over it.
        const QString appended = output->toHtml();
        QCOMPARE(appended, renderedAgain(*viewer));
        // One block per entry, also while those entries leave the top.
        for (int i = 301; i < 312; ++i) {
            m_host->log.add_log(QStringLiteral("entry %1").arg(i));
            QCOMPARE(output->document()->blockCount(), 300);
        }
        // The eleven entries 301 to 311 pushed out 1 to 11, the three odd ones among them, which
        // leaves entry 12 first.
        QVERIFY(output->document()->firstBlock().text().endsWith(QStringLiteral("entry\u00a012")));
        QCOMPARE(viewer->status_label()->text(), QStringLiteral("Current session · 300 events") + DIAGNOSTICS);
        QCOMPARE(output->toHtml(), renderedAgain(*viewer));

        // The Today view: a new line is added, a repeated one is not.
        selectView(*viewer, {ActivityViewMode::Today, QStringLiteral("2024-03-05")});
        // The earlier run's line plus the 312 entries 0 to 311: the day's file keeps what the
        // session has dropped.
        QCOMPARE(output->document()->blockCount(), 313);
        m_host->log.add_log(QStringLiteral("today"));
        // The clock has not moved, so both lines are equal down to the second and the view shows
        // them once; the file gets both.
        m_host->log.add_log(QStringLiteral("today"));
        QCOMPARE(output->document()->blockCount(), 314);
        QCOMPARE(output->toHtml(), renderedAgain(*viewer));

        // After midnight the start date is a saved day whose file still takes this run's entries,
        // the repeated line included.
        m_host->now = QDateTime(QDate(2024, 3, 6), QTime(0, 0, 1));
        viewer->reload_view_options();
        selectView(*viewer, {ActivityViewMode::Day, QStringLiteral("2024-03-05")});
        m_host->log.add_log(QStringLiteral("after midnight, into the start date's file"));
        // The 313 lines from before, both "today" lines and the new one make 316.
        QCOMPARE(output->document()->blockCount(), 316);
        QCOMPARE(output->toHtml(), renderedAgain(*viewer));
    }

    void aHiddenViewerIsUpdatedOnlyWhenBroughtUpAgain()
    {
        LogsDialog* const viewer = makeViewer();
        viewer->show();
        m_host->log.add_log(QStringLiteral("seen"));
        QCOMPARE(viewer->status_label()->text(), QStringLiteral("Current session · 1 event") + DIAGNOSTICS);
        viewer->hide();
        m_host->log.add_log(QStringLiteral("while hidden"));
        QCOMPARE(viewer->log_output()->document()->blockCount(), 1);
        QCOMPARE(viewer->status_label()->text(), QStringLiteral("Current session · 1 event") + DIAGNOSTICS);

        viewer->show();
        viewer->refresh_logs();
        QCOMPARE(viewer->log_output()->document()->blockCount(), 2);
        // The placeholder gives way to the first entry.
        viewer->clear_logs();
        m_host->log.add_log(QStringLiteral("first again"));
        // After clear_logs the placeholder was the only block; an entry merely appended to it
        // would leave that sentence standing above.
        QCOMPARE(viewer->log_output()->toPlainText().count(QStringLiteral("No activity")), 0);
        QCOMPARE(viewer->log_output()->toHtml(), renderedAgain(*viewer));
    }

    void copyPutsTheSelectedViewOnTheClipboard()
    {
        m_host->log.add_log(QStringLiteral("one"));
        m_host->log.add_log(QStringLiteral("two"), QStringLiteral("error"), QStringLiteral("Ana"));
        LogsDialog* const viewer = makeViewer();
        QTest::mouseClick(viewer->btn_copy(), Qt::LeftButton);
        // Entries are joined by a newline with none after the last, and an account gets its own
        // brackets only where one was given.
        QCOMPARE(QGuiApplication::clipboard()->text(),
            QStringLiteral("[2024-03-05 07:08:09] [INFO] one\n[2024-03-05 07:08:09] [ERROR] [Ana] two"));
        QCOMPARE(viewer->status_label()->text(), QStringLiteral("Displayed logs copied to clipboard."));

        viewer->clear_logs();
        // Other text goes in first, so an empty clipboard afterwards proves that the copy ran and
        // took the entries, not the placeholder on display.
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        viewer->copy_logs();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QCOMPARE(viewer->status_label()->text(), QStringLiteral("Displayed logs copied to clipboard."));
    }

    void clearEmptiesOnlyTheSessionView()
    {
        m_host->log.add_log(QStringLiteral("one"));
        m_host->log.add_log(QStringLiteral("two"));
        LogsDialog* const viewer = makeViewer();

        selectView(*viewer, {ActivityViewMode::Today, QStringLiteral("2024-03-05")});
        QVERIFY(!viewer->btn_clear()->isEnabled());
        // Called directly, past the disabled button: the method itself does nothing outside the
        // session view.
        viewer->clear_logs();
        QCOMPARE(m_host->log.activity_logs().size(), 2);

        // The empty braces make a default ActivityView, which matches the session item.
        selectView(*viewer, {});
        QTest::mouseClick(viewer->btn_clear(), Qt::LeftButton);
        QVERIFY(m_host->log.activity_logs().isEmpty());
        QCOMPARE(viewer->status_label()->text(), QStringLiteral("Current session · 0 events") + DIAGNOSTICS);
        QCOMPARE(viewer->log_output()->toPlainText(), QStringLiteral("No activity was found for this view."));
        selectView(*viewer, {ActivityViewMode::Today, QStringLiteral("2024-03-05")});
        // Clearing took the two entries from memory; they come back here from the day's file.
        QCOMPARE(viewer->status_label()->text(), QStringLiteral("Today · includes previous sessions · 2 events") + DIAGNOSTICS);
    }

    void theFolderIsMadeAgainAndOpenedAsALocalFile()
    {
        // Characters that a glued "file://" text would misread.
        m_host = std::make_unique<TestHost>(m_scratch->filePath(QStringLiteral("logs #1 %20 x")));
        LogsDialog* const viewer = makeViewer();
        const QString folder = m_host->log.logs_dir();
        QVERIFY(QDir(folder).removeRecursively());

        QTest::mouseClick(viewer->btn_open_folder(), Qt::LeftButton);
        QVERIFY(QDir(folder).exists());
        QCOMPARE(m_opener.urls, QList<QUrl>{QUrl::fromLocalFile(folder)});
        // Getting the exact path back shows that # was not read as the start of a fragment, nor
        // %20 as a blank.
        QCOMPARE(m_opener.urls.first().toLocalFile(), folder);
        QCOMPARE(toasts_on(*viewer), QStringList());
    }

    void aFolderThatCannotBeOpenedOrMadeShowsTheErrorToast()
    {
        LogsDialog* const viewer = makeViewer();
        m_opener.succeed = false;
        viewer->open_logs_folder();
        QCOMPARE(toasts_on(*viewer),
            QStringList{"Error|Could not open the logs folder:\nNo program could show the folder."});
        qDeleteAll(viewer->findChildren<QDialog*>(Qt::FindDirectChildrenOnly));

        // A file where the folder's parent should be.
        write_file(m_scratch->filePath(QStringLiteral("blocked")), "x");
        m_host = std::make_unique<TestHost>(m_scratch->filePath(QStringLiteral("blocked/logs")));
        // The failed attempt above noted its address too; with the list emptied, any call to the
        // opener would show, and the toast has to name the creation as the cause.
        m_opener.urls.clear();
        LogsDialog* const blocked = makeViewer();
        blocked->open_logs_folder();
        QVERIFY(m_opener.urls.isEmpty());
        QCOMPARE(toasts_on(*blocked),
            QStringList{"Error|Could not open the logs folder:\nThe folder could not be created."});
    }

    void theThemeTakesTheAccentEachTimeItIsApplied()
    {
        LogsDialog* const viewer = makeViewer();
        QVERIFY(viewer->styleSheet().contains(QStringLiteral("QPushButton { background-color: transparent; color: #e6e6e6; "
                                                             "border: 1px solid #4a90e2;")));
        const QString hover = QColor(QStringLiteral("#4a90e2")).lighter(145).name();
        QVERIFY(viewer->styleSheet().contains(
            QStringLiteral("QPushButton:hover { background-color: ") + hover + QStringLiteral("; color: #111318; }")));

        m_host->accent = QStringLiteral("#ff5b00");
        // The style sheet holds the colour as text, so a new accent has no effect until the theme
        // is applied; then the old colour is gone throughout.
        QVERIFY(!viewer->styleSheet().contains(QStringLiteral("#ff5b00")));
        viewer->apply_dialog_theme();
        QVERIFY(viewer->styleSheet().contains(QStringLiteral("border: 1px solid #ff5b00;")));
        QVERIFY(!viewer->styleSheet().contains(QStringLiteral("#4a90e2")));
    }
};

QTEST_MAIN(LogsDialogTest)
#include "logs_dialog_test.moc"
