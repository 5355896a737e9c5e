// Reads the newest 800 entries of a 1 MB and of a 100 MB day file, and renders 800 entries into
// the log viewer and the same HTML into a bare QTextBrowser, in one run; prints the medians and
// their ratios. The files are generated into a temporary folder. Run by hand; the figures of one
// machine only mean something side by side.

#include "accounts/activity_log.h"
#include "accounts/activity_reading.h"
#include "accounts/activity_views.h"
#include "ui/accounts/logs_dialog.h"
#include "ui/accounts/logs_dialog_host.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int DEFAULT_RUNS = 21;
constexpr qint64 SMALL_FILE = 1'000'000;
constexpr qint64 LARGE_FILE = 100'000'000;
const QString SMALL_DAY = QStringLiteral("2024-03-04");
const QString LARGE_DAY = QStringLiteral("2024-03-03");

// Lines as the log writes them, of varied length and shape, repeated up to `size` bytes.
bool write_day_file(const QString& path, qint64 size)
{
    const char* const labels[] = {"INFO", "WAITING", "SUCCESS", "WARNING", "ERROR"};
    const char* const messages[] = {"Starting login sequence for 3 account(s).", "Waiting for the login dialog.",
        "Password typed and submitted.", "Timer not calibrated; press F9 when the dialog appears.",
        "samp.exe could not be started: the file is missing."};
    QByteArray block;
    for (int index = 0; block.size() < 64 * 1024; ++index) {
        block += QStringLiteral("[2024-03-04 %1:%2:%3] [%4] ")
                     .arg(index / 3600 % 24, 2, 10, QLatin1Char('0'))
                     .arg(index / 60 % 60, 2, 10, QLatin1Char('0'))
                     .arg(index % 60, 2, 10, QLatin1Char('0'))
                     .arg(QLatin1String(labels[index % 5]))
                     .toUtf8();
        if (index % 3 != 0)
            block += "[Jucător_" + QByteArray::number(index % 17) + "] ";
        block += QByteArray(messages[index % 5]) + "\r\n";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (qint64 written = 0; written < size; written += block.size()) {
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}

double time_ms(const std::function<void()>& action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The main window as the viewer sees it.
class BenchHost : public korvane::ui::LogsDialogHost {
public:
    explicit BenchHost(const QString& logs_dir) : m_log(logs_dir) {}
    [[nodiscard]] QString theme_color() const override { return QStringLiteral("#4a90e2"); }
    [[nodiscard]] korvane::accounts::ActivityLog& activity_log() override { return m_log; }

private:
    korvane::accounts::ActivityLog m_log;
};

// The whole layout, as showing the document needs it.
void lay_out(const QTextEdit& view)
{
    static_cast<void>(view.document()->documentLayout()->documentSize());
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : DEFAULT_RUNS;

    const QTemporaryDir folder;
    const QString logsDir = folder.filePath(QStringLiteral("logs"));
    if (!folder.isValid() || !QDir().mkpath(logsDir)
        || !write_day_file(korvane::accounts::activity_file_path(logsDir, SMALL_DAY), SMALL_FILE)
        || !write_day_file(korvane::accounts::activity_file_path(logsDir, LARGE_DAY), LARGE_FILE)) {
        std::fprintf(stderr, "cannot write the day files\n");
        return 1;
    }

    std::vector<double> smallRead, largeRead;
    for (int run = -1; run < runs; ++run) {
        qsizetype smallCount = 0;
        qsizetype largeCount = 0;
        const double small =
            time_ms([&] { smallCount = korvane::accounts::read_activity_file(logsDir, SMALL_DAY).size(); });
        const double large =
            time_ms([&] { largeCount = korvane::accounts::read_activity_file(logsDir, LARGE_DAY).size(); });
        if (smallCount != korvane::accounts::ACTIVITY_VIEW_LIMIT || largeCount != korvane::accounts::ACTIVITY_VIEW_LIMIT) {
            std::fprintf(stderr, "a read did not give 800 entries\n");
            return 1;
        }
        if (run >= 0) {
            smallRead.push_back(small);
            largeRead.push_back(large);
        }
    }

    BenchHost host(logsDir);
    korvane::ui::LogsDialog viewer(host, nullptr);
    viewer.show();
    const int smallDayItem = viewer.view_combo()->findText(QStringLiteral("Previous · 04 March 2024"));
    viewer.view_combo()->setCurrentIndex(smallDayItem);
    QTextBrowser browser;
    browser.resize(viewer.log_output()->size());
    browser.show();
    const QString html = korvane::accounts::entries_to_html(korvane::accounts::read_activity_file(logsDir, SMALL_DAY));
    QApplication::processEvents();

    std::vector<double> viewerRender, browserRender;
    for (int run = -1; run < runs; ++run) {
        const double ofViewer = time_ms([&] {
            viewer.refresh_logs();
            lay_out(*viewer.log_output());
        });
        const double ofBrowser = time_ms([&] {
            browser.setHtml(html);
            lay_out(browser);
        });
        if (viewer.log_output()->document()->blockCount() != 800 || browser.document()->blockCount() != 800) {
            std::fprintf(stderr, "a render did not show 800 entries\n");
            return 1;
        }
        if (run >= 0) {
            viewerRender.push_back(ofViewer);
            browserRender.push_back(ofBrowser);
        }
    }

    const double smallMedian = median(smallRead);
    const double largeMedian = median(largeRead);
    const double viewerMedian = median(viewerRender);
    const double browserMedian = median(browserRender);
    std::printf("activity log, %d runs each, offscreen platform\n", runs);
    std::printf("%-44s %10s\n", "", "median ms");
    std::printf("%-44s %10.2f\n", "newest 800 entries of a 1 MB day file", smallMedian);
    std::printf("%-44s %10.2f\n", "newest 800 entries of a 100 MB day file", largeMedian);
    std::printf("%-44s %10.2f   (goal below 1.5)\n", "ratio 100 MB / 1 MB", largeMedian / smallMedian);
    std::printf("%-44s %10.2f\n", "800 entries rendered by the viewer", viewerMedian);
    std::printf("%-44s %10.2f\n", "the same HTML in a bare QTextBrowser", browserMedian);
    std::printf("%-44s %10.2f   (goal below 1.2)\n", "ratio viewer / bare browser", viewerMedian / browserMedian);
    return 0;
}
