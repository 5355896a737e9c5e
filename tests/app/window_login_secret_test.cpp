// After a whole run in the window with distinctive passwords, no password is in standard output or
// standard error, the log files, the session list, the settings store, any file under CONFIG_DIR,
// or the table's statuses.

#include "../accounts/gta_folders.h"
#include "../accounts/sandbox.h"
#include "accounts/account_status_model.h"
#include "accounts/activity_log.h"
#include "app/account_table_controller.h"
#include "app/samp_launcher.h"
#include "integration/core/password_store.h"
#include "integration/core/process_values.h"
#include "integration/platform/standin/keyboard_control.h"
#include "integration/platform/standin/process_start_control.h"
#include "integration/platform/standin/processes_control.h"
#include "integration/platform/standin/window_control.h"
#include "login/login_sequence.h"
#include "support/recorded_pauses.h"

#include <QDirIterator>
#include <QPushButton>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using korvane::accounts::AccountRecord;
using korvane::accounts::JsonValue;
namespace standin = korvane::platform::standin;

namespace {

// Standard output and standard error into a file for the object's life.
class CapturedOutput {
public:
    // Redirects the descriptors themselves, so output is caught whether it comes through stdio, Qt
    // or a direct write. The flush sends text buffered earlier to the real output, not into the
    // file.
    explicit CapturedOutput(const QString& file)
    {
        std::fflush(stdout);
        std::fflush(stderr);
        // Copies of the real outputs, kept so the destructor can put them back.
        m_out = dup(1);
        m_err = dup(2);
        const int fd = open(file.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
    }
    ~CapturedOutput()
    {
        // Text still buffered has to reach the file before the descriptors change back, or it
        // would be missing from the capture.
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(m_out, 1);
        dup2(m_err, 2);
        close(m_out);
        close(m_err);
    }
    // A copy would restore and close the same two descriptors a second time.
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

private:
    int m_out;
    int m_err;
};

} // namespace

class WindowLoginSecretTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noPasswordLeavesTheStoreOrTheGame()
    {
        const korvane::testing::AccountsSandbox sandbox;
        const korvane::testing::GtaFolders folders;
        const korvane::testing::RecordedPauses pauses;
        korvane::integration::ProcessValues& values = korvane::integration::process_values_for_testing();
        const korvane::integration::ProcessValues saved = values;
        values.PROCESS_LIST_AVAILABLE = values.WINDOWS_INPUT_AVAILABLE = values.REGISTRY_AVAILABLE = true;
        standin::reset_process_starts();
        standin::reset_keyboard();
        // samp.exe brings up its game, which comes to the front.
        standin::run_after_process_start([](const standin::StartedProgram& started) {
            standin::set_foreground_window(
                standin::create_window(standin::add_process("gta_sa.exe", started.processId)));
        });

        const QStringList secrets{QStringLiteral("Zq9-\u00c6thel-\u00fcber-1"), QStringLiteral("Xw7-\u0218ecret-\u00e9-2")};
        const QString capture = sandbox.configFolder() + QStringLiteral("/../captured-output.txt");
        {
            const CapturedOutput captured(capture);
            auto window = std::make_unique<korvane::app::SampLauncher>();
            window->config().sleep_delay = 1;
            const QString folder = folders.make("gta", korvane::testing::GtaFolderKind::MissingRequirements);
            for (int i = 0; i < 2; ++i) {
                const std::string name = "Secret" + std::to_string(i);
                window->config().accounts.push_back(std::make_shared<AccountRecord>(JsonValue{{"account_id", name},
                    {"nickname", name}, {"folder", folder.toStdString()}, {"login_method", "timer"}, {"delay", 5},
                    {"last_connected", "-"}}));
                QVERIFY(korvane::integration::store_password(name, secrets[i].toStdString()));
            }
            window->save_config();
            window->refresh_account_list();
            window->show();
            window->btn_launch()->click();
            QTRY_VERIFY_WITH_TIMEOUT(!window->login_sequence().is_running(), 30000);
            QCOMPARE(window->login_sequence().success_count(), 2);

            QString everything;
            for (const korvane::accounts::ActivityEntry& entry : window->activity_log().activity_logs())
                everything += entry.plain + entry.html;
            for (const auto& status : window->account_rows().statuses().account_statuses())
                everything += status.text + status.detail;
            for (int row = 0; row < window->account_table()->rowCount(); ++row)
                for (int column = 0; column < window->account_table()->columnCount(); ++column)
                    if (const QTableWidgetItem* item = window->account_table()->item(row, column))
                        everything += item->text() + item->toolTip();
            window->close();
            window.reset();
            for (const QString& secret : secrets)
                QVERIFY2(!everything.contains(secret), "a password reached the log list, a status or the table");
        }
        standin::run_after_process_start({});
        values = saved;

        QFile output(capture);
        QVERIFY(output.open(QIODevice::ReadOnly));
        QVERIFY(output.readAll().contains("Am setat gta_sa_exe")); // the capture did catch the output
        QStringList files{sandbox.settingsFile(), capture};
        QDirIterator walk(sandbox.configFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (walk.hasNext())
            files << walk.next();
        QVERIFY(files.size() >= 4); // the settings, the output, and the two log files at least
        for (const QString& path : files) {
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const QByteArray content = file.readAll();
            for (const QString& secret : secrets) {
                QVERIFY2(!content.contains(secret.toUtf8()), qPrintable(QStringLiteral("a password is in ") + path));
                QVERIFY2(!QString::fromUtf16(reinterpret_cast<const char16_t*>(content.constData()), content.size() / 2)
                              .contains(secret),
                    qPrintable(QStringLiteral("a password is in ") + path + QStringLiteral(" as UTF-16")));
            }
        }
        standin::reset_process_starts();
        standin::reset_processes();
        standin::reset_windows();
        standin::reset_keyboard();
    }
};

QTEST_MAIN(WindowLoginSecretTest)
#include "window_login_secret_test.moc"
