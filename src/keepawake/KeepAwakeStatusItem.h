#pragma once

#include "app/services/StatusItemContributions.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <optional>

namespace platform {
class UserDefaults;
}

// What the status item shows of keep awake.
struct KeepAwakeStatus {
    bool active = false;
    std::optional<QDateTime> endDate;
    // Why an automatic session runs; none for sessions started by hand.
    std::optional<QString> automationStatus;
    friend bool operator==(const KeepAwakeStatus&, const KeepAwakeStatus&) = default;
};

namespace KeepAwakeStatusItem {

// The contribution's id: the feature's raw value.
inline const QString id = QStringLiteral("keepAwake");

// "∞" without end; "h:mm" from an hour on; else whole minutes with " min", never below 1.
QString countdownText(const std::optional<QDateTime>& endDate, const QDateTime& now);

// While a session runs: the icon in the stored style and tint, the countdown while the setting
// asks for it, and the tooltip (why an automatic session runs, else until when); nothing at rest.
StatusItemContribution contribution(const KeepAwakeStatus& status, const platform::UserDefaults& defaults);

} // namespace KeepAwakeStatusItem
