/*
 * Checks how the main window opens its settings and info dialogs and the update page, and where a
 * failed page opening is reported. A modal dialog holds up the call that opened it, so a test
 * first arms a polling timer, which then acts on the dialog from inside its event loop and closes
 * it. What the callback saw is kept in local variables and mostly compared after the opening call
 * has returned. The fixture swaps the page opener for a recording one, so no browser is started.
 */
#include "../accounts/sandbox.h"
#include "../ui/settings/dialog_fixtures.h"

#include "accounts/activity_log.h"
#include "app/account_commands_controller.h"
#include "app/header_bar.h"
#include "app/main_window_theme.h"
#include "app/samp_launcher.h"
#include "integration/core/server_address.h"
#include "integration/transient_message.h"
#include "ui/settings/delay_line_edit.h"
#include "ui/settings/info_dialog.h"
#include "ui/accounts/account_table.h"
#include "ui/settings/settings_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using korvane::app::SampLauncher;
using korvane::testing::AccountsSandbox;
using korvane::testing::RecordingWebPageOpener;
using korvane::testing::StdoutCapture;
using korvane::testing::transient_messages;
using korvane::ui::InfoDialog;
using korvane::ui::SettingsDialog;

namespace {

// Once a modal dialog is up, hands it to `act`, which must close it; with `every`, each dialog
// that comes up for as long as the returned timer lives.
[[nodiscard]] std::unique_ptr<QTimer> when_a_dialog_is_up(std::function<void(QDialog&)> act, bool every = false)
{
    // The caller must keep the returned timer alive until the dialog has closed. Dropping it stops
    // the polling, and the modal dialog would then wait for a user.
    auto poll = std::make_unique<QTimer>();
    QTimer* timer = poll.get();
    // With the timer as the context object, the connection and the captured callback go away
    // together with it. The raw pointer is captured because ownership moves to the caller.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, every, act = std::move(act)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        // Stopped before the callback runs, since a callback may process events itself. A timer
        // still running could then enter it a second time for the same dialog.
        if (!every)
            timer->stop();
        act(*dialog);
    });
    timer->start(10);
    return poll;
}

// Puts the settings dialog's accent back to the default and saves, once the dialog is up.
[[nodiscard]] std::unique_ptr<QTimer> when_the_settings_are_up_reset_the_colour_and_save()
{
    // The cast is unchecked, so the next modal dialog has to be the settings dialog. The colour is
    // reset before the save, and the save click is also what ends the dialog.
    return when_a_dialog_is_up([](QDialog& dialog) {
        auto& settings = static_cast<SettingsDialog&>(dialog);
        QTest::mouseClick(settings.reset_color_button(), Qt::LeftButton);
        QTest::mouseClick(settings.save_button(), Qt::LeftButton);
    });
}

QUrl update_page()
{
    return QUrl(QString::fromLatin1(korvane::integration::UPDATE_PAGE_URL));
}

// Every sheet the theme puts on the window and its widgets is the one its functions make of `accent`.
void expect_themed(const SampLauncher& window, const QString& accent)
{
    using namespace korvane::app;
    // The expected sheets come from the same functions the theme uses, so this checks that they
    // were applied with the right accent, not what they contain. A failed comparison returns from
    // this helper alone, and the caller has to look for it.
    const ThemeColours colours = derive_theme_colours(accent);
    QCOMPARE(window.styleSheet(), window_style_sheet(colours));
    QCOMPARE(window.top_bar()->styleSheet(), top_bar_style_sheet(colours));
    QCOMPARE(window.account_table()->styleSheet(), table_style_sheet(colours));
    // The second argument selects the highlighted look, which is false for these six buttons and
    // true for the launch button below.
    const QString button = base_button_style_sheet(colours, false);
    for (const QPushButton* themed : {window.btn_info(), window.btn_logs(), window.btn_settings(), window.btn_add(),
             window.btn_remove(), window.btn_close_all()})
        QCOMPARE(themed->styleSheet(), button);
    // No row is selected: the launch button is the highlighted one.
    QCOMPARE(window.btn_launch()->styleSheet(), base_button_style_sheet(colours, true));
}

// The sandbox is declared before the window, so it is in place when the window is constructed and
// outlasts it.
struct WindowFixture {
    WindowFixture()
    {
        // Set after construction, which means that whatever the window does in its constructor
        // does not go through the recorder.
        window->dialog_services().urls = &urls;
        window->show();
    }
    AccountsSandbox sandbox;
    std::unique_ptr<SampLauncher> window = std::make_unique<SampLauncher>();
    RecordingWebPageOpener urls;
};

} // namespace

class DialogOpenersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theDialogsAndTheAccountCommandsShareTheWindowsCleoService()
    {
        WindowFixture fixture;
        SampLauncher& window = *fixture.window;
        // Addresses are compared: an equal but separate service would not do.
        QCOMPARE(window.dialog_services().cleo, &window.cleo_service());
        QCOMPARE(&window.account_commands().cleo(), &window.cleo_service());
    }

    void theSettingsButtonRunsAFreshDialogFromTheCurrentConfiguration()
    {
        WindowFixture fixture;
        SampLauncher& window = *fixture.window;
        // Guarded pointers turn null once a dialog is destroyed, which is how the test tells a
        // discarded dialog from one that is merely hidden.
        QList<QPointer<QDialog>> opened;
        QStringList delays;
        const auto note_and_cancel = [&](QDialog& dialog) {
            opened.append(&dialog);
            QCOMPARE(dialog.parentWidget(), &window);
            auto* settings = qobject_cast<SettingsDialog*>(&dialog);
            QVERIFY(settings != nullptr);
            delays.append(settings->sleep_delay_field()->text());
            dialog.reject();
        };

        const auto firstCloser = when_a_dialog_is_up(note_and_cancel);
        QTest::mouseClick(window.btn_settings(), Qt::LeftButton);
        // Changed between the two runs, so a dialog that was reused or had cached its values would
        // show 5 again instead of 17.
        window.config().sleep_delay = 17;
        // The first closer stopped itself after its one dialog, so the second click needs a new
        // one, armed beforehand.
        const auto secondCloser = when_a_dialog_is_up(note_and_cancel);
        QTest::mouseClick(window.btn_settings(), Qt::LeftButton);

        QCOMPARE(opened.size(), 2);
        // Each was discarded once it had closed.
        QVERIFY(opened.at(0).isNull() && opened.at(1).isNull());
        QCOMPARE(delays, (QStringList{QStringLiteral("5"), QStringLiteral("17")}));
    }

    void savingTheSettingsReThemesTheWindow()
    {
        WindowFixture fixture;
        SampLauncher& window = *fixture.window;
        window.config().theme_color = QStringLiteral("#98c379");
        // The window keeps its accent apart from the configuration, so both are set before the
        // theme is applied. Starting from a colour other than the default gives the reset
        // something to change.
        window.set_theme_color(QStringLiteral("#98c379"));
        window.apply_theme();
        const QString sheetBefore = window.styleSheet();

        const auto closer = when_the_settings_are_up_reset_the_colour_and_save();
        window.show_settings();

        QCOMPARE(window.theme_color(), QStringLiteral("#4a90e2"));
        QCOMPARE(window.config().theme_color, QStringLiteral("#4a90e2"));
        QVERIFY(window.styleSheet() != sheetBefore);
        // The save has to reach the file as well as the window and the configuration in memory.
        QVERIFY(fixture.sandbox.settingsFileText().contains("theme_color=#4a90e2"));
        QCOMPARE(window.activity_log().activity_logs().last().plain.endsWith(QStringLiteral("Settings updated.")), true);
    }

    void theTableAndTheButtonsAreThemedAtStartAndAgainAfterASave()
    {
        const AccountsSandbox sandbox;
        // Written before the window exists, because the accent is read at start. The shared
        // fixture would not do here, as it builds its window at once.
        sandbox.writeSettingsFile("[General]\ntheme_color=#98c379\n");
        SampLauncher window;
        window.show();
        expect_themed(window, QStringLiteral("#98c379"));
        // A failure inside the helper does not end this test by itself, so it stops here before
        // opening a dialog.
        if (QTest::currentTestFailed())
            return;

        const auto closer = when_the_settings_are_up_reset_the_colour_and_save();
        window.show_settings();
        QCOMPARE(window.theme_color(), QStringLiteral("#4a90e2"));
        expect_themed(window, QStringLiteral("#4a90e2"));
    }

    void checkUpdatesInTheSettingsOpensTheUpdatePageAndTheDialogStaysOpen()
    {
        WindowFixture fixture;
        bool stillOpen = false;
        const auto closer = when_a_dialog_is_up([&stillOpen](QDialog& dialog) {
            QTest::mouseClick(static_cast<SettingsDialog&>(dialog).check_update_button(), Qt::LeftButton);
            // Read between the click and the rejection, while it still tells whether the click
            // closed the dialog.
            stillOpen = dialog.isVisible();
            dialog.reject();
        });
        fixture.window->show_settings();
        QVERIFY(stillOpen);
        QCOMPARE(fixture.urls.opened, QList<QUrl>{update_page()});
    }

    // Each run switches the language before closing. The second dialog starting in Romanian again
    // shows that the choice is not carried over.
    void theInfoButtonRunsAFreshDialogThatStartsInRomanian()
    {
        WindowFixture fixture;
        SampLauncher& window = *fixture.window;
        QList<korvane::ui::InfoLanguage> languages;
        QList<QPointer<QDialog>> opened;
        const auto switch_and_close = [&](QDialog& dialog) {
            opened.append(&dialog);
            QCOMPARE(dialog.parentWidget(), &window);
            auto* info = qobject_cast<InfoDialog*>(&dialog);
            QVERIFY(info != nullptr);
            languages.append(info->language());
            QTest::mouseClick(info->language_button(), Qt::LeftButton);
            QTest::mouseClick(info->close_button(), Qt::LeftButton);
        };

        const auto firstCloser = when_a_dialog_is_up(switch_and_close);
        QTest::mouseClick(window.btn_info(), Qt::LeftButton);
        const auto secondCloser = when_a_dialog_is_up(switch_and_close);
        QTest::mouseClick(window.btn_info(), Qt::LeftButton);

        QCOMPARE(languages, (QList<korvane::ui::InfoLanguage>{korvane::ui::InfoLanguage::romanian,
                                korvane::ui::InfoLanguage::romanian}));
        QVERIFY(opened.at(0).isNull() && opened.at(1).isNull());
    }

    void aBrowserThatFailsGivesTheConsoleLineAndTheMessage()
    {
        WindowFixture fixture;
        // A failure text makes the recorder report that the page did not open, yet it still notes
        // the address, as the check on the opened pages shows.
        fixture.urls.failure = QStringLiteral("no program opened the page");
        StdoutCapture output;
        fixture.window->check_update();
        // Qt's own warnings may follow on the same stream.
        const QByteArray printed = output.finish();
        // Only the start is compared because other output may follow, and the count below makes
        // sure the line was printed once.
        QVERIFY2(printed.startsWith("Eroare la deschiderea browser-ului: no program opened the page\n"), printed.constData());
        QCOMPARE(printed.count("Eroare"), 1);

        QCOMPARE(fixture.urls.opened, QList<QUrl>{update_page()});
        const QList<QDialog*> messages = transient_messages(*fixture.window);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.front()->windowTitle(), QStringLiteral("Error"));
        QCOMPARE(messages.front()->findChild<QLabel*>()->text(), QStringLiteral("Could not open the update page."));
        // The message closes on its own timer, here after 3000 ms, which is three seconds.
        QCOMPARE(messages.front()->findChild<QTimer*>()->interval(), 3000);
        // Neither the log files nor the activity list hear of it.
        QCOMPARE(fixture.window->activity_log().activity_logs().size(), 1);
    }

    // The message belongs to the dialog and goes away with it, so its visibility and position are
    // read inside the callback. Afterwards the lists serve for their sizes and the window handles
    // for their addresses, and nothing is dereferenced.
    void aBrowserFailureFromTheSettingsShowsItsMessageOverTheDialog()
    {
        WindowFixture fixture;
        fixture.urls.failure = QStringLiteral("no program opened the page");
        QWidget* activeAtClick = nullptr;
        QList<QDialog*> overDialog;
        QList<QDialog*> overWindow;
        QWindow* transientParent = nullptr;
        QWindow* dialogWindow = nullptr;
        bool visible = false;
        bool centredOverDialog = false;
        const auto closer = when_a_dialog_is_up([&](QDialog& dialog) {
            // As the user has it: the modal settings dialog in front, over the window.
            dialog.activateWindow();
            // Waiting here processes events while the dialog is open, which is harmless because
            // the polling timer has already stopped.
            QTRY_VERIFY(QApplication::activeWindow() == &dialog);
            activeAtClick = QApplication::activeWindow();
            QTest::mouseClick(static_cast<SettingsDialog&>(dialog).check_update_button(), Qt::LeftButton);
            overDialog = transient_messages(dialog);
            overWindow = transient_messages(*fixture.window);
            // Guards the access to the first message. With none or several, the size check after
            // the dialog reports the failure.
            if (overDialog.size() == 1) {
                QDialog& message = *overDialog.front();
                visible = message.isVisible();
                // A widget has no window handle until its native window exists, so null is
                // possible and is caught below.
                transientParent = message.windowHandle() ? message.windowHandle()->transientParent() : nullptr;
                dialogWindow = dialog.windowHandle();
                // The message's centre has to lie within the dialog's frame, which leaves room for
                // small differences in placement.
                centredOverDialog = dialog.frameGeometry().contains(message.frameGeometry().center());
            }
            dialog.reject();
        });
        fixture.window->show_settings();

        QVERIFY(activeAtClick != nullptr);
        QCOMPARE(overWindow.size(), 0);
        QCOMPARE(overDialog.size(), 1);
        QVERIFY(visible);
        // The window system keeps a window above the one it is transient for.
        QVERIFY(transientParent != nullptr);
        // The null check above matters: two missing handles would compare as equal.
        QCOMPARE(transientParent, dialogWindow);
        QVERIFY(centredOverDialog);
    }

    // Goes through four cases in order, each building on the counts of the one before: a foreign
    // window in front, a dialog of the owner, a message over that dialog, and the owner already
    // closed.
    void inFrontMeansTheActiveWindowOfTheOwnerAndNeverAnotherMessage()
    {
        WindowFixture fixture;
        SampLauncher& window = *fixture.window;
        // Has no parent, so nothing links it to the launcher window.
        QWidget stranger;
        stranger.show();
        // Is a child of the launcher window, which makes it one of the owner's dialogs.
        QDialog viewer(&window);
        viewer.show();
        const auto front_for = [&window](QWidget* active) {
            active->activateWindow();
            QTRY_VERIFY(QApplication::activeWindow() == active);
            // 600000 ms is ten minutes, so no message expires during the test and the counts can
            // only grow.
            korvane::integration::show_temp_message_in_front(&window, QStringLiteral("t"), QStringLiteral("x"), 600000);
        };
        const auto messages_over = [](const QWidget& host) {
            QList<QDialog*> messages;
            // Direct children only, so a message over the viewer is not counted for the window as
            // well. The title check leaves out the viewer, which is itself a dialog directly under
            // the window.
            for (QDialog* dialog : host.findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
                if (dialog->windowTitle() == QStringLiteral("t"))
                    messages.append(dialog);
            }
            return messages;
        };

        // A window of another owner does not take the message: it goes over the owner.
        front_for(&stranger);
        QCOMPARE(messages_over(window).size(), 1);
        // One of the owner's dialogs does.
        front_for(&viewer);
        QCOMPARE(messages_over(viewer).size(), 1);
        // A message in front hands the next one to the window it stands over, so it outlives it.
        QDialog* first = messages_over(viewer).front();
        // The viewer goes from one message to two while the first message gets none. Had the
        // second been made a child of the first, it would have vanished along with it.
        front_for(first);
        QCOMPARE(messages_over(viewer).size(), 2);
        QVERIFY(messages_over(*first).isEmpty());

        window.close();
        front_for(&viewer);
        // Still two: after the close, the request adds no message even though the viewer is in
        // front.
        QCOMPARE(messages_over(viewer).size(), 2);
    }

    void anOpenedPageShowsNothing()
    {
        WindowFixture fixture;
        StdoutCapture output;
        fixture.window->check_update();
        QVERIFY(!output.finish().contains("Eroare"));
        QCOMPARE(fixture.urls.opened, QList<QUrl>{update_page()});
        QVERIFY(transient_messages(*fixture.window).isEmpty());
    }

    void nothingOpensOnceTheWindowIsClosing()
    {
        WindowFixture fixture;
        SampLauncher& window = *fixture.window;
        // Closing hides the window and starts the shutdown, but the object lives on in the
        // fixture, so its buttons and methods can still be called.
        window.close();
        QVERIFY(window.is_shutting_down());
        int opened = 0;
        // Should a dialog open after all, it is noted and closed, so the test goes on.
        const auto closer = when_a_dialog_is_up(
            [&opened](QDialog& dialog) {
                ++opened;
                dialog.reject();
            },
            true);
        // Emits the click directly, which works on the hidden window, where a simulated mouse
        // press would be the wrong tool.
        window.btn_settings()->click();
        window.btn_info()->click();
        window.show_settings();
        window.show_info();
        // Leaves time for about five polls at 10 ms each, so a dialog opened with a delay would be
        // noticed too.
        QTest::qWait(50);
        QCOMPARE(opened, 0);
        // Also rules out dialogs that were created as children of the window but never shown.
        QVERIFY(window.findChildren<SettingsDialog*>().isEmpty());
        QVERIFY(window.findChildren<InfoDialog*>().isEmpty());
    }

    // The same failure as with an open window, except that a message would have nothing left to
    // stand over. The console line remains the one trace of it.
    void aBrowserFailureWhileClosingIsOnlyPrinted()
    {
        WindowFixture fixture;
        fixture.urls.failure = QStringLiteral("no program opened the page");
        fixture.window->close();
        StdoutCapture output;
        fixture.window->check_update();
        QVERIFY(output.finish().startsWith("Eroare la deschiderea browser-ului: no program opened the page\n"));
        QVERIFY(transient_messages(*fixture.window).isEmpty());
    }

    void theUpdatePageIsAnHttpsAddress()
    {
        QCOMPARE(update_page().scheme(), QStringLiteral("https"));
        QVERIFY(update_page().isValid());
    }
};

QTEST_MAIN(DialogOpenersTest)
#include "dialog_openers_test.moc"
