#pragma once

// The modal questions, boxes, folder picker and transient messages of the per-account actions, of
// the account dialogs and commands and of the table's in-place edits, behind one interface so that tests can answer them. Every
// text is shown as plain text: nicknames, folders and the installer's messages come from outside
// and are never read as markup.

#include <QString>

#include <optional>

class QWidget;

namespace korvane::accounts {

class AccountPrompts {
public:
    virtual ~AccountPrompts() = default;

    // A folder chosen with the directory picker, or the empty text when it was cancelled.
    [[nodiscard]] virtual QString choose_folder(QWidget* parent, const QString& caption) = 0;
    // A question with the buttons Yes and No, Yes the default; true only for Yes.
    [[nodiscard]] virtual bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void inform(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void warn(QWidget* parent, const QString& title, const QString& text) = 0;
    // A critical box with the single button OK; returns once it is closed.
    virtual void critical(QWidget* parent, const QString& title, const QString& text) = 0;
    // A whole number from `minimum` to `maximum`; nullopt when cancelled.
    [[nodiscard]] virtual std::optional<int> ask_integer(QWidget* parent, const QString& title, const QString& label,
        int value, int minimum, int maximum, int step) = 0;
    // The transient message, which returns at once and closes by itself.
    virtual void toast(QWidget* parent, const QString& title, const QString& text, int timeout_ms) = 0;

protected:
    AccountPrompts() = default;
    AccountPrompts(const AccountPrompts&) = default;
    AccountPrompts& operator=(const AccountPrompts&) = default;
};

// Qt's own picker, application-modal message boxes and integer input dialog, and the program's
// transient message.
class QtAccountPrompts final : public AccountPrompts {
public:
    [[nodiscard]] QString choose_folder(QWidget* parent, const QString& caption) override;
    [[nodiscard]] bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) override;
    void inform(QWidget* parent, const QString& title, const QString& text) override;
    void warn(QWidget* parent, const QString& title, const QString& text) override;
    void critical(QWidget* parent, const QString& title, const QString& text) override;
    [[nodiscard]] std::optional<int> ask_integer(QWidget* parent, const QString& title, const QString& label, int value,
        int minimum, int maximum, int step) override;
    void toast(QWidget* parent, const QString& title, const QString& text, int timeout_ms) override;
};

} // namespace korvane::accounts
