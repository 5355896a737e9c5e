/*
 * Joins elements with single spaces into one Windows command line, quoting and escaping each by
 * itself.
 */
#include "integration/platform/process_start.h"

namespace korvane::platform {

namespace {

void append_element(std::string& line, std::string_view element)
{
    // Without quotes an empty element would vanish between the spaces.
    const bool quoted = element.empty() || element.find_first_of(" \t") != std::string_view::npos;
    if (quoted)
        line += '"';
    // Backslashes are held back until the next character shows whether they precede a quote.
    std::size_t backslashes = 0;
    for (const char c : element) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // Two backslashes before a quote become five: four for the pair, one for the quote.
            line.append(backslashes * 2, '\\');
            line += "\\\"";
        } else {
            line.append(backslashes, '\\');
            line += c;
        }
        backslashes = 0;
    }
    // Backslashes at the end are doubled only when a closing quote follows them.
    line.append(quoted ? backslashes * 2 : backslashes, '\\');
    if (quoted)
        line += '"';
}

} // namespace

std::string windows_command_line(const std::vector<std::string>& elements)
{
    std::string line;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0)
            line += ' ';
        append_element(line, elements[i]);
    }
    return line;
}

} // namespace korvane::platform
