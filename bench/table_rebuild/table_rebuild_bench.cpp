// The account table's rebuild against a plain QTableWidget fill of the same shape, in one run.
// 100 accounts over 3 GTA folders, each ready for CLEO; prints both medians and their ratio.

#include "accounts/account_status_model.h"
#include "accounts/cleo_folder_statuses.h"
#include "accounts/login_method_selector.h"
#include "accounts/account_fields.h"
#include "ui/accounts/account_rows.h"
#include "ui/accounts/account_table.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace korvane;

namespace {

constexpr int ACCOUNTS = 100;
constexpr int FOLDERS = 3;
// An odd count, so the median is one measured round, the 16th of 31 in sorted order, and not a
// value between two.
constexpr int ROUNDS = 31;

// Creates the parent folders first, so callers may write files in any order. A failure is only
// reported on stderr; the run goes on without that file.
void write_file(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// A script that passes the compiled-script test, 64 KiB like a real one with its padding.
QByteArray compiled_script()
{
    // The length 7 is given because the bytes hold zeros: without it the text would end at the
    // first one, after a single byte.
    QByteArray bytes("\x06\x00\x03\x00\x00\x04\xFF", 7);
    bytes.append(64 * 1024, 'k');
    return bytes;
}

// Passes the row filler's requests for cells on to the account code. It holds only references, so
// the table, config and both status objects must outlive it.
class RealCells final : public ui::AccountRowCells {
public:
    RealCells(QTableWidget& table, const accounts::Config& config, accounts::AccountStatusModel& statuses,
        accounts::CleoFolderStatuses& cleo)
        : m_table(table), m_config(config), m_statuses(statuses), m_cleo(cleo)
    {
    }
    void create_login_method_combo(int row, const accounts::AccountRecord& account) override
    {
        // The callback does nothing, as nobody picks a method during the run.
        accounts::create_login_method_combo(m_table, row, account,
            m_cleo.status(accounts::account_gta_folder(account, m_config)), &m_table,
            [](const QString&, const QPointer<QComboBox>&) {});
    }
    void render_status_cell(int row, const accounts::AccountRecord& account) override
    {
        m_statuses.render_status_cell(row, account);
    }

private:
    QTableWidget& m_table;
    const accounts::Config& m_config;
    accounts::AccountStatusModel& m_statuses;
    accounts::CleoFolderStatuses& m_cleo;
};

// Column 3 gets no item because it takes the combo. From the second round on, setItem and
// setCellWidget replace what the previous round left, and the table disposes of the old cells.
void plain_fill(QTableWidget& table)
{
    table.setRowCount(ACCOUNTS);
    for (int row = 0; row < ACCOUNTS; ++row) {
        for (int column : {0, 1, 2, 4, 5})
            table.setItem(row, column, new QTableWidgetItem(QStringLiteral("cell %1").arg(row)));
        auto* combo = new QComboBox(&table);
        for (const char* text : {"Auto", "CLEO", "Timer"})
            combo->addItem(QString::fromLatin1(text), QString::fromLatin1(text));
        table.setCellWidget(row, 3, combo);
    }
}

// Sorts its own copy, so the caller's rounds keep their order. The list must not be empty; an even
// count would give the upper of the two middle values.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform when constructed. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir scratch;
    const QByteArray script = compiled_script();
    const QString bundled = scratch.filePath(QStringLiteral("program/korvane.cs"));
    write_file(bundled, script);
    accounts::Config config;
    for (int folder = 0; folder < FOLDERS; ++folder) {
        const QString gta = scratch.filePath(QStringLiteral("GTA %1").arg(folder));
        for (const char* file : {"gta_sa.exe", "samp.exe", "CLEO.asi", "SAMPFUNCS.asi", "CLEO/IniFiles.cleo"})
            write_file(gta + QLatin1Char('/') + QLatin1String(file), "x");
        write_file(gta + QStringLiteral("/CLEO/korvane.cs"), script);
    }
    for (int i = 0; i < ACCOUNTS; ++i) {
        const QString gta = scratch.filePath(QStringLiteral("GTA %1").arg(i % FOLDERS));
        // With three folders, i % 3 decides both folder and method: accounts 0, 3, 6 and so on, 34
        // in all, use "cleo" and share "GTA 0", while the other 66 use "auto".
        config.accounts.push_back(std::make_shared<accounts::AccountRecord>(accounts::JsonValue{
            {"account_id", accounts::fresh_account_id()}, {"nickname", "Player_" + std::to_string(i)},
            {"folder", gta.toStdString()}, {"login_method", i % 3 == 0 ? "cleo" : "auto"}, {"delay", 15},
            {"last_connected", "2024-03-05 14:07:00"}}));
    }

    accounts::CleoFolderStatuses cleo(bundled.toStdString());
    accounts::AccountStatusModel statuses(config, cleo);
    ui::AccountTable rebuilt(nullptr);
    QTableWidget plain(0, 6);
    rebuilt.resize(1100, 700);
    plain.resize(1100, 700);
    rebuilt.show();
    plain.show();
    statuses.set_table(&rebuilt);
    RealCells cells(rebuilt, config, statuses, cleo);

    std::vector<double> rebuildMs;
    std::vector<double> plainMs;
    // Deferred deletes are sent explicitly because processEvents alone does not run them here,
    // outside an event loop. Without this, replaced combos would pile up from round to round.
    const auto settle = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    // No round is discarded: the first fills empty tables and later ones replace cells, and the
    // median keeps that one round from weighing much.
    for (int round = 0; round < ROUNDS; ++round) {
        QElapsedTimer timer;
        timer.start();
        {
            // The braces end the guard first and then the scope, before settle runs, so the work
            // of both destructors is inside the measured time.
            const accounts::CleoFolderStatuses::RebuildScope scope(cleo);
            const ui::TableRebuildGuard guard(rebuilt, [&rebuilt](bool on) { rebuilt.set_updating_table(on); },
                [&rebuilt] { rebuilt.auto_resize_table(); });
            ui::fill_account_rows(rebuilt, config, cells);
        }
        settle();
        rebuildMs.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        {
            const QSignalBlocker quiet(plain);
            plain_fill(plain);
            for (int column : {0, 3, 4, 5})
                plain.horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
        // Settled within the timed span as above, so both sides pay for their deletions and
        // pending events.
        settle();
        plainMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    const double rebuildMedian = median(rebuildMs);
    const double plainMedian = median(plainMs);
    std::printf("table rebuild, %d accounts over %d CLEO-ready folders, %d rounds\n", ACCOUNTS, FOLDERS, ROUNDS);
    std::printf("  refresh_account_list rebuild: median %.2f ms\n", rebuildMedian);
    std::printf("  plain QTableWidget fill:      median %.2f ms\n", plainMedian);
    // The goal is only printed; a higher ratio does not change the exit code.
    std::printf("  ratio rebuild / plain:        %.2f (goal: at most 2.00)\n", rebuildMedian / plainMedian);
    std::printf("  folders inspected: %d\n", cleo.inspections());
    return 0;
}
