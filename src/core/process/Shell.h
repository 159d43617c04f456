#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>

// The text front of the bounded runner, with fixed defaults. Blocks; call it off the main thread.
namespace Shell {

inline constexpr double defaultTimeout = 5.0;
inline constexpr qint64 defaultMaxOutputBytes = 4 * 1024 * 1024;

struct Output {
    // As the runner's status: -1 when the tool did not start or did not end in time.
    std::int32_t status = -1;
    // The output as UTF-8, invalid sequences replaced by U+FFFD.
    QString output;
};

Output run(const QString& path, const QStringList& arguments, double timeout = defaultTimeout,
           qint64 maxOutputBytes = defaultMaxOutputBytes);

} // namespace Shell
