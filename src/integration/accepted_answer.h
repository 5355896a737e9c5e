#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>
#include <optional>

namespace korvane::integration {

// Runs `dialog`, made as a child of its parent, and hands back what `read` takes from it when the
// user accepted it. The parent owns the dialog as well: should the parent go while the dialog runs,
// so does the dialog, and there is no answer.
template <typename Dialog, typename Read>
[[nodiscard]] auto accepted_answer(QPointer<Dialog> dialog, Read read) -> std::optional<decltype(read(*dialog))>
{
    const int result = dialog->exec();
    if (dialog.isNull())
        return std::nullopt;
    const std::unique_ptr<Dialog> done(dialog.data());
    if (result != QDialog::Accepted)
        return std::nullopt;
    return read(*done);
}

} // namespace korvane::integration
