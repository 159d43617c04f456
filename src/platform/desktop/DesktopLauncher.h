#pragma once

#include <QtCore/QString>

namespace platform {

// Starts an application from its desktop entry the way the desktop's launcher does (its Exec line,
// working folder and start-up notification), through GIO. Any thread.
namespace DesktopLauncher {

// False when the entry cannot be read or its program cannot be started.
bool launch(const QString& desktopEntryPath);

} // namespace DesktopLauncher
} // namespace platform
