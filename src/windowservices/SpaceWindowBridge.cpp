#include "windowservices/SpaceWindowBridge.h"

#include "windowservices/SpaceHopSupport.h"

QList<QList<quint64>> SpaceWindowBridge::Topology::orderedSpacesPerDisplay() const {
    QList<QList<quint64>> all;
    for (const DisplayInfo& display : displays)
        all.append(display.spaces);
    return all;
}

QSet<quint64> SpaceWindowBridge::Topology::visibleSpaces() const {
    QSet<quint64> visible;
    for (const DisplayInfo& display : displays) {
        if (display.currentSpace)
            visible.insert(*display.currentSpace);
    }
    return visible;
}

QSet<quint64> SpaceWindowBridge::Topology::fullscreenSpaces() const {
    QSet<quint64> all;
    for (const DisplayInfo& display : displays)
        all.unite(display.fullscreenSpaces);
    return all;
}

bool SpaceWindowBridge::Topology::isFullscreen(quint32 displayID, bool separateSpaces) const {
    for (const DisplayInfo& display : displays) {
        if (separateSpaces && display.displayID != displayID)
            continue;
        if (display.currentSpace && display.fullscreenSpaces.contains(*display.currentSpace))
            return true;
    }
    return false;
}

SpaceWindowBridge::SpaceWindowBridge(platform::WindowSystem& windowSystem) : m_windowSystem(windowSystem) {}

bool SpaceWindowBridge::canResolveSpaces() const { return m_windowSystem.desktops().count > 0; }

QList<quint64> SpaceWindowBridge::spaces(platform::WindowID window) const {
    const std::optional<platform::WindowInfo> info = m_windowSystem.window(window);
    if (!info || !info->desktop)
        return {};
    return spaces(*info, m_windowSystem.desktops().count);
}

QList<quint64> SpaceWindowBridge::spaces(const platform::WindowInfo& window, int desktopCount) {
    QList<quint64> result;
    if (!window.desktop)
        return result;
    if (window.isOnAllDesktops()) {
        for (int d = 0; d < desktopCount; ++d)
            result.append(spaceID(d));
    } else if (*window.desktop < static_cast<quint32>(desktopCount)) {
        result.append(spaceID(static_cast<int>(*window.desktop)));
    }
    return result;
}

std::optional<bool> SpaceWindowBridge::isWindowOrderedIn(platform::WindowID window) const {
    const std::optional<platform::WindowInfo> info = m_windowSystem.window(window);
    if (!info)
        return std::nullopt;
    return !info->states.hidden;
}

bool SpaceWindowBridge::isExcludedFromWindowCycle(platform::WindowID window) const {
    const std::optional<platform::WindowInfo> info = m_windowSystem.window(window);
    return info && info->states.skipTaskbar;
}

std::optional<SpaceWindowBridge::Topology> SpaceWindowBridge::topology() const {
    const platform::Desktops desktops = m_windowSystem.desktops();
    if (desktops.count <= 0)
        return std::nullopt;
    Topology::DisplayInfo display;
    for (int d = 0; d < desktops.count; ++d)
        display.spaces.append(spaceID(d));
    if (desktops.current)
        display.currentSpace = spaceID(*desktops.current);
    return Topology{{display}};
}

std::optional<quint64> SpaceWindowBridge::visibleSpace(platform::Point) const {
    // One display holds every screen: each point shows its current Space.
    const std::optional<Topology> now = topology();
    if (!now)
        return std::nullopt;
    return now->displays.first().currentSpace;
}

bool SpaceWindowBridge::moveToVisibleSpace(platform::WindowID window, platform::Point near) {
    const std::optional<quint64> target = visibleSpace(near);
    if (!target)
        return false;
    if (spaces(window).contains(*target))
        return true;
    return m_windowSystem.requestWindowDesktop(window, static_cast<quint32>(*target - 1));
}

bool SpaceWindowBridge::isParkedOnHiddenSpace(platform::WindowID window,
                                              const std::optional<QSet<quint64>>& visibleSpaces) const {
    QSet<quint64> visible;
    if (visibleSpaces) {
        visible = *visibleSpaces;
    } else {
        const std::optional<Topology> now = topology();
        if (!now)
            return false;
        visible = now->visibleSpaces();
    }
    return SpaceHopSupport::isParkedOnHiddenSpace(spaces(window), visible);
}

bool SpaceWindowBridge::stepSpace(SpaceDirection direction) {
    const platform::Desktops desktops = m_windowSystem.desktops();
    if (!desktops.current)
        return false;
    const int next = *desktops.current + (direction == SpaceDirection::right ? 1 : -1);
    if (next < 0 || next >= desktops.count)
        return false;
    return m_windowSystem.requestCurrentDesktop(next);
}
