#pragma once

#include <QtCore/QString>

// The desktop's screen saver on the session bus.
namespace platform::screensaver {

inline const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
inline const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
inline const QString interface = QStringLiteral("org.freedesktop.ScreenSaver");

} // namespace platform::screensaver
