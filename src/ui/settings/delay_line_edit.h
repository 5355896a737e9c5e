#pragma once

#include <QLineEdit>

namespace korvane::ui {

// A centred field for a whole number of seconds from 1 to 30. Entering it selects the whole text
// once; leaving it corrects the text (not a number: 5; out of range: clamped).
class DelayLineEdit : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int MINIMUM = 1;
    static constexpr int MAXIMUM = 30;
    static constexpr int FALLBACK = 5;

    explicit DelayLineEdit(int value = FALLBACK, QWidget* parent = nullptr);

    // Corrects the text first, so the result is always within 1..30.
    [[nodiscard]] int value();

    // The corrected form of a delay text.
    [[nodiscard]] static int normalized(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void normalize();

    bool m_selectAllOnFocus = true;
};

} // namespace korvane::ui
