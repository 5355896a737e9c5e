/*
 * Builds the window's top bar as one horizontal row: the login icon, the logo and the streak
 * indicator on the left, three buttons on the right. The constructor does all the work, and the
 * window reaches the parts through the accessors to connect or restyle them.
 */
#include "app/header_bar.h"

#include "app/streak_widget.h"
#include "integration/core/paths.h"
#include "integration/icons.h"
#include "ui/settings/samp_korvane_logo.h"
#include "ui/settings/themed_login_icon.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace korvane::app {

namespace {

QString resource(const char* relative)
{
    return QString::fromStdString(integration::resource_path(relative));
}

QPushButton* header_button(const QString& text, const QString& icon, QStyle::StandardPixmap fallback, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setIcon(integration::load_icon(icon, fallback));
    return button;
}

} // namespace

// Each child gets this widget as parent, so Qt deletes it with the bar and the members can be
// plain pointers.
HeaderBar::HeaderBar(const QString& accent, QWidget* parent)
    : QWidget(parent),
      m_loginIcon(new ui::ThemedLoginIcon(resource("icons/login-modern.svg"), accent, this)),
      m_titleLogo(new ui::SampKorvaneLogo(QStringLiteral("#e9e8df"), this)),
      m_streakWidget(new StreakWidget(resource("icons/fire.gif"), this)),
      m_btnInfo(header_button(QStringLiteral("Info"), QStringLiteral("info.svg"), QStyle::SP_MessageBoxInformation, this)),
      m_btnLogs(header_button(QStringLiteral("Logs"), QStringLiteral("logs.svg"), QStyle::SP_FileDialogContentsView, this)),
      m_btnSettings(header_button(QStringLiteral("Settings"), QStringLiteral("settings.svg"),
          QStyle::SP_FileDialogDetailedView, this))
{
    // The "#topBar" selector in top_bar_style_sheet() matches this name; changing one without the
    // other loses the bar's gradient and bottom border.
    setObjectName(QStringLiteral("topBar"));
    // A QWidget subclass paints its style-sheet background and border only when asked to.
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedHeight(HEIGHT);
    m_btnLogs->setToolTip(QStringLiteral("View application activity and login status"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(15);
    layout->addWidget(m_loginIcon);
    layout->addWidget(m_titleLogo, 0, Qt::AlignVCenter);
    // Comes on top of the layout's spacing of 15, so the gap between logo and streak indicator is
    // 17 pixels.
    layout->addSpacing(2);
    layout->addWidget(m_streakWidget, 0, Qt::AlignVCenter);
    // Takes up the spare width, which pushes the buttons to the right end.
    layout->addStretch();
    layout->addWidget(m_btnInfo);
    layout->addWidget(m_btnLogs);
    layout->addWidget(m_btnSettings);
}

} // namespace korvane::app
