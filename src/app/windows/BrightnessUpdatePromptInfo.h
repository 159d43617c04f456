#pragma once

#include <QtCore/QString>
#include <optional>

// The one-time question after an update whether to set up display brightness for the island.
namespace BrightnessUpdatePromptInfo {

inline const QString pending = QStringLiteral("pending");
inline const QString handled = QStringLiteral("handled");

// Both versions parse and the running one is newer.
bool isUpgrade(const QString& appVersion, const std::optional<QString>& previousVersion);
// The island and brightness features are installed, the island and its brightness control are
// on, and the brightness control itself is still off.
bool needsSetup(bool notchAvailable, bool brightnessAvailable, bool notchEnabled, bool notchBrightness,
                bool brightnessEnabled);

} // namespace BrightnessUpdatePromptInfo
