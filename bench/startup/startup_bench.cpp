// Starts the bare window and the program's start path in turn, each as a whole process in a
// fresh settings store holding the same 50 accounts, and prints the medians of wall time and peak
// memory with their ratios. Run by hand; the figures of one machine only mean something side by side.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int DEFAULT_RUNS = 15;
constexpr int ACCOUNTS = 50;

struct Sample {
    double wall_ms = 0;
    long peak_kib = 0;
};

// The store as the program keeps it: organisation "SampKorvane", application "UserData".
void seed_settings(const QString& config_home)
{
    QSettings store(QDir(config_home).filePath(QStringLiteral("SampKorvane/UserData.conf")), QSettings::IniFormat);
    QJsonArray accounts;
    for (int index = 0; index < ACCOUNTS; ++index) {
        QJsonObject record;
        record.insert(QStringLiteral("account_id"), QUuid::createUuid().toString(QUuid::Id128));
        record.insert(QStringLiteral("nickname"), QStringLiteral("Player_%1").arg(index));
        record.insert(QStringLiteral("folder"), QStringLiteral("/games/gta-%1").arg(index));
        record.insert(QStringLiteral("login_method"), QStringLiteral("auto"));
        record.insert(QStringLiteral("delay"), 20 + index % 10);
        record.insert(QStringLiteral("last_connected"), QStringLiteral("2026-01-02 20:15:07"));
        accounts.append(record);
    }
    store.setValue(QStringLiteral("accounts_json"), QString::fromUtf8(QJsonDocument(accounts).toJson(QJsonDocument::Compact)));
    store.setValue(QStringLiteral("theme_color"), QStringLiteral("#4a90e2"));
    store.sync();
}

// One whole process in a fresh store; wall time from fork to reaping, peak resident memory of the child.
bool run_once(const char* program, Sample& sample)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return false;
    const QString appData = folder.filePath(QStringLiteral("appdata"));
    const QString configHome = folder.filePath(QStringLiteral("config"));
    const QString runtime = folder.filePath(QStringLiteral("runtime"));
    QDir().mkpath(appData);
    // Qt wants its runtime folder private to the user.
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    seed_settings(configHome);
    const std::string runtimeText = runtime.toStdString();
    const std::string appDataText = appData.toStdString();
    const std::string configHomeText = configHome.toStdString();

    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        setenv("APPDATA", appDataText.c_str(), 1);
        setenv("XDG_CONFIG_HOME", configHomeText.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtimeText.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
            _exit(126);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return false;
    const auto ended = std::chrono::steady_clock::now();
    sample.wall_ms = std::chrono::duration<double, std::milli>(ended - started).count();
    sample.peak_kib = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : static_cast<T>((values[middle - 1] + values[middle]) / 2);
}

} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : DEFAULT_RUNS;
    std::vector<double> bareWall, programWall;
    std::vector<long> barePeak, programPeak;
    // One warm-up of each, so the first measured run does not pay for a cold disk cache alone.
    for (int run = -1; run < runs; ++run) {
        Sample bare;
        Sample program;
        if (!run_once(KORVANE_BENCH_BARE, bare) || !run_once(KORVANE_BENCH_PROGRAM, program)) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
        if (run < 0)
            continue;
        bareWall.push_back(bare.wall_ms);
        programWall.push_back(program.wall_ms);
        barePeak.push_back(bare.peak_kib);
        programPeak.push_back(program.peak_kib);
    }
    const double bareWallMedian = median(bareWall);
    const double programWallMedian = median(programWall);
    const long barePeakMedian = median(barePeak);
    const long programPeakMedian = median(programPeak);
    std::printf("start-up, %d runs each, %d stored accounts, offscreen platform\n", runs, ACCOUNTS);
    std::printf("%-22s %12s %14s\n", "", "wall (ms)", "peak (KiB)");
    std::printf("%-22s %12.1f %14ld\n", "bare Qt window", bareWallMedian, barePeakMedian);
    std::printf("%-22s %12.1f %14ld\n", "program to its window", programWallMedian, programPeakMedian);
    std::printf("%-22s %12.2f %14.2f\n", "ratio (median)", programWallMedian / bareWallMedian,
        static_cast<double>(programPeakMedian) / static_cast<double>(barePeakMedian));
    return 0;
}
