#include "accounts/account_actions.h"
#include "accounts/account_fields.h"
#include "accounts/account_status_model.h"
#include "accounts/login_method_selector.h"

#include "box_closer.h"
#include "gta_folders.h"
#include "scripted_prompts.h"

#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <stdexcept>

using namespace korvane::accounts;
using korvane::testing::GtaFolderKind;
using korvane::testing::GtaFolders;
using korvane::testing::ScriptedPrompts;
using korvane::testing::Shown;

namespace {

// The main window as the actions see it: a table of selectors rebuilt from the list.
class FakeHost final : public AccountActionsHost {
public:
    // The members are built in the order of their declarations, not of this list: statuses needs
    // config_ and cleo, prompts needs boxes, and actions needs prompts and cleo. Reordering the
    // fields would hand over objects that do not exist yet.
    explicit FakeHost(const GtaFolders& folders)
        : cleo(folders.bundled_script()), statuses(config_, cleo), prompts(boxes), actions(*this, prompts, cleo)
    {
        table.setColumnCount(6);
    }

    QWidget* dialog_parent() override { return &table; }
    const Config& config() const override { return config_; }
    AccountRecordPtr account_by_id(const QString& id) override { return statuses.account_by_id(id); }
    void clear_account_status(const AccountRecord& account) override { statuses.clear_account_status(&account); }
    bool save_config() override
    {
        ++saves;
        if (failSave)
            throw std::runtime_error("the store failed");
        return !saveRefused;
    }
    void add_log(const QString& message, const QString& level, const QString& nickname) override
    {
        logs << level + QLatin1Char('|') + nickname + QLatin1Char('|') + message;
    }
    void refresh_account_list() override
    {
        ++rebuilds;
        updating = true;
        table.setRowCount(static_cast<int>(config_.accounts.size()));
        for (int row = 0; row < table.rowCount(); ++row) {
            const AccountRecord& account = *config_.accounts[static_cast<std::size_t>(row)];
            create_login_method_combo(table, row, account, cleo.status(account_gta_folder(account, config_)), &table,
                [this](const QString& id, const QPointer<QComboBox>& combo) { actions.on_login_method_changed(id, combo); });
        }
        updating = false;
    }
    bool updating_table() const override { return updating; }

    // Gives null when the row has no selector, for instance before the first
    // refresh_account_list().
    [[nodiscard]] QComboBox* combo(int row) const
    {
        return qobject_cast<QComboBox*>(table.cellWidget(row, LOGIN_METHOD_COLUMN));
    }
    [[nodiscard]] AccountRecord& account(int row) const { return *config_.accounts.at(static_cast<std::size_t>(row)); }
    // Every box shown, in order: "kind|title|text", a transient message's kind with its time-out.
    [[nodiscard]] QStringList shown() const
    {
        QStringList lines;
        for (const Shown& box : boxes) {
            // A box with a time-out of 4500 and the kind "toast" reads "toast 4500|title|text";
            // without a time-out the kind stands alone.
            const QString kind = box.timeoutMs > 0 ? QStringLiteral("%1 %2").arg(box.kind).arg(box.timeoutMs) : box.kind;
            lines << kind + QLatin1Char('|') + box.title + QLatin1Char('|') + box.text;
        }
        return lines;
    }

    Config config_;
    CleoFolderStatuses cleo;
    AccountStatusModel statuses;
    QList<Shown> boxes;
    ScriptedPrompts prompts;
    AccountActions actions;
    QTableWidget table;
    int saves = 0;
    int rebuilds = 0;
    QStringList logs;
    bool updating = false;
    bool failSave = false;
    // The store does not take the save, which the window has reported in its box.
    bool saveRefused = false;
};

// Every account made here has the id "a1" and the nickname "Ana", which the direct calls and the
// expected log lines rely on. By default it uses the method "auto" and has no calibrated delay.
AccountRecordPtr account_in(const QString& folder, const char* method = "auto", JsonValue delay = DELAY_NOT_CALIBRATED)
{
    return std::make_shared<AccountRecord>(JsonValue{{"account_id", "a1"}, {"nickname", "Ana"},
        {"folder", folder.toStdString()}, {"login_method", method}, {"delay", std::move(delay)}});
}

// These texts are written in the form shown() gives. The method change test compares them as
// beginnings, so its rows can append details or leave the end open, whereas the CLEO check test
// compares INSTALLED in full.
const QString INSTALL_QUESTION = QStringLiteral(
    "ask|Install CLEO Korvane?|CLEO mode requires korvane.cs in this GTA folder.\n\nInstall it now?");
const QString UNAVAILABLE = QStringLiteral("warn|CLEO unavailable|CLEO mode cannot be enabled for this GTA folder.");
const QString INSTALLED = QStringLiteral("inform|CLEO Korvane|CLEO Korvane was installed successfully.");

} // namespace

class AccountActionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aMethodChangeChecksCleoAndOffersTheInstall_data()
    {
        // The enum travels as an int and is turned back into a GtaFolderKind in the test. Values
        // must be streamed into a row in the order in which the columns are added.
        QTest::addColumn<int>("folderKind");
        QTest::addColumn<QString>("from");
        // In the rows below index 1 selects "cleo" and index 2 selects "timer".
        QTest::addColumn<int>("to"); // the selector's index
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("prepare"); // "", "old script", "read-only CLEO"
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("logs");

        const QStringList none;
        const QString cleoLog = QStringLiteral("info|Ana|Login method changed to CLEO.");
        // Selecting the index that is already current emits no change, so neither a box nor a log
        // line may appear.
        QTest::newRow("the same method") << int(GtaFolderKind::Ready) << "cleo" << 1 << QList<bool>() << "" << none
                                         << "cleo" << none;
        // The folder is not a game folder at all, yet the change goes through without a box: the
        // timer method does not depend on the CLEO state.
        QTest::newRow("to timer, never asked") << int(GtaFolderKind::NotGta) << "auto" << 2 << QList<bool>() << ""
                                               << none << "timer"
                                               << QStringList{"info|Ana|Login method changed to TIMER."};
        QTest::newRow("to cleo, ready") << int(GtaFolderKind::Ready) << "timer" << 1 << QList<bool>() << "" << none
                                        << "cleo" << QStringList{cleoLog};
        // Missing requirements cannot be installed from here, so there is no question, just the
        // warning with the list, and the stored method stays "auto".
        QTest::newRow("missing requirements")
            << int(GtaFolderKind::MissingRequirements) << "auto" << 1 << QList<bool>() << ""
            << QStringList{UNAVAILABLE + "\n\nMissing: CLEO.asi, SAMPFUNCS.asi, CLEO\\IniFiles.cleo"} << "auto" << none;
        // Refusing leads on to the warning, so two boxes are expected for one answer.
        QTest::newRow("install refused") << int(GtaFolderKind::MissingScript) << "auto" << 1 << QList<bool>{false} << ""
                                         << QStringList{INSTALL_QUESTION, UNAVAILABLE} << "auto" << none;
        QTest::newRow("install succeeds") << int(GtaFolderKind::MissingScript) << "timer" << 1 << QList<bool>{true} << ""
                                          << QStringList{INSTALL_QUESTION, INSTALLED} << "cleo" << QStringList{cleoLog};
        // The expected text stops after the heading because the backup's path differs from run to
        // run; the comparison by beginning accepts whatever follows.
        QTest::newRow("install succeeds with a backup")
            << int(GtaFolderKind::MissingScript) << "auto" << 1 << QList<bool>{true} << "old script"
            << QStringList{INSTALL_QUESTION, INSTALLED + "\n\nPrevious script backup:\n"} << "cleo" << QStringList{cleoLog};
        // Here the user agrees but the installer fails. Its own warning comes between the question
        // and the final one, and its message is left open after the title.
        QTest::newRow("install fails") << int(GtaFolderKind::MissingScript) << "auto" << 1 << QList<bool>{true}
                                       << "blocked CLEO folder"
                                       << QStringList{INSTALL_QUESTION, "warn|CLEO Korvane|", UNAVAILABLE} << "auto"
                                       << none;
    }

    void aMethodChangeChecksCleoAndOffersTheInstall()
    {
        QFETCH(int, folderKind);
        QFETCH(QString, from);
        QFETCH(int, to);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, prepare);
        QFETCH(QStringList, boxes);
        QFETCH(QString, method);
        QFETCH(QStringList, logs);

        // Declared before the host and so destroyed after it.
        const GtaFolders folders;
        const QString folder = folders.make("gta", GtaFolderKind(folderKind));
        QString backupFolder;
        if (prepare == QLatin1String("old script")) {
            // Source text in place of the script: not valid, so the state is "missing_script" and
            // the installer backs it up.
            QFile old(folder + QStringLiteral("/CLEO/korvane.cs"));
            // WriteOnly truncates the file, so nothing of an earlier content remains in front of
            // the invalid text.
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("{$CLEO .cs}\r\nwait 0\r\n");
        } else if (prepare == QLatin1String("blocked CLEO folder")) {
            // A file where the CLEO folder's script must go cannot be replaced by the installer.
            QDir(folder + QStringLiteral("/CLEO")).mkpath(QStringLiteral("korvane.cs/inside"));
        }
        FakeHost host(folders);
        host.config_.accounts.push_back(account_in(folder, from.toLatin1().constData()));
        // A status is stored beforehand so that the test can see whether the action clears it: it
        // has to vanish with a real change and survive a refused one.
        host.statuses.set_account_status(&host.account(0), QStringLiteral("connected"));
        host.prompts.answers.assign(answers.begin(), answers.end());
        host.refresh_account_list();
        // The first refresh already counts as a rebuild, so the checks below use the difference
        // from this value.
        const int rebuildsBefore = host.rebuilds;

        // Changing the index queues the call to the actions, and processEvents then runs it
        // together with its scripted boxes. Without that line the checks would see the state
        // before the change.
        host.combo(0)->setCurrentIndex(to);
        QCoreApplication::processEvents();

        // QCOMPARE leaves the function on a mismatch, so the loop below can index both lists
        // without running past the end of either.
        QCOMPARE(host.shown().size(), boxes.size());
        for (int i = 0; i < boxes.size(); ++i)
            QVERIFY2(host.shown()[i].startsWith(boxes[i]), qPrintable(host.shown()[i]));
        QCOMPARE(member_text(host.account(0), field::LOGIN_METHOD), std::optional<QString>(method));
        QCOMPARE(host.logs, logs);
        // For "install refused" the method is "auto" before and after, so no save is expected and
        // the status stays, but there is still one rebuild, because the selector shows "cleo" and
        // must go back to the stored value. For "to timer" there is one save, one rebuild and no
        // status left. Just the row that changes nothing and shows no box expects no rebuild.
        const bool changed = method != from;
        QCOMPARE(host.saves, changed ? 1 : 0);
        QCOMPARE(host.statuses.account_statuses().isEmpty(), changed);
        QCOMPARE(host.rebuilds - rebuildsBefore, from == method && boxes.isEmpty() ? 0 : 1);
        QVERIFY(!host.actions.login_method_change_in_progress());
        if (host.rebuilds > rebuildsBefore)
            QCOMPARE(host.combo(0)->currentData().toString(), method); // the rebuilt selector shows what is stored

        // The selector's method is now the stored one: handling it again does nothing at all.
        const int rebuildsAfter = host.rebuilds;
        host.actions.on_login_method_changed(QStringLiteral("a1"), host.combo(0));
        QCOMPARE(host.shown().size(), boxes.size());
        QCOMPARE(host.rebuilds, rebuildsAfter);
        QCOMPARE(host.saves, changed ? 1 : 0);
    }

    // Two separate conditions must each stop a nested call: a change already in progress, and a
    // table that is being rebuilt. Either call getting through would show further boxes and push
    // the count above two.
    void whileAChangeIsHandledFurtherChangesAreIgnored()
    {
        const GtaFolders folders;
        FakeHost host(folders);
        host.config_.accounts.push_back(account_in(folders.make("gta", GtaFolderKind::MissingScript)));
        host.refresh_account_list();
        int nestedCalls = 0;
        // Runs while a scripted box counts as open. The counter limits the nested calls to the
        // first box, while the in-progress flag is checked for every box.
        host.prompts.whileOpen = [&host, &nestedCalls](const Shown&) {
            QVERIFY(host.actions.login_method_change_in_progress());
            if (nestedCalls++ == 0) {
                host.actions.on_login_method_changed(QStringLiteral("a1"), host.combo(0)); // ignored
                host.updating = true;
                host.actions.on_login_method_changed(QStringLiteral("a1"), host.combo(0)); // ignored too
                host.updating = false;
            }
        };
        host.combo(0)->setCurrentIndex(1);
        QCoreApplication::processEvents();
        QCOMPARE(host.shown().size(), 2); // the refused question and the warning, once
        QVERIFY(!host.actions.login_method_change_in_progress());
    }

    // The save throws in the middle of a change. The exception has to reach the caller, and the
    // in-progress flag must be down again, or later method changes would be ignored.
    void aFailureInsideAChangeClearsTheFlagAndPassesOn()
    {
        const GtaFolders folders;
        FakeHost host(folders);
        host.config_.accounts.push_back(account_in(folders.make("gta", GtaFolderKind::Ready)));
        host.refresh_account_list();
        host.failSave = true;
        host.combo(0)->setCurrentIndex(2);
        bool passedOn = false;
        try {
            // Called directly rather than through the queued call, so that the exception arrives
            // in this try block instead of in Qt's event processing.
            host.actions.on_login_method_changed(QStringLiteral("a1"), host.combo(0));
        } catch (const std::runtime_error&) {
            passedOn = true;
        }
        QVERIFY(passedOn);
        QVERIFY(!host.actions.login_method_change_in_progress());
        // Removed because running it would repeat the failing change outside the try block. A null
        // receiver drops such events for all objects.
        QCoreApplication::removePostedEvents(nullptr, QEvent::MetaCall); // the queued call of the same change
    }

    // The selector that started the change may be destroyed while the question is still open,
    // since a modal box runs its own event loop. The actions must then finish without touching it,
    // which is why they receive a QPointer and not a plain pointer.
    void aRebuildWhileTheInstallBoxIsOpenDoesNotCrash()
    {
        const GtaFolders folders;
        FakeHost host(folders);
        QtAccountPrompts realBoxes;
        // A second set of actions on the same host, this one with real message boxes; the host's
        // own actions keep the scripted prompts.
        AccountActions actions(host, realBoxes, host.cleo);
        host.config_.accounts.push_back(account_in(folders.make("gta", GtaFolderKind::MissingScript)));
        host.refresh_account_list();
        // Route the rebuilt selectors to the actions that open real boxes.
        const auto rebuild = [&host, &actions] {
            for (int row = 0; row < host.table.rowCount(); ++row) {
                const AccountRecord& account = host.account(row);
                create_login_method_combo(host.table, row, account, host.cleo.status(account_gta_folder(account, host.config_)),
                    &host.table,
                    [&actions](const QString& id, const QPointer<QComboBox>& combo) { actions.on_login_method_changed(id, combo); });
            }
        };
        rebuild();
        // A QPointer turns null when its object is destroyed, which the check further down relies
        // on.
        QPointer<QComboBox> original = host.combo(0);

        // While a box is open, a timer rebuilds the table (destroying the selector that changed),
        // then answers No to the question and OK to the warning.
        korvane::testing::RefusingBoxCloser closer([&rebuild] {
            rebuild();
            // A replaced selector is deleted by a posted event, so it is sent at once here;
            // otherwise the old selector could outlive the open box and the test would not reach
            // the case it is about.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        original->setCurrentIndex(1);
        // Waits up to five seconds for both boxes, the question and the warning, while events keep
        // running.
        QTRY_COMPARE_WITH_TIMEOUT(closer.closed(), 2, 5000);
        QCoreApplication::processEvents();
        closer.stop();

        QVERIFY(original.isNull());
        QCOMPARE(member_text(host.account(0), field::LOGIN_METHOD), std::optional<QString>(QStringLiteral("auto")));
        QVERIFY(!actions.login_method_change_in_progress());
        QVERIFY(host.combo(0));
    }

    // The delay is given as JSON text so that one column can hold both a number and a string; the
    // raw literal in the first row keeps the quotes that JSON needs.
    void theTimerDelayDialogOpensAtTheSavedOrDefaultDelay_data()
    {
        QTest::addColumn<QString>("delay"); // JSON
        // An empty optional stands for a cancelled dialog.
        QTest::addColumn<std::optional<int>>("answer");
        QTest::addColumn<int>("initial");
        QTest::addColumn<bool>("saved");

        // A delay that is not a number opens the dialog at 15.
        QTest::newRow("not calibrated, accepted") << R"("Press F9 on dialog login")" << std::optional<int>(20) << 15 << true;
        // 90 lies above the dialog's range of 5 to 60, so the dialog opens at 60.
        QTest::newRow("above the range") << "90" << std::optional<int>(60) << 60 << true;
        // Accepting an unchanged value still counts as a save: the status is cleared, the table
        // rebuilt and a line logged.
        QTest::newRow("the same value") << "30" << std::optional<int>(30) << 30 << true;
        QTest::newRow("cancelled") << "30" << std::optional<int>() << 30 << false;
    }

    void theTimerDelayDialogOpensAtTheSavedOrDefaultDelay()
    {
        QFETCH(QString, delay);
        QFETCH(std::optional<int>, answer);
        QFETCH(int, initial);
        QFETCH(bool, saved);

        const GtaFolders folders;
        FakeHost host(folders);
        host.config_.accounts.push_back(
            account_in(folders.make("gta", GtaFolderKind::Ready), "timer", JsonValue::parse(delay.toStdString())));
        host.statuses.set_account_status(&host.account(0), QStringLiteral("failed"));
        host.prompts.numbers = {answer};
        host.actions.set_timer_delay_for_account(host.config_.accounts.front());

        QCOMPARE(host.shown(),
            QStringList{"integer|Set timer delay|Seconds before submitting the password for 'Ana': [5..60/1]"});
        QCOMPARE(host.prompts.initialValues, QList<int>{initial});
        QCOMPARE(host.saves, saved ? 1 : 0);
        QCOMPARE(host.rebuilds, saved ? 1 : 0);
        QCOMPARE(host.statuses.account_statuses().isEmpty(), saved);
        // The answer is dereferenced just in this branch, because the cancelled row has none. In
        // that row the delay must still equal the JSON it started from.
        if (saved) {
            QCOMPARE(host.account(0).members().at("delay"), JsonValue(*answer));
            QCOMPARE(host.logs, QStringList{QStringLiteral("success|Ana|Timer delay updated to %1 seconds.").arg(*answer)});
        } else {
            QCOMPARE(host.account(0).members().at("delay"), JsonValue::parse(delay.toStdString()));
            QVERIFY(host.logs.isEmpty());
        }
    }

    // The account uses the "cleo" method and a delay of 25, so the reset is shown to work
    // whichever method is selected. The delay goes back to the uncalibrated marker, with one save,
    // one rebuild and a message that closes by itself.
    void recalibrationForgetsTheDelayAndSaysHow()
    {
        const GtaFolders folders;
        FakeHost host(folders);
        host.config_.accounts.push_back(account_in(folders.make("gta", GtaFolderKind::Ready), "cleo", 25));
        host.statuses.set_account_status(&host.account(0), QStringLiteral("connected"));
        host.actions.recalibrate_timer_for_account(host.config_.accounts.front());

        QCOMPARE(host.account(0).members().at("delay"), JsonValue(DELAY_NOT_CALIBRATED));
        QVERIFY(host.statuses.account_statuses().isEmpty());
        QCOMPARE(host.saves, 1);
        QCOMPARE(host.rebuilds, 1);
        QCOMPARE(host.logs, QStringList{"info|Ana|Timer marked for F9 recalibration."});
        QCOMPARE(host.shown(), QStringList{"toast 4500|Timer recalibration|On the next Timer login, press F9 "
                                                 "when the login dialog appears."});
    }

    void aChangeThatCouldNotBeSavedIsLoggedAsThisRunsAlone_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("logged");
        QTest::newRow("login method") << QStringLiteral("method")
                                      << QStringLiteral("warning|Ana|Login method changed to TIMER for this run only: "
                                                        "the settings could not be saved.");
        QTest::newRow("timer delay") << QStringLiteral("delay")
                                     << QStringLiteral("warning|Ana|Timer delay updated to 17 seconds for this run "
                                                       "only: the settings could not be saved.");
        QTest::newRow("recalibration") << QStringLiteral("recalibrate")
                                       << QStringLiteral("warning|Ana|Timer marked for F9 recalibration for this run "
                                                         "only: the settings could not be saved.");
    }

    void aChangeThatCouldNotBeSavedIsLoggedAsThisRunsAlone()
    {
        QFETCH(QString, action);
        QFETCH(QString, logged);

        const GtaFolders folders;
        FakeHost host(folders);
        host.config_.accounts.push_back(account_in(folders.make("gta", GtaFolderKind::Ready), "auto", 25));
        host.refresh_account_list();
        host.saveRefused = true;
        if (action == QLatin1String("method")) {
            host.combo(0)->setCurrentIndex(2);
            QCoreApplication::processEvents();
        } else if (action == QLatin1String("delay")) {
            host.prompts.numbers = {17};
            host.actions.set_timer_delay_for_account(host.config_.accounts.front());
        } else {
            host.actions.recalibrate_timer_for_account(host.config_.accounts.front());
        }
        QCOMPARE(host.saves, 1);
        QCOMPARE(host.logs, QStringList{logged});
    }

    void theCleoCheckReportsOrOffersTheInstall_data()
    {
        QTest::addColumn<QString>("folder"); // a kind, "empty", or "outdated"
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("boxes");
        // Either 0 or 1. The test also uses it to tell whether the account's status must be gone,
        // since both happen only after an install.
        QTest::addColumn<int>("rebuilds");

        const QString question = QStringLiteral(
            "ask|Install CLEO Korvane?|The requirements are present, but korvane.cs is missing. Install it now?");
        QTest::newRow("ready") << "ready" << QList<bool>()
                               << QStringList{"inform|CLEO Korvane|CLEO Korvane is ready for this account."} << 0;
        // A script that differs from the bundled one still counts as ready, so no install is
        // offered.
        QTest::newRow("outdated") << "outdated" << QList<bool>()
                                  << QStringList{"inform|CLEO Korvane|CLEO Korvane is ready for this account."} << 0;
        // Unlike a method change, a refusal here ends the matter: no warning follows the question.
        QTest::newRow("install refused") << "missing script" << QList<bool>{false} << QStringList{question} << 0;
        QTest::newRow("install accepted") << "missing script" << QList<bool>{true} << QStringList{question, INSTALLED} << 1;
        QTest::newRow("empty folder") << "empty" << QList<bool>() << QStringList{"warn|CLEO Korvane|Select a valid GTA folder."}
                                      << 0;
        QTest::newRow("requirements missing")
            << "missing requirements" << QList<bool>()
            << QStringList{QStringLiteral("warn|CLEO Korvane|CLEO Korvane is unavailable; timer login will be used."
                                          "\n\nMissing:\n\u2022 CLEO.asi\n\u2022 SAMPFUNCS.asi\n\u2022 CLEO\\IniFiles.cleo")}
            << 0;
        QTest::newRow("not a game folder")
            << "not gta" << QList<bool>()
            << QStringList{QStringLiteral("warn|CLEO Korvane|The selected folder is not a valid GTA SA/SA:MP "
                                          "installation.\n\nMissing:\n\u2022 gta_sa.exe\n\u2022 samp.exe")}
            << 0;
    }

    void theCleoCheckReportsOrOffersTheInstall()
    {
        QFETCH(QString, folder);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, boxes);
        QFETCH(int, rebuilds);

        const GtaFolders folders;
        // Stays empty for the "empty" row, which matches none of the branches below.
        QString path;
        if (folder == QLatin1String("ready") || folder == QLatin1String("outdated"))
            path = folders.make("gta", GtaFolderKind::Ready);
        else if (folder == QLatin1String("missing script"))
            path = folders.make("gta", GtaFolderKind::MissingScript);
        else if (folder == QLatin1String("missing requirements"))
            path = folders.make("gta", GtaFolderKind::MissingRequirements);
        else if (folder == QLatin1String("not gta"))
            path = folders.make("gta", GtaFolderKind::NotGta);
        if (folder == QLatin1String("outdated")) {
            QFile script(path + QStringLiteral("/CLEO/korvane.cs"));
            // Append keeps the script's own bytes and adds some at the end, so the file differs
            // from the bundled script without being replaced by plain text.
            QVERIFY(script.open(QIODevice::Append));
            script.write("different");
        }
        FakeHost host(folders);
        host.config_.accounts.push_back(account_in(path));
        host.statuses.set_account_status(&host.account(0), QStringLiteral("failed"));
        host.prompts.answers.assign(answers.begin(), answers.end());
        host.actions.show_cleo_status_for_account(host.config_.accounts.front());

        QCOMPARE(host.shown(), boxes);
        QCOMPARE(host.rebuilds, rebuilds);
        QCOMPARE(host.statuses.account_statuses().isEmpty(), rebuilds == 1);
        // The check, even with an install, changes files in the game folder but not the account,
        // so nothing is saved or logged.
        QCOMPARE(host.saves, 0);
        QVERIFY(host.logs.isEmpty());
    }
};

QTEST_MAIN(AccountActionsTest)
#include "account_actions_test.moc"
