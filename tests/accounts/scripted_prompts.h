#pragma once

// The user's answers to the account prompts, scripted, and every prompt shown noted in a list that
// the test owns (which may note other steps as well), in order.

#include "accounts/account_prompts.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>

namespace korvane::testing {

// One thing the user saw, or one step the window was asked to take.
struct Shown {
    // The prompts: "pick", "ask", "inform", "warn", "critical", "integer", "toast"; hosts add kinds of their own.
    QString kind;
    QString title {};
    QString text {}; // an integer prompt's label, then its range: " [minimum..maximum/step]"
    int timeoutMs = 0;
    QWidget* parent = nullptr;
    bool operator==(const Shown&) const = default;
};

// Answers the pickers and questions from queues: cancel and No when they run out.
class ScriptedPrompts final : public accounts::AccountPrompts {
public:
    explicit ScriptedPrompts(QList<Shown>& events) : m_events(events) {}

    [[nodiscard]] QString choose_folder(QWidget* parent, const QString& caption) override
    {
        note({QStringLiteral("pick"), caption, {}, 0, parent});
        return take(folders).value_or(QString());
    }
    [[nodiscard]] bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) override
    {
        note({QStringLiteral("ask"), title, text, 0, parent});
        return take(answers).value_or(false);
    }
    void inform(QWidget* parent, const QString& title, const QString& text) override
    {
        note({QStringLiteral("inform"), title, text, 0, parent});
    }
    void warn(QWidget* parent, const QString& title, const QString& text) override
    {
        note({QStringLiteral("warn"), title, text, 0, parent});
    }
    void critical(QWidget* parent, const QString& title, const QString& text) override
    {
        note({QStringLiteral("critical"), title, text, 0, parent});
    }
    [[nodiscard]] std::optional<int> ask_integer(QWidget* parent, const QString& title, const QString& label, int value,
        int minimum, int maximum, int step) override
    {
        initialValues << value;
        note({QStringLiteral("integer"), title, label + QStringLiteral(" [%1..%2/%3]").arg(minimum).arg(maximum).arg(step),
            0, parent});
        return take(numbers).value_or(std::nullopt);
    }
    void toast(QWidget* parent, const QString& title, const QString& text, int timeout_ms) override
    {
        note({QStringLiteral("toast"), title, text, timeout_ms, parent});
    }

    std::deque<QString> folders;
    std::deque<bool> answers;
    std::deque<std::optional<int>> numbers;
    QList<int> initialValues; // the value each integer prompt opened at
    // Runs inside every prompt with what it shows, as a nested event loop would.
    std::function<void(const Shown&)> whileOpen;

private:
    template <typename T>
    static std::optional<T> take(std::deque<T>& queue)
    {
        if (queue.empty())
            return std::nullopt;
        T front = std::move(queue.front());
        queue.pop_front();
        return front;
    }
    void note(Shown shown)
    {
        m_events.append(shown);
        if (whileOpen)
            whileOpen(shown);
    }

    QList<Shown>& m_events;
};

} // namespace korvane::testing
