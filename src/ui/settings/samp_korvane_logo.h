#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

namespace korvane::ui {

// The header's painted logo: "SAMP" filled, "KOR" outlined, "VANE" filled, in one colour on a
// transparent background, exactly as wide as the words. The words use the bundled Archivo Black,
// registered once per process, or the first installed fallback family.
class SampKorvaneLogo : public QWidget {
    Q_OBJECT

public:
    static constexpr int HEIGHT = 50;
    static constexpr int PIXEL_SIZE = 28;
    static constexpr qreal FIRST_X = 2.0;
    static constexpr qreal WORD_GAP = 7.0;
    static constexpr qreal END_MARGIN = 3.0;
    static constexpr qreal OUTLINE_WIDTH = 1.55;

    // The colour argument is accepted for the callers' sake; the logo starts in its own warm white.
    explicit SampKorvaneLogo(const QString& accent_color = QStringLiteral("#e9e8df"), QWidget* parent = nullptr);

    // Ignored when it does not parse or equals the current colour; otherwise repaints.
    void setAccentColor(const QColor& color);
    [[nodiscard]] QColor accent_color() const { return m_accentColor; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    [[nodiscard]] static QStringList words();
    // Registers the bundled font on the first call of the process, whatever the outcome.
    static void ensure_logo_font();
    [[nodiscard]] static QString font_family();
    [[nodiscard]] static QFont logo_font();
    [[nodiscard]] static int content_width();

    // The rules behind font_family and content_width, on given inputs.
    [[nodiscard]] static QString choose_family(const std::optional<QString>& preferred, const QStringList& installed);
    [[nodiscard]] static int content_width_for(const std::array<qreal, 3>& advances);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_accentColor;
};

} // namespace korvane::ui
