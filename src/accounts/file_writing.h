#pragma once

// Writing a file so that a failure names its real cause.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace korvane::accounts {

// Writes every byte of `bytes` to `file`, which is open for writing with QIODevice::Unbuffered.
// A write that stops short (a full disk, a size limit) sets no error, so the rest is written again
// until a call fails, and that call's error is the one returned; nullopt when everything was written.
[[nodiscard]] std::optional<QString> write_all(QFile& file, const QByteArray& bytes);

} // namespace korvane::accounts
