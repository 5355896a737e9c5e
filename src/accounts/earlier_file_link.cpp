#include "accounts/earlier_file_link.h"

#include <QDir>
#include <QFileInfo>

#include <system_error>

namespace korvane::accounts {

namespace {

constexpr char LINK_SUFFIX[] = ".before-save";

QString text_of(const std::error_code& error)
{
    return QString::fromStdString(error.message());
}

} // namespace

EarlierFileLink::EarlierFileLink(const QString& path)
    : m_linkPath(link_path_of(path)), m_file(QFileInfo(path).filesystemFilePath()),
      m_link(QFileInfo(m_linkPath).filesystemFilePath())
{
    std::error_code error;
    // A leftover holds the file of an earlier save, not the one about to be replaced.
    std::filesystem::remove(m_link, error);
    std::filesystem::create_hard_link(m_file, m_link, error);
    m_made = !error;
}

EarlierFileLink::~EarlierFileLink()
{
    if (!m_made)
        return;
    std::error_code error;
    std::filesystem::remove(m_link, error);
}

QString EarlierFileLink::link_path_of(const QString& path)
{
    return path + QLatin1String(LINK_SUFFIX);
}

std::optional<QString> EarlierFileLink::put_back()
{
    if (!m_made)
        return QStringLiteral("nu există o copie a fișierului de dinainte");
    std::error_code error;
    std::filesystem::rename(m_link, m_file, error);
    if (error)
        return text_of(error);
    m_made = false;
    return std::nullopt;
}

QString EarlierFileLink::leave_on_disk()
{
    m_made = false;
    return QDir::toNativeSeparators(m_linkPath);
}

} // namespace korvane::accounts
