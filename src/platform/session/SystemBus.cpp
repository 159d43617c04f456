#include "platform/session/SystemBus.h"

namespace platform {

QDBusConnection systemBus() {
    const QString address = qEnvironmentVariable("QUORVELLE_SYSTEM_BUS_ADDRESS");
    if (address.isEmpty())
        return QDBusConnection::systemBus();
    return QDBusConnection::connectToBus(address, QStringLiteral("quorvelle-system-bus"));
}

} // namespace platform
