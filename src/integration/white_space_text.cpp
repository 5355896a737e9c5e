#include "integration/white_space_text.h"

#include "integration/core/utf8.h"

namespace korvane::integration {

namespace {

// Every white-space character is in the basic plane, one UTF-16 unit; a surrogate is none.
bool is_white_space_unit(QChar unit)
{
    return !unit.isSurrogate() && is_white_space(unit.unicode());
}

} // namespace

QString white_space_trimmed(const QString& text)
{
    // On the UTF-16 text itself: no copy of a long text, and none at all when nothing is trimmed.
    qsizetype begin = 0;
    while (begin < text.size() && is_white_space_unit(text.at(begin)))
        ++begin;
    qsizetype end = text.size();
    while (end > begin && is_white_space_unit(text.at(end - 1)))
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return text.sliced(begin, end - begin);
}

} // namespace korvane::integration
