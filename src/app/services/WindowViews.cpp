#include "app/services/WindowViews.h"

WindowViews& WindowViews::shared() {
    static WindowViews views;
    return views;
}

void WindowViews::provide(const QString& windowID, WindowView view) {
    if (view.make)
        m_views[windowID] = std::move(view);
    else
        m_views.erase(windowID);
}

bool WindowViews::has(const QString& windowID) const {
    return m_views.count(windowID) > 0;
}

QQuickItem* WindowViews::make(const QString& windowID, const WindowViewRequest& request) const {
    const auto found = m_views.find(windowID);
    return found == m_views.end() ? nullptr : found->second.make(request);
}

QString WindowViews::title(const QString& windowID) const {
    const auto found = m_views.find(windowID);
    return found == m_views.end() || !found->second.title ? QString() : found->second.title();
}
