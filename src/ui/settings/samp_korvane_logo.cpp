/*
 * Measures and paints a three-word logo as a widget of fixed size. The constructor registers the
 * bundled font file, then measures the words in the chosen font and fixes the widget to that
 * width. Painting walks the same words with the same font and gaps, so the two must change
 * together or the text no longer fits. The registration result lives in one process-wide state
 * that every logo shares, while the colour belongs to each widget.
 */
#include "ui/settings/samp_korvane_logo.h"

#include "integration/core/paths.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <cmath>

namespace korvane::ui {

namespace {

constexpr char LOGO_COLOR[] = "#e9e8df";
constexpr char FONT_FILE[] = "fonts/ArchivoBlack-Regular.ttf";

// The process's one registration attempt and its result; GUI thread only.
struct LogoFontState {
    bool bundled_font_checked = false;
    // Stays empty when the font file is absent, refused or holds no family; font_family then
    // searches the installed fonts.
    std::optional<QString> preferred_family;
};

LogoFontState& logo_font_state()
{
    static LogoFontState state;
    return state;
}

} // namespace

SampKorvaneLogo::SampKorvaneLogo(const QString& /*accent_color*/, QWidget* parent)
    : QWidget(parent), m_accentColor(QString::fromLatin1(LOGO_COLOR))
{
    // Must come before content_width: the size is fixed once here, and measuring before
    // registration would use a fallback font's widths.
    ensure_logo_font();
    setObjectName(QStringLiteral("sampLogo"));
    setFixedSize(content_width(), HEIGHT);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground, true);
    setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    setToolTip(QStringLiteral("SAMP KOR VANE"));
}

void SampKorvaneLogo::setAccentColor(const QColor& color)
{
    if (!color.isValid() || color == m_accentColor)
        return;
    m_accentColor = color;
    update();
}

QSize SampKorvaneLogo::sizeHint() const
{
    return {content_width(), HEIGHT};
}

QSize SampKorvaneLogo::minimumSizeHint() const
{
    return sizeHint();
}

QStringList SampKorvaneLogo::words()
{
    return {QStringLiteral("SAMP"), QStringLiteral("KOR"), QStringLiteral("VANE")};
}

void SampKorvaneLogo::ensure_logo_font()
{
    LogoFontState& state = logo_font_state();
    if (state.bundled_font_checked)
        return;
    // Before the attempt, so that a failure is never repeated.
    state.bundled_font_checked = true;
    const QString path = QString::fromStdString(integration::resource_path(FONT_FILE));
    if (!QFileInfo::exists(path))
        return;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        return;
    // The family name is read from the registered font rather than assumed, since it need not
    // match the file name.
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty())
        state.preferred_family = families.first();
}

// A non-empty preferred family wins without being looked up in the installed list. Otherwise the
// first listed candidate that is installed is taken, so "Impact" is chosen only when both "Archivo
// Black" and "Arial Black" are absent. "Arial" is returned unchecked as the last resort.
QString SampKorvaneLogo::choose_family(const std::optional<QString>& preferred, const QStringList& installed)
{
    if (preferred && !preferred->isEmpty())
        return *preferred;
    const QSet<QString> available(installed.begin(), installed.end());
    for (const char* family : {"Archivo Black", "Arial Black", "Impact", "Segoe UI Black"}) {
        if (available.contains(QLatin1String(family)))
            return QString::fromLatin1(family);
    }
    return QStringLiteral("Arial");
}

QString SampKorvaneLogo::font_family()
{
    const std::optional<QString>& preferred = logo_font_state().preferred_family;
    // Returning here spares the listing of all installed families on each measure and paint.
    if (preferred && !preferred->isEmpty())
        return *preferred;
    return choose_family(std::nullopt, QFontDatabase::families());
}

QFont SampKorvaneLogo::logo_font()
{
    QFont font(font_family());
    font.setPixelSize(PIXEL_SIZE);
    font.setWeight(QFont::Black);
    // Stretch and spacing are percentages of normal, so 96 and 94 both tighten the words; widths
    // measured without them would come out too large.
    font.setStretch(96);
    font.setLetterSpacing(QFont::PercentageSpacing, 94);
    return font;
}

// Adds left margin, words, the two gaps between them and right margin. Advances of 80.2, 60 and 85
// give 2 + 80.2 + 7 + 60 + 7 + 85 + 3 = 244.2, rounded up to 245 so that the last fraction is not
// cut off.
int SampKorvaneLogo::content_width_for(const std::array<qreal, 3>& advances)
{
    qreal width = FIRST_X;
    for (std::size_t index = 0; index < advances.size(); ++index) {
        width += advances[index];
        if (index < 2)
            width += WORD_GAP;
    }
    return static_cast<int>(std::ceil(width + END_MARGIN));
}

int SampKorvaneLogo::content_width()
{
    const QFontMetricsF metrics(logo_font());
    const QStringList texts = words();
    return content_width_for({metrics.horizontalAdvance(texts[0]), metrics.horizontalAdvance(texts[1]),
        metrics.horizontalAdvance(texts[2])});
}

void SampKorvaneLogo::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QFont font = logo_font();
    const QFontMetricsF metrics(font);
    // Centres the line of text vertically and steps down to its baseline, which is where addText
    // places glyphs. With a text height of 30 and an ascent of 24, the baseline is (50 - 30) / 2 +
    // 24 = 34.
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    qreal x = FIRST_X;
    const QStringList texts = words();
    for (const QString& word : texts) {
        QPainterPath path;
        path.addText(QPointF(x, baseline), font, word);
        if (word == QLatin1String("KOR")) {
            QPen pen(m_accentColor);
            pen.setWidthF(OUTLINE_WIDTH);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
        } else {
            // No pen here: a stroke around the fill would make these words heavier than the font
            // draws them.
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_accentColor);
        }
        painter.drawPath(path);
        // The same advance and gap as in content_width_for; the gap added after the last word is
        // never used.
        x += metrics.horizontalAdvance(word) + WORD_GAP;
    }
}

} // namespace korvane::ui
