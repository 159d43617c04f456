#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <memory>

namespace testsupport {

// A desktop notification server (org.freedesktop.Notifications) on a bus, served from its own
// thread. It records every Notify call, hands out ids from 1 up, and sends ActionInvoked and
// NotificationClosed when the test says so.
class FakeNotificationServer {
public:
    struct NotifyCall {
        uint id = 0; // the id the call was answered with
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
    };

    // Serves on the bus at `address` (by default the session bus of the test run).
    explicit FakeNotificationServer(const QString& address = QString());
    ~FakeNotificationServer();
    FakeNotificationServer(const FakeNotificationServer&) = delete;
    FakeNotificationServer& operator=(const FakeNotificationServer&) = delete;

    bool isRunning() const;

    QList<NotifyCall> notifyCalls() const;
    // Runs the calling thread's events until `count` Notify calls arrived; false after the time-out.
    bool waitForNotifyCalls(int count, int timeoutMs = 5000) const;
    // Answer Notify with an error.
    void setRefuseNotify(bool refuse);
    // What GetCapabilities answers ("actions" and "body" unless set).
    void setCapabilities(const QStringList& capabilities);

    void invokeAction(uint id, const QString& actionKey);
    // Reasons: 1 expired, 2 dismissed by the user, 3 closed by a call, 4 undefined.
    void closeNotification(uint id, uint reason);

    struct State;

private:
    std::unique_ptr<State> d;
};

} // namespace testsupport
