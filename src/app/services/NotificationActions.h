#pragma once

#include "platform/desktop/Notifications.h"

#include <QtCore/QString>
#include <functional>
#include <map>

// Answers to the application's notifications, handed to whoever registered the action's
// identifier prefix: the area that posts a notification with a button registers what the button
// does, so the shell that receives the answer names no feature. Main thread only.
class NotificationActions {
public:
    using Handler = std::function<void(const platform::Notifications::Response&)>;

    static NotificationActions& shared();

    // A later registration of the same prefix replaces the earlier one.
    void add(const QString& prefix, Handler handler) { m_handlers[prefix] = std::move(handler); }
    void remove(const QString& prefix) { m_handlers.erase(prefix); }
    // Runs the handler of the longest prefix the action's identifier begins with; false when none
    // matches (a tap on the notification itself, a dismissal).
    bool handle(const platform::Notifications::Response& response) const;

private:
    std::map<QString, Handler> m_handlers;
};
