/*
 * Checks the launcher window against its stored accounts: what the table's cells show, how edits
 * in them reach the configuration, and how activation and closing act on the window. Each test
 * builds the sandbox, then the game folder, then the window, so the window is destroyed first and
 * its surroundings after it. Accounts are put straight into the window's configuration, and the
 * table catches up through refresh_account_list or an activation change. Window events are sent
 * directly where a test needs their effect at once.
 */
#include "../accounts/box_closer.h"
#include "../accounts/gta_folders.h"
#include "../accounts/sandbox.h"

#include "accounts/account_fields.h"
#include "app/account_table_controller.h"
#include "app/samp_launcher.h"
#include "integration/core/password_store.h"
#include "ui/accounts/account_table.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QMovie>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using korvane::accounts::AccountRecord;
using korvane::accounts::JsonValue;
using korvane::app::SampLauncher;
using korvane::testing::AccountsSandbox;
using korvane::testing::GtaFolderKind;
using korvane::testing::GtaFolders;
using korvane::ui::AccountTable;

namespace {

QStringList column(const QTableWidget& table, int c)
{
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts << (table.item(row, c) ? table.item(row, c)->text() : QStringLiteral("<none>"));
    return texts;
}

QComboBox* selector(const QTableWidget& table, int row)
{
    // Gives null when the cell holds no widget or one that is not a combo box.
    return qobject_cast<QComboBox*>(table.cellWidget(row, AccountTable::LOGIN_METHOD));
}

// The window with three accounts in the given folder, shown and active.
struct ShownWindow {
    // The window is already built when this body runs, because the default member initializer
    // below comes first. The records go in behind the table's back, hence the refresh before the
    // window is shown.
    explicit ShownWindow(const QString& folder)
    {
        for (const char* name : {"Ana", "Bob", "Cid"})
            window->config().accounts.push_back(std::make_shared<AccountRecord>(JsonValue{
                {"account_id", std::string("id-") + name}, {"nickname", name}, {"folder", folder.toStdString()},
                {"login_method", "auto"}, {"delay", 20}, {"last_connected", "-"}}));
        window->refresh_account_list();
        window->show();
        window->activateWindow();
    }
    [[nodiscard]] AccountTable& table() const { return *window->account_table(); }

    std::unique_ptr<SampLauncher> window = std::make_unique<SampLauncher>();
};

} // namespace

class AccountTableWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theTableShowsTheStoredAccounts()
    {
        const AccountsSandbox sandbox;
        const GtaFolders folders;
        const ShownWindow shown(folders.make("gta", GtaFolderKind::MissingRequirements));
        const AccountTable& table = shown.table();
        QCOMPARE(column(table, 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(column(table, 1), (QStringList{"Ana", "Bob", "Cid"}));
        QCOMPARE(column(table, 4), QStringList(3, QStringLiteral("\u25CF Ready")));
        // The stored "-" stands for no connection yet and is shown as a word.
        QCOMPARE(column(table, 5), QStringList(3, QStringLiteral("Never")));
        // Combines two stored fields: login_method "auto" and delay 20.
        QCOMPARE(selector(table, 0)->currentText(), QStringLiteral("Auto \u00B7 Timer \u00B7 20s"));
        QCOMPARE(table.columnWidth(1), 185);
        // The rows read Ready although no status has been recorded for an account.
        QVERIFY(shown.window->account_rows().statuses().account_statuses().isEmpty());
    }

    void aCaseOnlyRenameInTheCellKeepsThePassword()
    {
        const AccountsSandbox sandbox;
        const GtaFolders folders;
        ShownWindow shown(folders.make("gta", GtaFolderKind::Ready));
        QVERIFY(korvane::integration::store_password("Ana", "fake-ana-secret"));
        QVERIFY(korvane::integration::store_password("Bob", "fake-bob-secret"));
        // Changing the item's text makes the table emit its change signal, as a finished edit
        // does, so the rename has been handled when this call returns.
        shown.table().item(0, 1)->setText(QStringLiteral("ana"));
        QCOMPARE(korvane::accounts::member_text(*shown.window->config().accounts[0], "nickname"),
            std::optional<QString>(QStringLiteral("ana")));
        // The two lookups together show that the entry moved: the new spelling finds the old
        // secret and the old spelling finds nothing. A rename that stored under the new name and
        // then removed the old one without regard to case would lose it.
        QVERIFY(korvane::integration::get_password("ana") == std::optional<std::string>("fake-ana-secret"));
        QVERIFY(!korvane::integration::get_password("Ana"));
    }

    // The rebuild happens inside the callback, while the selector's own change is still being
    // handled. That selector is thereby replaced in the middle of its signal, and the handler must
    // not touch it afterwards.
    void aRebuildWhileAMethodChangeBoxIsOpenIsSurvived()
    {
        const AccountsSandbox sandbox;
        const GtaFolders folders;
        ShownWindow shown(folders.make("gta", GtaFolderKind::MissingScript));
        QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
        // A guarded pointer, since the rebuild destroys this selector and the test checks for that
        // below.
        const QPointer<QComboBox> changed = selector(shown.table(), 0);
        bool flagSeen = false;
        bool keptOnActivation = true;
        korvane::testing::RefusingBoxCloser closer([&] {
            flagSeen = shown.window->account_rows().actions().login_method_change_in_progress();
            // A box moves the activation: the window then keeps its table as it is ...
            QComboBox* const before = selector(shown.table(), 0);
            QEvent activationChange(QEvent::ActivationChange);
            QApplication::sendEvent(shown.window.get(), &activationChange);
            // Accumulated with "and", so one replaced selector in any run of the callback leaves
            // the result false.
            keptOnActivation = keptOnActivation && selector(shown.table(), 0) == before;
            // ... but a login step may still rebuild it.
            shown.window->refresh_account_list();
        });
        changed->setCurrentIndex(1); // CLEO: the install question, refused, then the warning
        QTRY_COMPARE_WITH_TIMEOUT(closer.closed(), 2, 5000);
        QCoreApplication::processEvents();
        // Objects released with deleteLater may still be waiting, as processEvents does not
        // deliver deferred deletes here. Without this line the old selector could outlive the
        // check on it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closer.stop();

        QVERIFY(flagSeen);
        QVERIFY(keptOnActivation);
        QVERIFY(changed.isNull());
        QVERIFY(!shown.window->account_rows().actions().login_method_change_in_progress());
        // The refused change left the stored method alone, so the rebuilt selector is back on it.
        QCOMPARE(selector(shown.table(), 0)->currentData().toString(), QStringLiteral("auto"));
    }

    void activationFollowsTheProgramAndTheCloseRaisesTheShutdown()
    {
        const AccountsSandbox sandbox;
        const GtaFolders folders;
        ShownWindow shown(folders.make("gta", GtaFolderKind::Ready));
        QVERIFY(QTest::qWaitForWindowActive(shown.window.get()));
        SampLauncher& window = *shown.window;

        // The table follows the stored list at each activation.
        window.config().accounts.pop_back();
        // One event object serves both directions: it carries no state of its own, and the window
        // has to ask for the current activation itself.
        QEvent activationChange(QEvent::ActivationChange);
        QByteArray printed;
        {
            // The block ends this capture before the next one begins.
            korvane::testing::StdoutCapture out;
            QApplication::setActiveWindow(nullptr);
            QApplication::sendEvent(&window, &activationChange);
            printed = out.finish();
        }
        QVERIFY(QApplication::activeWindow() == nullptr);
        QVERIFY(!window.is_window_active());
        QVERIFY(window.fire_movie()->state() != QMovie::Running);
        QCOMPARE(shown.table().rowCount(), 3); // not rebuilt while inactive
        QVERIFY(printed.contains("[INFO] Aplicația inactivă, reduc frecvența de actualizare.\n"));
        {
            korvane::testing::StdoutCapture out;
            QApplication::setActiveWindow(&window);
            QApplication::sendEvent(&window, &activationChange);
            printed = out.finish();
        }
        QVERIFY(window.is_window_active());
        QVERIFY(printed.contains("[INFO] Aplicația activă (main, dialog sau altă fereastră).\n"));
        // The account removed above disappears from the table now, without an explicit refresh.
        QCOMPARE(shown.table().rowCount(), 2);
        // Holds with and without a loadable animation: a valid movie must run again, an invalid
        // one must not.
        QCOMPARE(window.fire_movie()->state() == QMovie::Running, window.fire_movie()->isValid());

        QVERIFY(!window.is_shutting_down());
        window.close();
        QVERIFY(window.is_shutting_down());
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(AccountTableWindowTest)
#include "account_table_window_test.moc"
