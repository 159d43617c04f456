#include "core/features/AppLifecycle.h"

namespace {

template <class Map, class Key, class... Args>
void runAll(const Map& map, Key key, const Args&... args) {
    const auto it = map.find(key);
    if (it == map.end())
        return;
    for (const auto& work : it->second)
        work(args...);
}

} // namespace

void AppLifecycle::run(LaunchStep step) const { runAll(m_launch, step); }

void AppLifecycle::run(IntroductionStep step, const QString& previousVersion) const {
    runAll(m_introduction, step, previousVersion);
}

void AppLifecycle::run(ShutdownStep step) const { runAll(m_shutdown, step); }

bool AppLifecycle::runBundleMigrations() const {
    for (const auto& migrate : m_bundleMigrations) {
        if (migrate())
            return true;
    }
    return false;
}

platform::Menu AppLifecycle::menuItems(StatusMenuSection section) const {
    platform::Menu menu;
    const auto it = m_menuContributions.find(section);
    if (it != m_menuContributions.end())
        for (const auto& items : it->second)
            menu << items();
    return menu;
}

bool AppLifecycle::statusRightClickTaken() const {
    for (const auto& taker : m_rightClickTakers)
        if (taker.wanted && taker.wanted())
            return true;
    return false;
}

bool AppLifecycle::handleStatusRightClick() const {
    for (const auto& taker : m_rightClickTakers) {
        if (taker.wanted && taker.wanted()) {
            if (taker.handle)
                taker.handle();
            return true;
        }
    }
    return false;
}

bool AppLifecycle::provides(ShellAction action) const {
    const auto it = m_actions.find(action);
    return it != m_actions.end() && it->second;
}

void AppLifecycle::perform(ShellAction action) const {
    if (provides(action))
        m_actions.at(action)();
}

void AppLifecycle::restoreInputSource() const {
    if (m_inputSourceLoan.restore)
        m_inputSourceLoan.restore();
}
