#include "accounts/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QtGlobal>

#include <filesystem>
#include <system_error>

namespace korvane::accounts {

namespace {

#ifdef Q_OS_WIN
constexpr bool NATIVE_STORE_IS_A_FILE = false;
#else
constexpr bool NATIVE_STORE_IS_A_FILE = true;
#endif

SettingsFileReading not_read(const QString& cause)
{
    return {nullptr, cause};
}

} // namespace

QString native_settings_file(const QString& organization, const QString& application)
{
    if (!NATIVE_STORE_IS_A_FILE)
        return QString();
    // Qt names a store's file only once the store is open, and opening reads every file of the store,
    // of its organisation and of the system's fallbacks, any of which could block. A store of an
    // organisation that no file belongs to (a fresh random name) opens none and still names the
    // folder: "<path>/<name>.conf", where the store's file is "<path>/<organization>/<application>.conf".
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, QUuid::createUuid().toString(QUuid::Id128));
    const QFileInfo probeFile(probe.fileName());
    return probeFile.dir().filePath(
        organization + QLatin1Char('/') + application + QLatin1Char('.') + probeFile.suffix());
}

bool is_irregular_file(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

SettingsFilePlace find_settings_file(const QString& path)
{
    namespace fs = std::filesystem;
    using Kind = SettingsFilePlace::Kind;
    const QFileInfo info(path);
    const fs::path file = info.filesystemAbsoluteFilePath();
    std::error_code error;
    // Not found only when the path itself is missing: a folder that may not be searched hides a
    // file as well, and a link that leads nowhere stands for a file kept elsewhere.
    const fs::file_status own = fs::symlink_status(file, error);
    if (own.type() == fs::file_type::not_found)
        return {Kind::nothing, info.absoluteFilePath(), QString()};
    if (error)
        return {Kind::inaccessible, QString(), QString::fromStdString(error.message())};
    const fs::file_status target = fs::status(file, error);
    if (error)
        return {Kind::unreachable, QString(),
            QStringLiteral("it is a link to %1, which cannot be reached: %2")
                .arg(QDir::toNativeSeparators(info.symLinkTarget()), QString::fromStdString(error.message()))};
    if (target.type() != fs::file_type::regular)
        return {Kind::irregular, QString(), QStringLiteral("it is not a regular file")};
    return {Kind::regular_file, info.canonicalFilePath(), QString()};
}

SettingsFileReading read_settings_file(const QString& path)
{
    const SettingsFilePlace place = find_settings_file(path);
    if (place.kind == SettingsFilePlace::Kind::nothing)
        return {std::make_unique<QSettings>(path, QSettings::IniFormat), QString()};
    if (place.kind != SettingsFilePlace::Kind::regular_file)
        return not_read(place.cause);

    QFile content(path);
    if (!content.open(QIODevice::ReadOnly))
        return not_read(content.errorString());
    return {std::make_unique<QSettings>(path, QSettings::IniFormat), QString()};
}

} // namespace korvane::accounts
