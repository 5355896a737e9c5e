#pragma once

// The boxes the per-account actions open, behind an interface so that tests can answer them.

#include <QString>

#include <optional>

class QWidget;

namespace korvane::accounts {

class AccountPrompts {
public:
    virtual ~AccountPrompts() = default;

    // A question with Yes and No, Yes the default: whether it was answered Yes.
    [[nodiscard]] virtual bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void inform(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void warn(QWidget* parent, const QString& title, const QString& text) = 0;
    // A whole number from `minimum` to `maximum`; nullopt when cancelled.
    [[nodiscard]] virtual std::optional<int> ask_integer(QWidget* parent, const QString& title, const QString& label,
        int value, int minimum, int maximum, int step) = 0;
    // The transient message, which closes by itself.
    virtual void show_transient(QWidget* parent, const QString& title, const QString& text, int timeout_ms) = 0;

protected:
    AccountPrompts() = default;
    AccountPrompts(const AccountPrompts&) = default;
    AccountPrompts& operator=(const AccountPrompts&) = default;
};

// Qt's standard boxes: application-modal message boxes, the integer input dialog and the
// program's transient message.
class QtAccountPrompts final : public AccountPrompts {
public:
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) override;
    void inform(QWidget* parent, const QString& title, const QString& text) override;
    void warn(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<int> ask_integer(QWidget* parent, const QString& title, const QString& label, int value,
        int minimum, int maximum, int step) override;
    void show_transient(QWidget* parent, const QString& title, const QString& text, int timeout_ms) override;
};

} // namespace korvane::accounts
