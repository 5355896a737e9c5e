#include "ui/settings/delay_line_edit.h"

#include "integration/white_space_text.h"

#include <QIntValidator>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::ui {

namespace {

constexpr int WIDTH = 82;
constexpr int HEIGHT = 32;

// An optional sign and ASCII digits, saturated far beyond the range so long numbers still clamp.
std::optional<long long> read_decimal(std::string_view text)
{
    constexpr long long SATURATION = 1'000'000;
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    long long number = 0;
    for (const char character : text) {
        if (character < '0' || character > '9')
            return std::nullopt;
        number = std::min(number * 10 + (character - '0'), SATURATION);
    }
    return negative ? -number : number;
}

int clamp_delay(long long number)
{
    return static_cast<int>(std::clamp<long long>(number, DelayLineEdit::MINIMUM, DelayLineEdit::MAXIMUM));
}

} // namespace

DelayLineEdit::DelayLineEdit(int value, QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new QIntValidator(MINIMUM, MAXIMUM, this));
    setText(QString::number(clamp_delay(value)));
    setAlignment(Qt::AlignCenter);
    setFixedSize(WIDTH, HEIGHT);
}

int DelayLineEdit::normalized(const QString& text)
{
    const std::string trimmed = integration::white_space_trimmed(text).toStdString();
    const std::optional<long long> number = read_decimal(trimmed);
    return number ? clamp_delay(*number) : FALLBACK;
}

int DelayLineEdit::value()
{
    normalize();
    return normalized(text());
}

void DelayLineEdit::normalize()
{
    setText(QString::number(normalized(text())));
}

void DelayLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (!m_selectAllOnFocus)
        return;
    // After the click that gave the focus has placed the cursor; never after the field is gone.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
    m_selectAllOnFocus = false;
}

void DelayLineEdit::focusOutEvent(QFocusEvent* event)
{
    normalize();
    m_selectAllOnFocus = true;
    QLineEdit::focusOutEvent(event);
}

} // namespace korvane::ui
