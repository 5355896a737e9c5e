#pragma once

#include <QColor>
#include <QString>
#include <QSvgWidget>

namespace korvane::ui {

// The header's 48 × 48 login sign: an SVG template whose accent parts, written exactly as
// ACCENT_TOKEN, are recoloured by every valid setAccentColor. The template is read once; a file
// that cannot be read gives a built-in drawing.
class ThemedLoginIcon : public QSvgWidget {
    Q_OBJECT

public:
    static constexpr char ACCENT_TOKEN[] = "#FF5B00";

    explicit ThemedLoginIcon(QString svg_path, const QString& accent_color = QStringLiteral("#ff5b00"),
        QWidget* parent = nullptr);

    // A colour text that does not parse changes nothing; any valid colour (even the current one)
    // reloads the drawing.
    void setAccentColor(const QColor& color);

    [[nodiscard]] const QString& svg_path() const { return m_svgPath; }
    [[nodiscard]] const QString& template_svg() const { return m_templateSvg; }
    // The template as last recoloured and loaded; empty before the first valid colour.
    [[nodiscard]] const QString& shown_svg() const { return m_shownSvg; }
    [[nodiscard]] QColor accent_color() const { return m_accentColor; }

    // The drawing used when the template file cannot be read.
    [[nodiscard]] static QString builtin_svg();

private:
    void read_template();

    QString m_svgPath;
    QString m_templateSvg;
    QString m_shownSvg;
    QColor m_accentColor;
};

} // namespace korvane::ui
