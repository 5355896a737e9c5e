#pragma once

#include <QCheckBox>
#include <QColor>
#include <QString>

namespace korvane::ui {

// A painted on/off switch that is a check box in everything but its look and its click area.
class ToggleSwitch : public QCheckBox {
    Q_OBJECT

public:
    explicit ToggleSwitch(bool checked = false, const QString& accent_color = QStringLiteral("#ff5b00"),
        QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

    // The fill of the track while on. A text QColor cannot parse is ignored.
    void setAccentColor(const QString& color);
    [[nodiscard]] QColor accent_color() const { return m_accentColor; }

protected:
    // The whole switch is the click area: the check box's own indicator covers only a corner.
    [[nodiscard]] bool hitButton(const QPoint& position) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_accentColor;
};

} // namespace korvane::ui
