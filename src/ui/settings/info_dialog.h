#pragma once

#include "ui/settings/dialog_services.h"
#include "ui/settings/info_dialog_texts.h"

#include <QDialog>
#include <QString>

class QBoxLayout;
class QFrame;
class QLabel;
class QPushButton;

namespace korvane::ui {

class DialogHost;

// The modal information dialog in Romanian or English ("RO / EN" switches; every opening starts
// in Romanian): MultiProcess with the mod pages and instructions, the CLEO badge of the saved
// default GTA folder, the timer fallback and the Modloader warning. It writes nothing.
class InfoDialog : public QDialog {
    Q_OBJECT

public:
    // `host` is the main window, which is also `parent`; both outlive the dialog.
    InfoDialog(DialogHost& host, QWidget* parent, DialogServices services);

    [[nodiscard]] InfoLanguage language() const { return m_language; }
    // The window's accent as it was when the dialog was built.
    [[nodiscard]] const QString& accent_color() const { return m_accentColor; }

    [[nodiscard]] QPushButton* language_button() const { return m_langButton; }
    [[nodiscard]] QPushButton* fixes_asi_button() const { return m_fixesButton; }
    [[nodiscard]] QPushButton* sampfuncs_button() const { return m_sampfuncsButton; }
    [[nodiscard]] QPushButton* instructions_button() const { return m_instructionsButton; }
    [[nodiscard]] QPushButton* close_button() const { return m_closeButton; }
    [[nodiscard]] QLabel* cleo_badge() const { return m_cleoBadge; }
    [[nodiscard]] QLabel* cleo_status_text() const { return m_cleoStatusText; }

public Q_SLOTS:
    void show_multiprocess_instructions();

private:
    [[nodiscard]] QFrame* card();
    void build_header(QBoxLayout* root);
    void build_multiprocess_card(QBoxLayout* root);
    void build_cleo_card(QBoxLayout* root);
    void build_fallback_card(QBoxLayout* root);
    void build_warning(QBoxLayout* root);
    void build_footer(QBoxLayout* root);

    void toggle_language();
    void apply_language();
    void apply_theme();
    void set_badge(const QString& text, const QString& color);
    void refresh_cleo_status();

    DialogHost& m_host;
    DialogServices m_services;
    QString m_accentColor;
    InfoLanguage m_language = InfoLanguage::romanian;

    QLabel* m_infoTitle = nullptr;
    QLabel* m_infoSubtitle = nullptr;
    QPushButton* m_langButton = nullptr;
    QLabel* m_multiprocessTitle = nullptr;
    QLabel* m_multiprocessBadge = nullptr;
    QLabel* m_multiprocessText = nullptr;
    QLabel* m_multiprocessNote = nullptr;
    QPushButton* m_fixesButton = nullptr;
    QPushButton* m_sampfuncsButton = nullptr;
    QPushButton* m_instructionsButton = nullptr;
    QLabel* m_cleoTitle = nullptr;
    QLabel* m_cleoBadge = nullptr;
    QLabel* m_cleoText = nullptr;
    QLabel* m_cleoWarning = nullptr;
    QLabel* m_cleoStatusText = nullptr;
    QLabel* m_fallbackTitle = nullptr;
    QLabel* m_fallbackText = nullptr;
    QLabel* m_warningText = nullptr;
    QPushButton* m_closeButton = nullptr;
};

} // namespace korvane::ui
