/*
 * Checks how an account's status and last login are worked out, stored and drawn. Records built
 * from JSON go into a Config, and AccountStatusModel derives a default status from an account's
 * folder, method and delay, asking CleoFolderStatuses about the folder, or stores an explicit
 * status under the account's identifier. A table cell shows the stored status if there is one and
 * the default otherwise. The last tests cover the wording of login times and how
 * CleoFolderStatuses reuses its answers during a rebuild. Tests with a _data partner run once per
 * row declared there.
 */
#include "accounts/account_status.h"
#include "accounts/account_status_model.h"

#include "../integration/shown_tooltip.h"
#include "gta_folders.h"

#include <QTableWidget>
#include <QtTest>

using namespace korvane::accounts;
using korvane::testing::GtaFolderKind;
using korvane::testing::GtaFolders;

namespace {

// The Config's shared pointer keeps the record alive while tests hand the model a raw pointer or a
// reference to it.
AccountRecordPtr record(const JsonValue& members)
{
    return std::make_shared<AccountRecord>(members);
}

// These four are the texts of default statuses: the first goes with the key "ready", the other
// three with "setup".
const QString READY_TEXT = QStringLiteral("\u25CF Ready");
const QString PRESS_F9 = QStringLiteral("\u26A0 Press F9");
const QString CLEO_UNAVAILABLE = QStringLiteral("\u26A0 CLEO unavailable");
const QString INVALID = QStringLiteral("\u26A0 Invalid folder");

} // namespace

class AccountStatusTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theStyleTableHasItsFifteenKeysInOrder()
    {
        // The three arrays are parallel, so an entry added to or moved in one needs the same
        // change in the others. Index 9, for instance, joins "sleep", U+1F4A4 and "#c678dd".
        const char* const keys[] = {"ready", "queued", "launching", "waiting_cleo", "waiting_timer", "calibrating",
            "waiting_window", "submitting", "logging_in", "sleep", "connected", "failed", "cancelled", "setup", "closed"};
        const char32_t symbols[] = {0x25CF, 0x2022, 0x2197, 0x25F7, 0x25F7, 0x2328, 0x25F7, 0x2192, 0x2026, 0x1F4A4,
            0x2713, 0x2715, 0x2014, 0x26A0, 0x25CB};
        const char* const colors[] = {"#9aa0aa", "#61afef", "#61afef", "#e5c07b", "#e5c07b", "#e5c07b", "#d19a66",
            "#61afef", "#61afef", "#c678dd", "#98c379", "#e06c75", "#d19a66", "#e5c07b", "#9aa0aa"};
        // A size mismatch ends the test here, before the loop could index past the expected
        // arrays.
        QCOMPARE(STATUS_STYLES.size(), std::size(keys));
        for (std::size_t i = 0; i < STATUS_STYLES.size(); ++i) {
            // The key is read by pointer and length, so it needs no terminating zero.
            QCOMPARE(QString::fromUtf8(STATUS_STYLES[i].key.data(), qsizetype(STATUS_STYLES[i].key.size())),
                QString::fromLatin1(keys[i]));
            const QString text = style_text(STATUS_STYLES[i]);
            // Code points are compared, not QChars: U+1F4A4 takes two UTF-16 units, so the first
            // QChar would be only half the symbol, and the space would not be at index 1.
            QCOMPARE(text.toUcs4().front(), symbols[i]);
            QCOMPARE(text.toUcs4().at(1), char32_t(' '));
            QCOMPARE(style_color(STATUS_STYLES[i]), QString::fromLatin1(colors[i]));
        }
        QCOMPARE(style_text(status_style(QStringLiteral("sleep"))), QStringLiteral("\U0001F4A4 Running /sleep"));
        QCOMPARE(style_text(status_style(QStringLiteral("cancelled"))), QStringLiteral("\u2014 Cancelled"));
    }

    void theDefaultStatusFollowsFolderMethodAndTimer_data()
    {
        QTest::addColumn<QString>("folder"); // a folder kind, "empty", or "absent:<kind>" for samp_path
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("calibrated");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("detail");
        const QString f9Detail = QStringLiteral("The timer is not calibrated. Press F9 when the login dialog appears.");
        const QString cleoDetail = QStringLiteral("Install or repair CLEO Korvane for this GTA folder.");
        const QString ready = QStringLiteral("Ready to launch.");

        // With "auto", either a ready folder or a saved delay is enough. Only this row of the four
        // has neither, so only it asks for F9.
        QTest::newRow("auto, not ready, no delay") << "not ready" << "auto" << false << PRESS_F9 << f9Detail;
        QTest::newRow("auto, not ready, delay") << "not ready" << "auto" << true << READY_TEXT << ready;
        QTest::newRow("auto, ready, no delay") << "ready" << "auto" << false << READY_TEXT << ready;
        QTest::newRow("auto, ready, delay") << "ready" << "auto" << true << READY_TEXT << ready;
        // With "cleo", the saved delay does not help: the folder alone decides.
        QTest::newRow("cleo, not ready, delay") << "not ready" << "cleo" << true << CLEO_UNAVAILABLE << cleoDetail;
        QTest::newRow("cleo, script missing") << "missing script" << "cleo" << true << CLEO_UNAVAILABLE << cleoDetail;
        QTest::newRow("cleo, ready, no delay") << "ready" << "cleo" << false << READY_TEXT << ready;
        // With "timer" it is the reverse: a ready folder does not make up for a missing delay.
        QTest::newRow("timer, ready, no delay") << "ready" << "timer" << false << PRESS_F9 << f9Detail;
        QTest::newRow("timer, not ready, delay") << "not ready" << "timer" << true << READY_TEXT << ready;
        // The blanks and case must be dropped before matching. Otherwise " TIMER " would count as
        // an unknown method and read as Ready, as the next row shows.
        QTest::newRow("method in other case and blanks") << "ready" << " TIMER " << false << PRESS_F9 << f9Detail;
        // The same folder and missing delay under "auto" give Press F9, so an unknown method is
        // not treated as "auto".
        QTest::newRow("unknown method") << "not ready" << "sometimes" << false << READY_TEXT << ready;
        // Folder validity is judged before the method: the saved delay would otherwise make this
        // "auto" account Ready. An empty path also has its own detail, apart from that of a folder
        // which is not a game folder.
        QTest::newRow("empty folder never falls back") << "empty" << "auto" << true << INVALID
                                                       << QStringLiteral("Select a valid GTA folder.");
        QTest::newRow("not a game folder") << "not gta" << "timer" << true << INVALID
                                           << QStringLiteral("The selected folder is not a valid GTA SA/SA:MP installation.");
        // Both fallback rows use "cleo", whose result depends on the folder, so they show that
        // samp_path was really inspected.
        QTest::newRow("absent folder takes samp_path") << "absent:ready" << "cleo" << false << READY_TEXT << ready;
        QTest::newRow("absent folder, samp_path not ready") << "absent:not ready" << "cleo" << false
                                                            << CLEO_UNAVAILABLE << cleoDetail;
    }

    void theDefaultStatusFollowsFolderMethodAndTimer()
    {
        QFETCH(QString, folder);
        QFETCH(QString, method);
        QFETCH(bool, calibrated);
        QFETCH(QString, text);
        QFETCH(QString, detail);

        const GtaFolders folders;
        const auto make = [&folders](const QString& kind) {
            if (kind == QLatin1String("ready"))
                return folders.make("gta", GtaFolderKind::Ready);
            if (kind == QLatin1String("missing script"))
                return folders.make("gta", GtaFolderKind::MissingScript);
            if (kind == QLatin1String("not gta"))
                return folders.make("gta", GtaFolderKind::NotGta);
            // Whatever matched no name above lands here, which is how "not ready" becomes
            // MissingRequirements.
            return folders.make("gta", GtaFolderKind::MissingRequirements);
        };
        // The model receives this config, so the record and samp_path are put in place before the
        // status is asked for.
        Config config;
        JsonValue members = {{"account_id", "a1"}, {"nickname", "Ana"}, {"login_method", method.toStdString()},
            {"delay", calibrated ? JsonValue(20) : JsonValue(DELAY_NOT_CALIBRATED)}};
        // The prefix "absent:" has seven characters, so mid(7) turns "absent:ready" into "ready".
        // The record then gets no "folder" member at all, which differs from an empty one.
        if (folder.startsWith(QLatin1String("absent:")))
            config.samp_path = make(folder.mid(7));
        else
            members["folder"] = folder == QLatin1String("empty") ? QString() .toStdString() : make(folder).toStdString();
        config.accounts.push_back(record(members));

        CleoFolderStatuses cleo(folders.bundled_script());
        AccountStatusModel model(config, cleo);
        const AccountStatus status = model.default_account_status(*config.accounts.front());
        QCOMPARE(status.text, text);
        QCOMPARE(status.detail, detail);
        QCOMPARE(status.key, text == READY_TEXT ? QStringLiteral("ready") : QStringLiteral("setup"));
        // A default status carries no colour of its own. The cell test below shows that a drawn
        // default still gets the colour of its key's style.
        QVERIFY(status.color.isEmpty());
    }

    void aRecordedStatusTakesTheKeysTextsWhereNoneAreGiven_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<std::optional<QString>>("detail");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QString>("expectedDetail");
        QTest::addColumn<QString>("color");
        // The typed empty optional is needed because a test row accepts only values of the
        // column's exact type, which a bare std::nullopt is not.
        const std::optional<QString> none;

        // Text and detail are filled independently: the text comes from the key's style while the
        // given detail stays.
        QTest::newRow("failed with a detail") << "failed" << none << std::optional<QString>("no window")
                                              << QStringLiteral("\u2715 Failed") << "no window" << "#e06c75";
        // A missing detail copies the final text, here "Starting", and not the style's own text
        // for "launching".
        QTest::newRow("a text without detail") << "launching" << std::optional<QString>("Starting") << none
                                               << "Starting" << "Starting" << "#61afef";
        // Empty strings count as not given. The text becomes the style's "Queued" first, and the
        // detail then copies that.
        QTest::newRow("an empty text") << "queued" << std::optional<QString>("") << std::optional<QString>("")
                                       << QStringLiteral("\u2022 Queued") << QStringLiteral("\u2022 Queued") << "#61afef";
        // An unknown key is stored unchanged, but its text and colour are borrowed from the
        // "ready" style.
        QTest::newRow("a key outside the table") << "dancing" << none << none << READY_TEXT << READY_TEXT << "#9aa0aa";
    }

    void aRecordedStatusTakesTheKeysTextsWhereNoneAreGiven()
    {
        QFETCH(QString, key);
        QFETCH(std::optional<QString>, text);
        QFETCH(std::optional<QString>, detail);
        QFETCH(QString, expectedText);
        QFETCH(QString, expectedDetail);
        QFETCH(QString, color);

        Config config;
        config.accounts.push_back(record({{"account_id", "a1"}, {"nickname", "Ana"}, {"folder", ""}}));
        CleoFolderStatuses cleo;
        AccountStatusModel model(config, cleo);
        // The first status fills every field, so the second call must replace the whole entry. If
        // it merged instead, "first detail" would survive in the rows that give no detail.
        model.set_account_status(config.accounts.front().get(), QStringLiteral("connected"), QStringLiteral("first"),
            QStringLiteral("first detail"));
        model.set_account_status(config.accounts.front().get(), key, text, detail);

        const AccountStatus stored = model.account_statuses().value(QStringLiteral("a1"));
        QCOMPARE(stored.key, key);
        QCOMPARE(stored.text, expectedText);
        QCOMPARE(stored.detail, expectedDetail);
        QCOMPARE(stored.color, color);
    }

    // Statuses are stored by identifier, so accounts with a missing or empty one would all share a
    // single entry if it were accepted. A null account is ignored both when setting and when
    // clearing.
    void noAccountOrNoIdentifierRecordsNothing()
    {
        Config config;
        config.accounts.push_back(record({{"nickname", "Ana"}}));
        config.accounts.push_back(record({{"account_id", ""}, {"nickname", "Bob"}}));
        CleoFolderStatuses cleo;
        AccountStatusModel model(config, cleo);
        model.set_account_status(nullptr, QStringLiteral("failed"));
        for (const AccountRecordPtr& account : config.accounts)
            model.set_account_status(account.get(), QStringLiteral("failed"));
        model.clear_account_status(nullptr);
        QVERIFY(model.account_statuses().isEmpty());
    }

    void theStatusCellIsDrawnFromTheEntryOrTheDefault()
    {
        const GtaFolders folders;
        Config config;
        config.accounts.push_back(record({{"account_id", "a1"}, {"nickname", "Ana"},
            {"folder", folders.make("gta", GtaFolderKind::Ready).toStdString()}, {"login_method", "auto"}}));
        config.accounts.push_back(record({{"account_id", "b2"}, {"nickname", "Bob"}, {"folder", ""}}));
        CleoFolderStatuses cleo(folders.bundled_script());
        AccountStatusModel model(config, cleo);

        // Before the table exists a status is only recorded.
        model.set_account_status(config.accounts[1].get(), QStringLiteral("connected"));
        // Six columns are needed because the status is drawn in the column with index 4.
        QTableWidget table(2, 6);
        model.set_table(&table);
        model.render_status_cell(0, *config.accounts[0]);
        model.render_status_cell(1, *config.accounts[1]);
        // The table has rows 0 and 1 only. Drawing row 2 must do nothing, and the row count is
        // checked below to show that no row was added.
        model.render_status_cell(2, *config.accounts[1]);

        const QTableWidgetItem* ready = table.item(0, 4);
        QVERIFY(ready);
        QCOMPARE(ready->text(), READY_TEXT);
        QCOMPARE(ready->toolTip(), QStringLiteral("Ready to launch."));
        QCOMPARE(ready->foreground().color(), QColor(QStringLiteral("#9aa0aa")));
        QVERIFY(ready->font().bold());
        QCOMPARE(ready->textAlignment(), int(Qt::AlignCenter));
        QVERIFY(!(ready->flags() & Qt::ItemIsEditable));
        // Bob's empty folder would give Invalid folder by default, so this text proves that the
        // status recorded before the table was set is the one drawn.
        QCOMPARE(table.item(1, 4)->text(), QStringLiteral("\u2713 Connected"));
        QCOMPARE(table.item(1, 4)->foreground().color(), QColor(QStringLiteral("#98c379")));
        QCOMPARE(table.rowCount(), 2);

        // A later status redraws its own row at once, in the item already there.
        QTableWidgetItem* before = table.item(0, 4);
        model.set_account_status(config.accounts[0].get(), QStringLiteral("failed"), std::nullopt, QStringLiteral("why"));
        // Keeping the same item matters: QTableWidget deletes an item that is replaced, which
        // would leave the pointer in before dangling for the checks that follow.
        QCOMPARE(table.item(0, 4), before);
        QCOMPARE(before->text(), QStringLiteral("\u2715 Failed"));
        QCOMPARE(before->toolTip(), QStringLiteral("why"));
        // A detail names folders and nicknames, which are never read as markup.
        for (const QString& detail : {QStringLiteral("Launch failed: ") + korvane::testing::MARKUP_NAME,
                 korvane::testing::ENTITY_FOLDER + QStringLiteral(" is missing samp.exe")}) {
            model.set_account_status(config.accounts[0].get(), QStringLiteral("failed"), std::nullopt, detail);
            // The comparison uses the tooltip as it is shown, because the stored string may differ
            // from the detail once markup characters are protected.
            QCOMPARE(korvane::testing::tooltip_as_shown(before->toolTip()), detail);
        }

        model.clear_account_status(config.accounts[0].get());
        QCOMPARE(before->text(), QStringLiteral("\u2715 Failed")); // clearing does not redraw
        // With the entry gone, the next drawing falls back to the default, which is Ready for
        // Ana's folder.
        model.render_status_cell(0, *config.accounts[0]);
        QCOMPARE(before->text(), READY_TEXT);
        // The one entry left is Bob's; Ana's was cleared, and drawing her default did not add it
        // again.
        QCOMPARE(model.account_statuses().size(), 1); // a default status is never stored
    }

    void theLookupsWalkTheListInOrder()
    {
        Config config;
        config.accounts.push_back(record({{"account_id", "a1"}, {"nickname", "  Ana "}}));
        // This repeats the identifier of row 0, and the lookups below must return the first match,
        // so this record can be found only by nickname.
        config.accounts.push_back(record({{"account_id", "a1"}, {"nickname", "Ana2"}}));
        config.accounts.push_back(record({{"account_id", "c3"}}));
        CleoFolderStatuses cleo;
        const AccountStatusModel model(config, cleo);
        QCOMPARE(model.account_by_id(QStringLiteral("a1")), config.accounts[0]);
        QCOMPARE(model.row_for_account_id(QStringLiteral("a1")), 0);
        QCOMPARE(model.row_for_account_id(QStringLiteral("c3")), 2);
        // An unknown identifier gives -1 for the row and null for the account, so callers must
        // check before indexing or dereferencing.
        QCOMPARE(model.row_for_account_id(QStringLiteral("zz")), -1);
        QCOMPARE(model.account_by_id(QStringLiteral("zz")), nullptr);
        // Blanks and case are ignored on both sides: the stored "  Ana " matches "ana", and the
        // target " ANA2\t" matches "Ana2".
        QCOMPARE(model.account_by_nickname(QStringLiteral("ana")), config.accounts[0]);
        QCOMPARE(model.account_by_nickname(QStringLiteral(" ANA2\t")), config.accounts[1]);
        QCOMPARE(model.account_by_nickname(std::nullopt), config.accounts[2]); // no nickname matches an empty target
    }

    void lastConnectedReadsAsTodayYesterdayOrADate_data()
    {
        QTest::addColumn<std::optional<QString>>("value");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("tooltip");
        // The current day is passed in as a value, so the rows give the same results whenever the
        // tests run.
        const QDate mid(2024, 3, 15);
        const QString never = QStringLiteral("No successful login has been recorded.");
        const auto v = [](const char* text) { return std::optional<QString>(QString::fromLatin1(text)); };

        // The five rows from here on are the ways of having no login: absent, "-", "Never", empty
        // and blank.
        QTest::newRow("absent") << std::optional<QString>() << mid << "Never" << never;
        QTest::newRow("dash") << v("-") << mid << "Never" << never;
        QTest::newRow("Never") << v("Never") << mid << "Never" << never;
        QTest::newRow("empty") << v("") << mid << "Never" << never;
        QTest::newRow("blank") << v("   ") << mid << "Never" << never;
        // The display drops the seconds without rounding, so 09:05:59 stays 09:05, while the
        // tooltip keeps them.
        QTest::newRow("today") << v("2024-03-15 09:05:59") << mid << "Today, 09:05" << "2024-03-15 09:05:59";
        QTest::newRow("yesterday") << v("2024-03-14 23:59:00") << mid << "Yesterday, 23:59" << "2024-03-14 23:59:00";
        // 2024 is a leap year, so the day before 1 March is 29 February. Yesterday has to come
        // from calendar arithmetic, not from comparing day numbers.
        QTest::newRow("yesterday across a month") << v("2024-02-29 10:00:00") << QDate(2024, 3, 1)
                                                  << "Yesterday, 10:00" << "2024-02-29 10:00:00";
        QTest::newRow("yesterday across a year") << v("2023-12-31 18:30:00") << QDate(2024, 1, 1)
                                                 << "Yesterday, 18:30" << "2023-12-31 18:30:00";
        QTest::newRow("earlier") << v("2024-03-05 14:07:00") << mid << "05 Mar, 14:07" << "2024-03-05 14:07:00";
        // A time after today gets the plain date form, just like an old one.
        QTest::newRow("tomorrow") << v("2024-03-16 08:00:00") << mid << "16 Mar, 08:00" << "2024-03-16 08:00:00";
        // The short form leaves out the year, so only the tooltip tells 2019 from 2024.
        QTest::newRow("another year") << v("2019-12-24 20:15:00") << mid << "24 Dec, 20:15" << "2019-12-24 20:15:00";
        // Parsing accepts single digits and outer blanks, and both results are then padded: 4:7:9
        // shows as 04:07 and as 04:07:09 in the tooltip.
        QTest::newRow("single digits, blanks around") << v(" 2024-3-5 4:7:9 ") << mid << "05 Mar, 04:07"
                                                      << "2024-03-05 04:07:09";
        // From here on, the values do not parse as a date with a time. They are returned unchanged
        // as both display and tooltip, so nothing the record held is hidden.
        QTest::newRow("a date alone") << v("2024-03-15") << mid << "2024-03-15" << "2024-03-15";
        // 2023 is not a leap year, so 29 February must be refused and not rolled over to 1 March.
        QTest::newRow("no such day") << v("2023-02-29 10:00:00") << mid << "2023-02-29 10:00:00"
                                     << "2023-02-29 10:00:00";
        QTest::newRow("no such hour") << v("2024-03-15 24:00:00") << mid << "2024-03-15 24:00:00"
                                      << "2024-03-15 24:00:00";
        QTest::newRow("text after the seconds") << v("2024-03-15 10:00:00x") << mid << "2024-03-15 10:00:00x"
                                                << "2024-03-15 10:00:00x";
    }

    void lastConnectedReadsAsTodayYesterdayOrADate()
    {
        QFETCH(std::optional<QString>, value);
        QFETCH(QDate, today);
        QFETCH(QString, display);
        QFETCH(QString, tooltip);
        // A default-constructed QLocale copies the current default, which is what lets it be
        // restored below.
        const QLocale previous;
        // With Romanian as the default, month names taken from the locale would not read as the
        // English "Mar" and "Dec" in the expected texts.
        QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
        const auto [shownDisplay, shownTooltip] = format_last_connected(value, today);
        // The locale is restored before the comparisons, because a failing QCOMPARE returns at
        // once and would leave Romanian set for later tests.
        QLocale::setDefault(previous);
        QCOMPARE(shownDisplay, display);
        QCOMPARE(shownTooltip, tooltip);
    }

    void aRebuildLooksAtEachDistinctFolderOnce()
    {
        const GtaFolders folders;
        const QString one = folders.make("one", GtaFolderKind::Ready);
        const QString two = folders.make("two", GtaFolderKind::MissingRequirements);
        CleoFolderStatuses cleo(folders.bundled_script());
        {
            // The scope object marks the rebuild, and answers are reused only while it lives, so
            // the inner braces decide where reuse stops.
            const CleoFolderStatuses::RebuildScope rebuild(cleo);
            for (int i = 0; i < 10; ++i) {
                // Alternating between the folders shows that answers are kept per folder and not
                // just for the last one asked about. Twenty questions here lead to two
                // inspections.
                QVERIFY(cleo.status(one).runtime_ready);
                QVERIFY(!cleo.status(two).runtime_ready);
            }
        }
        QCOMPARE(cleo.inspections(), 2);
        QVERIFY(cleo.status(one).runtime_ready);
        QVERIFY(cleo.status(one).runtime_ready);
        QCOMPARE(cleo.inspections(), 4); // outside a rebuild, every question looks afresh
    }

    void aGivenServiceAnswersAndInstallsForTheTable()
    {
        // This service counts its calls and gives fixed answers, so the path used below need not
        // exist on disk.
        struct CountingService final : korvane::integration::CleoService {
            korvane::integration::CleoStatus status(const QString&) override
            {
                ++asked;
                korvane::integration::CleoStatus answer;
                answer.runtime_ready = true;
                return answer;
            }
            korvane::integration::CleoInstallResult install(const QString&) override
            {
                ++installs;
                return {true, "installed", std::nullopt};
            }
            int asked = 0;
            int installs = 0;
        } source;
        // The counts are read from source afterwards, so the calls have to reach this very object.
        // It is declared first and therefore outlives cleo.
        CleoFolderStatuses cleo(source);
        {
            const CleoFolderStatuses::RebuildScope rebuild(cleo);
            QVERIFY(cleo.status(QStringLiteral("/games/one")).runtime_ready);
            QVERIFY(cleo.status(QStringLiteral("/games/one")).runtime_ready);
        }
        // Two questions about one path inside a rebuild reach the service once, so reuse works for
        // a given service as well as for real folders.
        QCOMPARE(source.asked, 1);
        // Installing goes straight to the service and needs no rebuild scope.
        QVERIFY(cleo.install(QStringLiteral("/games/one")).success);
        QCOMPARE(source.installs, 1);
    }
};

QTEST_MAIN(AccountStatusTest)
#include "account_status_test.moc"
