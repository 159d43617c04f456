#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>
#include <array>
#include <optional>

namespace ScratchpadLimits {
// Tabs in one scratchpad, and characters in a tab's name.
inline constexpr int maximumPadCount = 12;
inline constexpr int maximumNameLength = 40;
} // namespace ScratchpadLimits

// One tab of the scratchpad. `modifiedAt` counts seconds since 1 January 2001 UTC, the file's
// own time scale, kept as a double so a read and a write give back the same bytes.
struct ScratchpadPad {
    QUuid id;
    QString name;
    QString text;
    std::optional<double> modifiedAt; // absent whenever `text` is empty

    bool operator==(const ScratchpadPad&) const = default;
};

// How long an unedited pad keeps its text.
enum class ScratchpadRetention { never, day, week, month };

namespace ScratchpadRetentionInfo {
inline constexpr std::array<ScratchpadRetention, 4> allCases{ScratchpadRetention::never, ScratchpadRetention::day,
                                                             ScratchpadRetention::week, ScratchpadRetention::month};
QString rawValue(ScratchpadRetention retention);
// An absent or unknown stored value means never.
ScratchpadRetention sanitized(const std::optional<QString>& raw);
// Seconds a pad may stay unedited; none for never.
std::optional<double> maxIdleInterval(ScratchpadRetention retention);
} // namespace ScratchpadRetentionInfo

