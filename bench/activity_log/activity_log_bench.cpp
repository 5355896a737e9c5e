// Reads the newest 800 entries of a 1 MB and of a 100 MB day file, and renders 800 entries into
// the log viewer and the same HTML into a bare QTextBrowser, in one run; prints the medians and
// their ratios. Then the files that only damage makes: a day that is one 100 MB line, read by the
// log against reading its bytes whole, and a day of 50 lines of 1 MiB shown in the viewer against
// the 1 MB day's 800 entries, with the growth of peak memory of each. The files are generated into
// a temporary folder. Run by hand; the figures of one machine only mean something side by side.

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
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

constexpr int DEFAULT_RUNS = 21;
constexpr qint64 SMALL_FILE = 1'000'000;
constexpr qint64 LARGE_FILE = 100'000'000;
constexpr qint64 ONE_LINE_FILE = 100'000'000;
constexpr int MEBIBYTE_LINES = 50;
const QString SMALL_DAY = QStringLiteral("2024-03-04");
const QString LARGE_DAY = QStringLiteral("2024-03-03");
const QString ONE_LINE_DAY = QStringLiteral("2024-03-02");
const QString MEBIBYTE_LINES_DAY = QStringLiteral("2024-03-01");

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

// `count` entries of `line_size` bytes each, their messages of letters, blanks and a few
// non-ASCII characters: the lines that only a damaged or hand-made file holds.
bool write_long_lines(const QString& path, int count, qint64 line_size)
{
    const QByteArray start = "[2024-03-04 10:00:00] [ERROR] [Jucător_1] ";
    const QByteArray filler = "Folder C:\\Jocuri\\GTA San Andreas ț ✓ ";
    QByteArray line = start + filler.repeated((line_size - start.size()) / filler.size() + 1);
    line.truncate(line_size - 2);
    line += "\r\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int index = 0; index < count; ++index) {
        if (file.write(line) != line.size())
            return false;
    }
    return true;
}

// Resident memory of this process, in KiB: the peak since the last reset, or now.
long memory_kib(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        long kib = 0;
        if (name == field && status >> kib)
            return kib;
    }
    return 0;
}

// How far the resident memory rises above what it is now while `action` runs, in KiB.
long peak_growth_kib(const std::function<void()>& action)
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from now
    const long before = memory_kib("VmRSS:");
    action();
    return memory_kib("VmHWM:") - before;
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
        || !write_day_file(korvane::accounts::activity_file_path(logsDir, LARGE_DAY), LARGE_FILE)
        || !write_long_lines(korvane::accounts::activity_file_path(logsDir, ONE_LINE_DAY), 1, ONE_LINE_FILE)
        || !write_long_lines(korvane::accounts::activity_file_path(logsDir, MEBIBYTE_LINES_DAY), MEBIBYTE_LINES, 1 << 20)) {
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

    // A day that is one line: the log's reading against reading the file's bytes whole.
    const QString oneLinePath = korvane::accounts::activity_file_path(logsDir, ONE_LINE_DAY);
    std::vector<double> oneLineRead, bytesRead;
    long oneLinePeak = 0;
    long bytesPeak = 0;
    for (int run = -1; run < runs; ++run) {
        qsizetype entries = 0;
        qsizetype lineEnds = 0;
        const double ofLog =
            time_ms([&] { entries = korvane::accounts::read_activity_file(logsDir, ONE_LINE_DAY).size(); });
        const double ofBytes = time_ms([&] {
            QFile file(oneLinePath);
            if (file.open(QIODevice::ReadOnly))
                lineEnds = file.readAll().count('\n');
        });
        if (entries != 1 || lineEnds != 1) {
            std::fprintf(stderr, "the one-line day did not read as one entry\n");
            return 1;
        }
        if (run >= 0) {
            oneLineRead.push_back(ofLog);
            bytesRead.push_back(ofBytes);
        }
    }
    oneLinePeak = peak_growth_kib([&] { static_cast<void>(korvane::accounts::read_activity_file(logsDir, ONE_LINE_DAY)); });
    bytesPeak = peak_growth_kib([&] {
        QFile file(oneLinePath);
        if (file.open(QIODevice::ReadOnly))
            static_cast<void>(file.readAll().count('\n'));
    });

    // A day of long lines in the viewer, against the 1 MB day's 800 entries.
    const int mebibyteItem = viewer.view_combo()->findText(QStringLiteral("Previous · 01 March 2024"));
    // One rendering each: the selection itself renders nothing while its signals are blocked.
    const auto show_day = [&](int item) {
        const QSignalBlocker blocker(viewer.view_combo());
        viewer.view_combo()->setCurrentIndex(item);
        viewer.refresh_logs();
        lay_out(*viewer.log_output());
    };
    std::vector<double> longLinesShown, smallDayShown;
    for (int run = -1; run < runs; ++run) {
        const double ofLongLines = time_ms([&] { show_day(mebibyteItem); });
        if (viewer.log_output()->document()->blockCount() != MEBIBYTE_LINES) {
            std::fprintf(stderr, "the day of long lines did not show 50 entries\n");
            return 1;
        }
        const double ofSmallDay = time_ms([&] { show_day(smallDayItem); });
        if (run >= 0) {
            longLinesShown.push_back(ofLongLines);
            smallDayShown.push_back(ofSmallDay);
        }
    }
    show_day(smallDayItem);
    const long longLinesPeak = peak_growth_kib([&] { show_day(mebibyteItem); });
    show_day(smallDayItem);
    viewer.log_output()->clear();
    const long smallDayPeak = peak_growth_kib([&] { show_day(smallDayItem); });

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

    const double oneLineMedian = median(oneLineRead);
    const double bytesMedian = median(bytesRead);
    const double longLinesMedian = median(longLinesShown);
    const double smallDayMedian = median(smallDayShown);
    const auto mib = [](long kib) { return static_cast<double>(kib) / 1024.0; };
    const auto ratio = [](long a, long b) { return static_cast<double>(a) / static_cast<double>(std::max(b, 1L)); };
    std::printf("\n%-44s %10s %12s\n", "lines that only damage makes", "median ms", "peak +MiB");
    std::printf("%-44s %10.2f %12.1f\n", "the log reads a day of one 100 MB line", oneLineMedian, mib(oneLinePeak));
    std::printf("%-44s %10.2f %12.1f\n", "the same file's bytes read whole", bytesMedian, mib(bytesPeak));
    std::printf("%-44s %10.2f %12.2f   (goals below 2 and 1.5)\n", "ratio log / bytes", oneLineMedian / bytesMedian,
        ratio(oneLinePeak, bytesPeak));
    std::printf("%-44s %10.2f %12.1f\n", "the viewer shows 50 lines of 1 MiB", longLinesMedian, mib(longLinesPeak));
    std::printf("%-44s %10.2f %12.1f\n", "the viewer shows the 1 MB day's 800 entries", smallDayMedian, mib(smallDayPeak));
    std::printf("%-44s %10.2f %12.2f   (goals below 3 and 2)\n", "ratio 50 long lines / 800 entries",
        longLinesMedian / smallDayMedian, ratio(longLinesPeak, smallDayPeak));
    return 0;
}
