/*
 * Paints a check box as a sliding switch: a rounded track with a round knob, at the left when off
 * and at the right when on. QCheckBox keeps the state and handles clicks and keys, while the code
 * here replaces the look, the size and the click area. A change of state or accent just schedules
 * a repaint, and paintEvent works everything out from the current values.
 */
#include "ui/settings/toggle_switch.h"

#include <QPainter>

namespace korvane::ui {

namespace {

constexpr int WIDTH = 44;
constexpr int HEIGHT = 24;
constexpr int KNOB_INSET = 3;
// A factor for QColor::darker: 125 divides the brightness by 1.25, so a value of 255 becomes 204.
constexpr int BORDER_DARKNESS = 125;

const QColor OFF_FILL(0x34, 0x39, 0x44);
const QColor OFF_BORDER(0x4a, 0x50, 0x5c);
const QColor KNOB(0xf3, 0xf1, 0xe8);

} // namespace

ToggleSwitch::ToggleSwitch(bool checked, const QString& accent_color, QWidget* parent)
    : QCheckBox(parent)
    , m_accentColor(accent_color)
{
    setChecked(checked);
    setFixedSize(WIDTH, HEIGHT);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Connected after the initial state, which the first paint shows anyway.
    connect(this, &QCheckBox::stateChanged, this, qOverload<>(&QWidget::update));
}

QSize ToggleSwitch::sizeHint() const
{
    return {WIDTH, HEIGHT};
}

void ToggleSwitch::setAccentColor(const QString& color)
{
    const QColor parsed(color);
    if (!parsed.isValid())
        return;
    m_accentColor = parsed;
    update();
}

bool ToggleSwitch::hitButton(const QPoint& position) const
{
    return rect().contains(position);
}

void ToggleSwitch::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // In the 44 × 24 widget the track is 42 × 22 at (1, 1), which leaves room for the border's
    // antialiased edge.
    const QRect track = rect().adjusted(1, 1, -1, -1);
    const bool on = isChecked();
    const QColor fill = on ? m_accentColor : OFF_FILL;
    const QColor border = on ? m_accentColor.darker(BORDER_DARKNESS) : OFF_BORDER;

    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    const qreal radius = track.height() / 2.0;
    painter.drawRoundedRect(track, radius, radius);

    // 22 - 2 * 3 gives a knob of 16 pixels; x is then 4 when off and 42 - 16 - 3 = 23 when on.
    const int diameter = track.height() - 2 * KNOB_INSET;
    // QRect::right() is the inclusive right edge, left + width - 1.
    const int x = on ? track.right() - diameter - KNOB_INSET : track.left() + KNOB_INSET;
    const int y = track.top() + KNOB_INSET;
    painter.setPen(Qt::NoPen);
    painter.setBrush(KNOB);
    painter.drawEllipse(x, y, diameter, diameter);
}

} // namespace korvane::ui
