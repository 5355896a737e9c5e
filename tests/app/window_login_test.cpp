// The login sequence in the main window: the launch button, the table's statuses, the cancel path
// and close-all, on the real Qt scheduler. A look at the window while a sequence runs is saved
// when KORVANE_GRAB_DIR is set.

#include "../accounts/gta_folders.h"
#include "../accounts/sandbox.h"
#include "app/samp_launcher.h"
#include "integration/core/password_store.h"
#include "integration/platform/standin/credentials_control.h"
#include "integration/platform/standin/process_start_control.h"
#include "login/login_sequence.h"
#include "ui/accounts/account_table.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

using korvane::accounts::AccountRecord;
using korvane::accounts::JsonValue;
using korvane::app::SampLauncher;
using korvane::testing::AccountsSandbox;
using korvane::testing::GtaFolderKind;
using korvane::testing::GtaFolders;

namespace {

// A shown window with three timer accounts and a stored password for each. Make it after the
// sandbox and the folders, so that it is destroyed before them.
struct LoginWindow {
    explicit LoginWindow(const QString& folder)
    {
        // The tests count the started programs, so the record has to begin empty for each window.
        korvane::platform::standin::reset_credentials();
        korvane::platform::standin::reset_process_starts();
        for (const char* name : {"Ana", "Bob", "Cid"}) {
            window->config().accounts.push_back(std::make_shared<AccountRecord>(JsonValue{
                {"account_id", std::string("id-") + name}, {"nickname", name}, {"folder", folder.toStdString()},
                {"login_method", "timer"}, {"delay", 30}, {"last_connected", "-"}}));
            korvane::integration::store_password(name, std::string("pw-") + name);
        }
        window->refresh_account_list();
        window->show();
    }
    ~LoginWindow() { korvane::platform::standin::reset_credentials(); }
    // Column 4 holds the status text. The row has to exist, since item() returns null for one that
    // does not.
    [[nodiscard]] QString status(int row) const { return window->account_table()->item(row, 4)->text(); }
    // Initialised before the constructor body, which fills its config. The pointer's constness
    // does not reach the window, so a const LoginWindow can still be clicked and closed.
    std::unique_ptr<SampLauncher> window = std::make_unique<SampLauncher>();
};

} // namespace

class WindowLoginTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void selectionSetsTheButtonTextThroughTheTableSignal()
    {
        const AccountsSandbox sandbox;
        const GtaFolders folders;
        const LoginWindow shown(folders.make("gta", GtaFolderKind::MissingRequirements));
        QTableWidget& table = *shown.window->account_table();
        table.selectRow(1);
        QCOMPARE(shown.window->btn_launch()->text(), QStringLiteral("\U0001F511 Connect"));
        // Adds row 2 to the selection and keeps row 1, so two rows count; selectRow would have
        // replaced it.
        table.selectionModel()->select(table.model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(shown.window->btn_launch()->text(), QStringLiteral("\U0001F680 Launch selected (2)"));
    }

    // Follows one run from launch to cancel, with Ana and Cid selected and Bob left out. The
    // checks up to the cancel rely on Ana's 30 second delay, which holds the sequence at the first
    // account.
    void launchShowsStatusesAndCancelReturnsTheButton()
    {
        const AccountsSandbox sandbox;
        const GtaFolders folders;
        const LoginWindow shown(folders.make("gta", GtaFolderKind::MissingRequirements));
        QTableWidget& table = *shown.window->account_table();
        table.selectRow(0);
        table.selectionModel()->select(table.model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        shown.window->btn_launch()->click();

        QCOMPARE(shown.window->btn_launch()->text(), QStringLiteral("Cancel process"));
        QCOMPARE(shown.status(0), QStringLiteral("\u25F7 Waiting 30s"));
        QCOMPARE(shown.status(1), QStringLiteral("\u25CF Ready"));
        QCOMPARE(shown.status(2), QStringLiteral("\u2022 Queued"));
        // Cid's program starts only in its turn, so one start is on record while Ana waits.
        QCOMPARE(korvane::platform::standin::started_programs().size(), std::size_t{1});
        if (const QByteArray folder = qgetenv("KORVANE_GRAB_DIR"); !folder.isEmpty())
            QVERIFY(shown.window->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/login-running.png")));

        // A second start while it runs, as the context menu's Connect would make one, is refused.
        QVERIFY(!shown.window->launch_account_sequence({{shown.window->config().accounts[1], 1}}));
        // The refused start leaves the account's status as it was.
        QCOMPARE(shown.status(1), QStringLiteral("\u25CF Ready"));

        shown.window->btn_launch()->click();
        // Seen right after the click, as the cancel is finished later from the event loop; the
        // check for the final text therefore has to wait.
        QCOMPARE(shown.window->btn_launch()->text(), QStringLiteral("Cancelling..."));
        QVERIFY(!shown.window->btn_launch()->isEnabled());
        QTRY_COMPARE(shown.window->btn_launch()->text(), QStringLiteral("\U0001F680 Launch all"));
        QVERIFY(shown.window->btn_launch()->isEnabled());
        // Goes with the button's text: with no row selected it offers all accounts.
        QVERIFY(table.selectionModel()->selectedRows().isEmpty());
        QCOMPARE(shown.status(0), QStringLiteral("\u2014 Cancelled"));
        QCOMPARE(shown.status(2), QStringLiteral("\u2014 Cancelled"));
        QVERIFY(!shown.window->login_sequence().is_running());
    }

    void closeAllWithoutGamesFlashesTheButton()
    {
        const AccountsSandbox sandbox;
        const GtaFolders folders;
        const LoginWindow shown(folders.make("gta", GtaFolderKind::MissingRequirements));
        QPushButton& closeAll = *shown.window->btn_close_all();
        // Taken before the click, to show later that the flash puts back the exact style and not
        // just an enabled button.
        const QString style = closeAll.styleSheet();
        closeAll.click();
        QVERIFY(!closeAll.isEnabled());
        QVERIFY(closeAll.styleSheet().contains(QStringLiteral("border: 2px solid red")));
        QTRY_VERIFY(closeAll.isEnabled());
        QCOMPARE(closeAll.styleSheet(), style);
    }

    void closingTheWindowStopsTheSequence()
    {
        const AccountsSandbox sandbox;
        const GtaFolders folders;
        const LoginWindow shown(folders.make("gta", GtaFolderKind::MissingRequirements));
        // No row is selected, so all three accounts are to be run and two are still to come when
        // the window closes.
        shown.window->btn_launch()->click();
        QVERIFY(shown.window->login_sequence().is_running());
        shown.window->close();
        // Closing asks for the cancel; the window object lives on in the fixture, so it can still
        // be questioned.
        QVERIFY(shown.window->login_sequence().cancel_requested());
        // No further account starts, however long the event loop runs.
        QTest::qWait(300);
        // Still just the first account's start, out of three.
        QCOMPARE(korvane::platform::standin::started_programs().size(), std::size_t{1});
    }
};

QTEST_MAIN(WindowLoginTest)
#include "window_login_test.moc"
