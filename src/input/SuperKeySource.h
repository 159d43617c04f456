#pragma once

#include <QtCore/QString>
#include <array>
#include <optional>

// The key the super key turns into the chosen modifier combination.
enum class SuperKeySource {
    capsLock,
    rightCommand,
    rightOption,
    rightControl,
    rightShift,
};

namespace SuperKeySourceSupport {

inline constexpr std::array<SuperKeySource, 5> allCases = {SuperKeySource::capsLock, SuperKeySource::rightCommand,
                                                           SuperKeySource::rightOption, SuperKeySource::rightControl,
                                                           SuperKeySource::rightShift};

QString rawValue(SuperKeySource source);
// The stored "superKeySource" as a source: a missing or unknown value is Caps Lock.
SuperKeySource sanitized(const std::optional<QString>& stored);
// The symbol name that shows the source.
QString systemImage(SuperKeySource source);
// The key name of a right-hand key ("Super", "Alt", "Ctrl", "Shift"); nothing for Caps Lock.
std::optional<QString> symbol(SuperKeySource source);

} // namespace SuperKeySourceSupport
