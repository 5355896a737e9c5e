/*
 * Builds the information dialog's widgets once and then only changes their texts. The constructor
 * runs the build steps from top to bottom, leaving the labels that depend on the language empty,
 * then applies the style sheet and the language. Object names tie the widgets to the rules of that
 * sheet, while the CLEO badge carries a sheet of its own. A language switch goes through
 * apply_language, which rewrites the texts and asks the CLEO service for the folder's state again.
 */
#include "ui/settings/info_dialog.h"

#include "ui/settings/dialog_host.h"
#include "ui/settings/dialog_size.h"
#include "ui/settings/info_dialog_theme.h"
#include "ui/settings/mod_pages.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvane::ui {

namespace {

// The same size as the neutralBadge rule of the dialog's sheet, so the two badges match.
constexpr int BADGE_FONT_SIZE_PX = 9;
constexpr int CARD_BUTTON_HEIGHT = 35;

// The label starts without a parent; the dialog or card whose layout takes it becomes its owner.
// The object name is what the sheet's "QLabel#name" selectors match, so a misspelt one leaves the
// label with the plain QLabel look and no error.
QLabel* named_label(const QString& object_name, bool word_wrap = false)
{
    auto* label = new QLabel;
    label->setObjectName(object_name);
    label->setWordWrap(word_wrap);
    return label;
}

QPushButton* named_button(const QString& text, const QString& object_name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(object_name);
    return button;
}

} // namespace

// `services.cleo` is used during construction already, through apply_language and
// refresh_cleo_status, so it must be set before the dialog is built, not just before it is shown.
InfoDialog::InfoDialog(DialogHost& host, QWidget* parent, DialogServices services)
    : QDialog(parent)
    , m_host(host)
    , m_services(services)
    , m_accentColor(host.theme_color())
{
    setWindowTitle(info_texts(InfoLanguage::romanian).window_title);
    // A little below the starting size of 700 x 590, so the user can still shrink the dialog by 50
    // px in width and 40 px in height.
    setMinimumSize(650, 550);
    setModal(true);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 18, 20, 16);
    root->setSpacing(11);
    build_header(root);
    build_multiprocess_card(root);
    build_cleo_card(root);
    build_fallback_card(root);
    build_warning(root);
    // Takes the spare height when the dialog is enlarged, which keeps the cards together at the
    // top and the separator and footer at the bottom.
    root->addStretch(1);
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("infoSeparator"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    root->addWidget(line);
    build_footer(root);

    // The order matters: apply_language writes through label pointers that the build steps set,
    // and the size can be measured only when fonts, paddings and texts are all in place. Measured
    // earlier, the empty labels would ask for too little height.
    apply_theme();
    apply_language();
    start_at_designed_size(*this, QSize(700, 590));
}

// All cards share one object name, so a single QFrame#infoCard rule styles them; the caller adds
// the layout and places the frame.
QFrame* InfoDialog::card()
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("infoCard"));
    return frame;
}

