/*
 * Keeps a delay within range by correcting the text rather than refusing it. normalized does the
 * conversion; value and focusOutEvent both have its result written back into the field.
 */
#include "ui/settings/delay_line_edit.h"

#include "integration/core/decimal_text.h"
#include "integration/white_space_text.h"

#include <QIntValidator>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace korvane::ui {

namespace {

constexpr int WIDTH = 82;
constexpr int HEIGHT = 32;

int clamp_delay(std::int64_t number)
{
    // The clamp runs in 64 bits, so the narrowing to int cannot overflow.
    return static_cast<int>(std::clamp<std::int64_t>(number, DelayLineEdit::MINIMUM, DelayLineEdit::MAXIMUM));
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
    const std::optional<std::int64_t> number = integration::read_saturated_decimal(trimmed);
    // With these limits "45" gives 30, "0" gives 1 and "abc" gives 5.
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
    // Done before the base class, which holds back its editingFinished signal while the validator
    // finds the text unacceptable; a number out of range is already corrected by then.
    normalize();
    m_selectAllOnFocus = true;
    QLineEdit::focusOutEvent(event);
}

} // namespace korvane::ui
