#pragma once

#include <QWidget>

class QLabel;
class QMovie;

namespace korvane::app {

// The header's daily-streak indicator: the flame animation and the count beside it. The count
// label is at least 20 px wide and grows with its text, so a streak of 100 days and more shows whole.
class StreakWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int FIRE_SIZE = 22;
    static constexpr int STREAK_LABEL_MIN_WIDTH = 20;

    // `fire_gif` is the animation's file; a missing one leaves the flame empty, tooltip and all.
    explicit StreakWidget(const QString& fire_gif, QWidget* parent = nullptr);

    [[nodiscard]] QLabel* fire_label() const { return m_fireLabel; }
    // Created stopped; the window's activation starts and stops it.
    [[nodiscard]] QMovie* fire_movie() const { return m_fireMovie; }
    // Empty until the streak is first updated.
    [[nodiscard]] QLabel* streak_label() const { return m_streakLabel; }

    [[nodiscard]] static QString fire_tooltip();

private:
    QLabel* m_fireLabel;
    QMovie* m_fireMovie;
    QLabel* m_streakLabel;
};

} // namespace korvane::app