void InfoDialog::build_header(QBoxLayout* root)
{
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* icon = new QLabel(QStringLiteral("ⓘ"));
    icon->setObjectName(QStringLiteral("infoHeaderIcon"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(38, 38);
    header->addWidget(icon);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_infoTitle = named_label(QStringLiteral("infoDialogTitle"));
    m_infoSubtitle = named_label(QStringLiteral("infoDialogSubtitle"));
    titles->addWidget(m_infoTitle);
    titles->addWidget(m_infoSubtitle);
    header->addLayout(titles);
    header->addStretch();
    // The text names both languages and so stays the same after a switch; apply_language changes
    // only the tooltip.
    m_langButton = named_button(QStringLiteral("RO / EN"), QStringLiteral("languageButton"));
    m_langButton->setFixedSize(82, 32);
    m_langButton->setCursor(Qt::PointingHandCursor);
    connect(m_langButton, &QPushButton::clicked, this, &InfoDialog::toggle_language);
    header->addWidget(m_langButton, 0, Qt::AlignTop);
    root->addLayout(header);
}

void InfoDialog::build_multiprocess_card(QBoxLayout* root)
{
    QFrame* multiprocess = card();
    auto* layout = new QVBoxLayout(multiprocess);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(9);

    auto* titleRow = new QHBoxLayout;
    m_multiprocessTitle = named_label(QStringLiteral("infoSectionTitle"));
    m_multiprocessBadge = named_label(QStringLiteral("neutralBadge"));
    m_multiprocessBadge->setAlignment(Qt::AlignCenter);
    m_multiprocessBadge->setFixedHeight(24);
    titleRow->addWidget(m_multiprocessTitle);
    titleRow->addStretch();
    titleRow->addWidget(m_multiprocessBadge);
    layout->addLayout(titleRow);

    m_multiprocessText = named_label(QStringLiteral("infoBody"), true);
    m_multiprocessNote = named_label(QStringLiteral("importantNote"), true);
    layout->addWidget(m_multiprocessText);
    layout->addWidget(m_multiprocessNote);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // Two buttons carry mod names that read the same in both languages. The third starts empty and
    // gets its text from apply_language.
    m_fixesButton = named_button(QStringLiteral("Fixes.asi"), QStringLiteral("infoSecondaryButton"));
    m_sampfuncsButton = named_button(QStringLiteral("SAMPFUNCS"), QStringLiteral("infoSecondaryButton"));
    m_instructionsButton = named_button(QString(), QStringLiteral("infoGhostButton"));
    for (QPushButton* button : {m_fixesButton, m_sampfuncsButton, m_instructionsButton}) {
        button->setFixedHeight(CARD_BUTTON_HEIGHT);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    // Whether a browser opened is not the dialog's concern: it says nothing either way.
    connect(m_fixesButton, &QPushButton::clicked, this,
        [this] { static_cast<void>(m_services.urls->open_url(fixes_asi_page_url())); });
    connect(m_sampfuncsButton, &QPushButton::clicked, this,
        [this] { static_cast<void>(m_services.urls->open_url(sampfuncs_page_url())); });
    connect(m_instructionsButton, &QPushButton::clicked, this, &InfoDialog::show_multiprocess_instructions);
    layout->addLayout(buttons);
    root->addWidget(multiprocess);
}

void InfoDialog::build_cleo_card(QBoxLayout* root)
{
    QFrame* cleo = card();
    auto* layout = new QVBoxLayout(cleo);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(9);

    auto* titleRow = new QHBoxLayout;
    m_cleoTitle = named_label(QStringLiteral("infoSectionTitle"));
    m_cleoTitle->setText(QStringLiteral("CLEO KORVANE"));
    // No object name here: the badge's colours follow the CLEO state, so set_badge styles it
    // directly instead of a fixed rule in the dialog's sheet.
    m_cleoBadge = new QLabel;
    m_cleoBadge->setAlignment(Qt::AlignCenter);
    m_cleoBadge->setFixedHeight(24);
    // A short text such as "GATA" still gets a badge 94 px wide; a longer one may widen it.
    m_cleoBadge->setMinimumWidth(94);
    titleRow->addWidget(m_cleoTitle);
    titleRow->addStretch();
    titleRow->addWidget(m_cleoBadge);
    layout->addLayout(titleRow);

    m_cleoText = named_label(QStringLiteral("infoBody"), true);
    m_cleoWarning = named_label(QStringLiteral("importantNote"), true);
    m_cleoStatusText = named_label(QStringLiteral("statusDescription"), true);
    layout->addWidget(m_cleoText);
    layout->addWidget(m_cleoWarning);
    layout->addWidget(m_cleoStatusText);
    root->addWidget(cleo);
}

void InfoDialog::build_fallback_card(QBoxLayout* root)
{
    QFrame* fallback = card();
    auto* layout = new QHBoxLayout(fallback);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);
    auto* icon = new QLabel(QStringLiteral("◷"));
    icon->setObjectName(QStringLiteral("fallbackIcon"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(32, 32);
    layout->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_fallbackTitle = named_label(QStringLiteral("infoSectionTitle"));
    m_fallbackText = named_label(QStringLiteral("infoBody"), true);
    texts->addWidget(m_fallbackTitle);
    texts->addWidget(m_fallbackText);
    // Stretch factor 1 gives the text column all the width the icon leaves. In a dialog 700 px
    // wide that is 700 - 40 (dialog margins) - 32 (card margins) - 32 (icon) - 12 (spacing) = 584
    // px, less any frame border, and the body text wraps within it.
    layout->addLayout(texts, 1);
    root->addWidget(fallback);
}

void InfoDialog::build_warning(QBoxLayout* root)
{
    auto* warning = new QFrame;
    // Not made by card(): its own name selects the amber compatibilityWarning rule instead of the
    // card look.
    warning->setObjectName(QStringLiteral("compatibilityWarning"));
    auto* layout = new QHBoxLayout(warning);
    layout->setContentsMargins(13, 10, 13, 10);
    layout->setSpacing(9);
    auto* icon = new QLabel(QStringLiteral("⚠"));
    icon->setObjectName(QStringLiteral("warningIcon"));
    layout->addWidget(icon);
    m_warningText = named_label(QStringLiteral("warningText"), true);
    layout->addWidget(m_warningText, 1);
    root->addWidget(warning);
}

void InfoDialog::build_footer(QBoxLayout* root)
{
    auto* footer = new QHBoxLayout;
    footer->addStretch();
    m_closeButton = named_button(QString(), QStringLiteral("infoPrimaryButton"));
    // A fixed size keeps the button from changing width between "Închide" and "Close".
    m_closeButton->setFixedSize(104, 36);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
    footer->addWidget(m_closeButton);
    root->addLayout(footer);
}

void InfoDialog::toggle_language()
{
    m_language = m_language == InfoLanguage::romanian ? InfoLanguage::english : InfoLanguage::romanian;
    apply_language();
}

// Needs every build step done, as it writes through their pointers unchecked. A new text in
// InfoTexts that belongs on a widget has to be set here too, or it would not follow the language
// switch.
void InfoDialog::apply_language()
{
    const InfoTexts& texts = info_texts(m_language);
    setWindowTitle(texts.window_title);
    m_infoTitle->setText(texts.title);
    m_infoSubtitle->setText(texts.subtitle);
    m_multiprocessTitle->setText(texts.multiprocess_title);
    m_multiprocessBadge->setText(texts.multiprocess_badge);
    m_multiprocessText->setText(texts.multiprocess_text);
    m_multiprocessNote->setText(texts.multiprocess_note);
    m_instructionsButton->setText(texts.instructions_button);
    m_cleoText->setText(texts.cleo_text);
    m_cleoWarning->setText(texts.cleo_warning);
    m_fallbackTitle->setText(texts.fallback_title);
    m_fallbackText->setText(texts.fallback_text);
    m_warningText->setText(texts.warning_text);
    m_closeButton->setText(texts.close_button);
    m_langButton->setToolTip(texts.language_tooltip);
    // The badge and its sentence are worded per language as well. The state is not stored, so the
    // service is asked again on each switch.
    refresh_cleo_status();
}

void InfoDialog::apply_theme()
{
    QColor accent(m_accentColor);
    // For this dialog only: the window keeps its own colour.
    if (!accent.isValid())
        accent = QColor(QString::fromLatin1(INFO_FALLBACK_ACCENT));
    // The sheet set on the dialog also reaches its child widgets. The dark text colour is used on
    // accents brighter than 0.62; darker ones get white text.
    setStyleSheet(info_dialog_style_sheet(derive_dialog_accent(accent, QString::fromLatin1(INFO_DARK_TEXT))));
}

// A widget's own sheet takes precedence over its ancestors', so the dialog's general "QLabel" rule
// with its transparent background and no border does not undo the badge's fill and outline.
void InfoDialog::set_badge(const QString& text, const QString& color)
{
    m_cleoBadge->setText(text);
    m_cleoBadge->setStyleSheet(badge_style_sheet(QStringLiteral("QLabel"), QColor(color), BADGE_FONT_SIZE_PX));
}

void InfoDialog::refresh_cleo_status()
{
    // The path is read from the configuration at each call, not copied when the dialog is built,
    // so the badge speaks of the folder the configuration holds at that moment.
    const integration::CleoStatus status = m_services.cleo->status(m_host.config().samp_path);
    const InfoCleoBadge badge = info_cleo_badge(status.state, m_language);
    set_badge(badge.text, badge.color);
    m_cleoStatusText->setText(badge.sentence);
}

void InfoDialog::show_multiprocess_instructions()
{
    const InfoTexts& texts = info_texts(m_language);
    // A child of the dialog, so the dialog's sheet styles it too.
    QPointer<QMessageBox> box = new QMessageBox(this);
    box->setIcon(QMessageBox::Information);
    box->setWindowTitle(texts.instructions_title);
    box->setText(texts.instructions_text);
    box->setStandardButtons(QMessageBox::Ok);
    // exec() runs an event loop of its own, in which the dialog could be destroyed and take its
    // child box with it. The QPointer is then null and the delete below does nothing; a plain
    // pointer would be deleted twice. No member is touched after this call for the same reason.
    box->exec();
    delete box.data();
}

} // namespace korvane::ui
