#pragma once

#include <QtCore/QString>

// logind's names on the system bus.
namespace platform::logind {

inline const QString service = QStringLiteral("org.freedesktop.login1");
inline const QString managerPath = QStringLiteral("/org/freedesktop/login1");
inline const QString manager = QStringLiteral("org.freedesktop.login1.Manager");
inline const QString session = QStringLiteral("org.freedesktop.login1.Session");
inline const QString user = QStringLiteral("org.freedesktop.login1.User");
// The caller's own session and user, which logind resolves.
inline const QString ownSessionPath = QStringLiteral("/org/freedesktop/login1/session/auto");
inline const QString ownUserPath = QStringLiteral("/org/freedesktop/login1/user/self");

} // namespace platform::logind
