#pragma once

#include "windowservices/SpaceWindowBridge.h"
#include "windowservices/WindowEnumerator.h"
#include "windowservices/WindowUseTracker.h"

// What collection hands to arrangement: the records, the call's front-to-back order and its
// Space memo, which answers each question about a window once per call. Private to the
// enumerator, whose collection half (WindowEnumeratorCollection.cpp) makes it.
struct WindowEnumerator::Collection {
    class SpaceMemo {
    public:
        SpaceMemo(const QHash<platform::WindowID, platform::WindowInfo>& windows, const platform::WindowSystem& system)
            : m_windows(windows), m_system(system) {}
        QList<quint64> spaces(platform::WindowID window);
        bool isOnHiddenSpace(platform::WindowID window);
        bool isOnFullscreenSpace(platform::WindowID window);
        bool canResolveSpaces();

    private:
        const std::optional<SpaceWindowBridge::Topology>& topology();

        const QHash<platform::WindowID, platform::WindowInfo>& m_windows;
        const platform::WindowSystem& m_system;
        bool m_topologyRead = false;
        std::optional<SpaceWindowBridge::Topology> m_topology;
        QHash<platform::WindowID, QList<quint64>> m_spaces;
        QHash<platform::WindowID, bool> m_hidden;
        QHash<platform::WindowID, bool> m_fullscreen;
    };

    QList<SwitcherItem> records;
    WindowUseTracker::FrontToBack frontToBack;
    QHash<platform::WindowID, platform::WindowInfo> windowsByID;
    std::unique_ptr<SpaceMemo> spaceMemo;
};
