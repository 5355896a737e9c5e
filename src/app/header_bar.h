#pragma once

#include <QWidget>

class QPushButton;

namespace korvane::ui {
class SampKorvaneLogo;
class ThemedLoginIcon;
} // namespace korvane::ui

namespace korvane::app {

class StreakWidget;

// The window's top bar ("topBar"): login icon, painted logo, streak indicator and, at the right
// end, the Info, Logs and Settings buttons. The buttons' slots belong to the window.
class HeaderBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int HEIGHT = 70;

    HeaderBar(const QString& accent, QWidget* parent);

    [[nodiscard]] ui::ThemedLoginIcon* login_icon() const { return m_loginIcon; }
    [[nodiscard]] ui::SampKorvaneLogo* title_logo() const { return m_titleLogo; }
    [[nodiscard]] StreakWidget* streak_widget() const { return m_streakWidget; }
    [[nodiscard]] QPushButton* btn_info() const { return m_btnInfo; }
    [[nodiscard]] QPushButton* btn_logs() const { return m_btnLogs; }
    [[nodiscard]] QPushButton* btn_settings() const { return m_btnSettings; }

private:
    ui::ThemedLoginIcon* m_loginIcon;
    ui::SampKorvaneLogo* m_titleLogo;
    StreakWidget* m_streakWidget;
    QPushButton* m_btnInfo;
    QPushButton* m_btnLogs;
    QPushButton* m_btnSettings;
};

} // namespace korvane::app
