#pragma once

#include <QtDBus/QDBusConnection>
#include <functional>

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace platform {

// The system bus, or the bus named by $QUORVELLE_SYSTEM_BUS_ADDRESS (tests put fake system
// services such as logind on a private bus).
QDBusConnection systemBus();

// Sends `call` without waiting for the answer, as every call from the interface thread must.
// `onReply` runs on `context`'s thread with the answer or the error, unless `context` is gone by
// then: the answer is then dropped, and with it any descriptor it carries. `timeoutMs` -1 is the
// bus's default.
void callWithoutBlocking(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
                         std::function<void(QDBusPendingCallWatcher*)> onReply, int timeoutMs = -1);

} // namespace platform
