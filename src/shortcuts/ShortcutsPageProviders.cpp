#include "shortcuts/ShortcutsPageProviders.h"

ShortcutsPageProviders& ShortcutsPageProviders::shared() {
    static ShortcutsPageProviders providers;
    return providers;
}

void ShortcutsPageProviders::notifyChanged() const {
    const auto observers = m_observers; // an observer may stop observing
    for (const auto& [token, observer] : observers)
        observer();
}

int ShortcutsPageProviders::observe(std::function<void()> observer) {
    m_observers.emplace(++m_nextToken, std::move(observer));
    return m_nextToken;
}

void ShortcutsPageProviders::stopObserving(int token) { m_observers.erase(token); }
