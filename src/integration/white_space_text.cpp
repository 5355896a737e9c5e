#include "integration/white_space_text.h"

#include "integration/core/utf8.h"

#include <QByteArray>

#include <string_view>

namespace korvane::integration {

QString white_space_trimmed(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::string_view trimmed
        = trim_white_space(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    return QString::fromUtf8(trimmed.data(), static_cast<qsizetype>(trimmed.size()));
}

} // namespace korvane::integration
