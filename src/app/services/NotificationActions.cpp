#include "app/services/NotificationActions.h"

NotificationActions& NotificationActions::shared() {
    static NotificationActions actions;
    return actions;
}

bool NotificationActions::handle(const platform::Notifications::Response& response) const {
    const Handler* best = nullptr;
    qsizetype bestLength = -1;
    for (const auto& [prefix, handler] : m_handlers) {
        if (handler && prefix.size() > bestLength && response.actionIdentifier.startsWith(prefix)) {
            best = &handler;
            bestLength = prefix.size();
        }
    }
    if (!best)
        return false;
    (*best)(response);
    return true;
}
