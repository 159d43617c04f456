#pragma once

#include <QtCore/QHash>
#include <QtCore/QVariantMap>
#include <QtDBus/QDBusConnection>
#include <functional>
#include <optional>

class QDBusArgument;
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

// The objects of a service's object manager: path → interface → properties.
using ManagedObjects = QHash<QString, QHash<QString, QVariantMap>>;
// An a{oa{sa{sv}}} answer; its shape must have been checked.
ManagedObjects parseManagedObjects(const QDBusArgument& argument);
// Asks `service`'s object manager at `path` and waits at most `timeoutMs`: for a worker thread,
// never the interface thread. None when it did not answer, or answered in another shape.
std::optional<ManagedObjects> fetchManagedObjects(const QDBusConnection& bus, const QString& service,
                                                  const QString& path, int timeoutMs);

} // namespace platform
