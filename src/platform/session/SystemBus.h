#pragma once

#include <QtDBus/QDBusConnection>

namespace platform {

// The system bus, or the bus named by $QUORVELLE_SYSTEM_BUS_ADDRESS (tests put fake system
// services such as logind on a private bus).
QDBusConnection systemBus();

} // namespace platform
