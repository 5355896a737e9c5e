#pragma once

#include <QObject>

namespace korvane::integration {

// Implemented by the main window: whether it has started closing. Once true it stays true.
class ShutdownState {
public:
    virtual ~ShutdownState() = default;
    [[nodiscard]] virtual bool is_shutting_down() const = 0;

protected:
    ShutdownState() = default;
    ShutdownState(const ShutdownState&) = default;
    ShutdownState& operator=(const ShutdownState&) = default;
};

// Whether `object` reports a shutdown. Objects that report none (a dialog, no parent) never do.
[[nodiscard]] bool is_shutting_down(const QObject* object);

} // namespace korvane::integration
