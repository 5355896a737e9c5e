/*
 * Puts a fixed-size flame and a bold count side by side, all of it in the constructor. The labels,
 * the movie and the layout are children of the widget, so Qt deletes them with it. The movie is
 * left stopped and the count empty, for callers to drive through the header's accessors.
 */
#include "app/streak_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>

namespace korvane::app {

StreakWidget::StreakWidget(const QString& fire_gif, QWidget* parent)
    : QWidget(parent), m_fireLabel(new QLabel(this)), m_fireMovie(new QMovie(fire_gif, QByteArray(), this)),
      m_streakLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("streakWidget"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_fireLabel->setFixedSize(FIRE_SIZE, FIRE_SIZE);
    // The size is set before jumpToFrame so that the still first frame is already scaled to 22 x
    // 22; the label does not scale a movie's frames itself.
    m_fireMovie->setScaledSize(QSize(FIRE_SIZE, FIRE_SIZE));
    m_fireLabel->setMovie(m_fireMovie);
    // The movie waits for the window's activation; until then the flame shows its first frame.
    m_fireMovie->jumpToFrame(0);
    m_fireLabel->setToolTip(fire_tooltip());

    m_streakLabel->setMinimumWidth(STREAK_LABEL_MIN_WIDTH);
    QFont font(QStringLiteral("Segoe UI"), 10);
    font.setBold(true);
    m_streakLabel->setFont(font);
    m_streakLabel->setStyleSheet(
        QStringLiteral("color: orange; text-decoration: none; background: transparent; border: none;"));

    layout->addWidget(m_fireLabel, 0, Qt::AlignVCenter);
    layout->addWidget(m_streakLabel, 0, Qt::AlignVCenter);
}

QString StreakWidget::fire_tooltip()
{
    // The div stays open, as the header has always shown it.
    return QStringLiteral("<div style='font-family: Segoe UI, sans-serif; font-size: 10pt;'>🔥 <b>Daily login "
                          "streak</b><br>Increases when you log in every day.<br>\nMiss one day = streak resets.");
}

} // namespace korvane::app
