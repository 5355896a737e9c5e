/*
 * Shows an SVG drawing whose accent strokes can be recoloured at run time. The constructor reads
 * the template text from a file, or takes the built-in drawing, and then applies the first colour.
 * Each recolouring swaps the token in a fresh copy of that template and loads the result into the
 * widget's renderer.
 */
#include "ui/settings/themed_login_icon.h"

#include <QFile>
#include <QSvgRenderer>

namespace korvane::ui {

ThemedLoginIcon::ThemedLoginIcon(QString svg_path, const QString& accent_color, QWidget* parent)
    : QSvgWidget(parent), m_svgPath(std::move(svg_path)), m_accentColor(accent_color)
{
    setObjectName(QStringLiteral("themedLoginIcon"));
    setFixedSize(48, 48);
    setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    setToolTip(QStringLiteral("SAMP Korvane"));
    // The template has to be in place first, because setAccentColor copies it and would otherwise
    // load an empty text.
    read_template();
    setAccentColor(accent_color);
}

QString ThemedLoginIcon::builtin_svg()
{
    return QStringLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\" fill=\"none\">"
        "<path d=\"M36 8H54V56H36\" stroke=\"#E9E8DF\" stroke-width=\"5\"/>"
        "<path d=\"M8 32H38\" stroke=\"#FF5B00\" stroke-width=\"5.5\"/>"
        "<path d=\"M26 21L38 32L26 43\" stroke=\"#FF5B00\" stroke-width=\"5.5\" stroke-linejoin=\"miter\"/>"
        "</svg>");
}

void ThemedLoginIcon::read_template()
{
    QFile file(m_svgPath);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray content = file.readAll();
        // A read that fails part-way is dropped for the built-in drawing, so a cut-off SVG is not
        // kept.
        if (file.error() == QFileDevice::NoError) {
            // Bytes that are not UTF-8 become replacement characters; the rest still renders.
            m_templateSvg = QString::fromUtf8(content);
            return;
        }
    }
    m_templateSvg = builtin_svg();
}

void ThemedLoginIcon::setAccentColor(const QColor& color)
{
    if (!color.isValid())
        return;
    m_accentColor = color;
    // Always from the template, so each colour starts afresh.
    m_shownSvg = m_templateSvg;
    // name() gives lower case, so toUpper keeps the token's form: "#4a90e2" goes in as "#4A90E2".
    m_shownSvg.replace(QLatin1String(ACCENT_TOKEN), color.name(QColor::HexRgb).toUpper(), Qt::CaseSensitive);
    renderer()->load(m_shownSvg.toUtf8());
    update();
}

} // namespace korvane::ui
