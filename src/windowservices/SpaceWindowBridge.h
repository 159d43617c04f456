#pragma once

#include "platform/core/Geometry.h"
#include "platform/windows/WindowSystem.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <optional>

// The one place that answers questions about Spaces, which are the window manager's virtual
// desktops here: a single display (the desktops span every screen) with one Space per desktop,
// the current desktop shown, and a window on all desktops on every Space. A Space's identifier
// is its desktop's number counted from 1. Every question the window system cannot answer gets a
// neutral answer (nothing, empty, false). May be used from any thread.
class SpaceWindowBridge {
public:
    // The displays and their Spaces at one moment.
    struct Topology {
        struct DisplayInfo {
            // The desktops span every screen, so the one display is no single screen's.
            std::optional<quint32> displayID;
            QList<quint64> spaces; // left to right; never empty
            QSet<quint64> fullscreenSpaces;
            std::optional<quint64> currentSpace;
            friend bool operator==(const DisplayInfo&, const DisplayInfo&) = default;
        };
        QList<DisplayInfo> displays; // never empty

        QList<QList<quint64>> orderedSpacesPerDisplay() const;
        QSet<quint64> visibleSpaces() const;
        QSet<quint64> fullscreenSpaces() const;
        // A considered display (all of them, or with separate Spaces only the given one) shows a
        // full-screen Space.
        bool isFullscreen(quint32 displayID, bool separateSpaces) const;
        friend bool operator==(const Topology&, const Topology&) = default;
    };

    enum class SpaceDirection { left, right };

    explicit SpaceWindowBridge(platform::WindowSystem& windowSystem);

    static quint64 spaceID(int desktop) { return static_cast<quint64>(desktop) + 1; }

    bool canResolveSpaces() const;
    // The Spaces the window lies on; empty for a window the window system does not know.
    QList<quint64> spaces(platform::WindowID window) const;
    // The same for a window already described, with that many desktops.
    static QList<quint64> spaces(const platform::WindowInfo& window, int desktopCount);
    // Whether the window is on its Space's stack (not minimized); none for an unknown window.
    std::optional<bool> isWindowOrderedIn(platform::WindowID window) const;
    // The window asks to be left out of window cycling (it skips the task bar).
    bool isExcludedFromWindowCycle(platform::WindowID window) const;
    std::optional<Topology> topology() const;
    // The Space shown near a point (global y-up coordinates): the current desktop's.
    std::optional<quint64> visibleSpace(platform::Point near) const;
    // Asks for the window on the Space shown near the point; true when it is there or was asked.
    bool moveToVisibleSpace(platform::WindowID window, platform::Point near);
    // The window lies only on Spaces that are not shown (against `visibleSpaces`, else the
    // current topology's).
    bool isParkedOnHiddenSpace(platform::WindowID window,
                               const std::optional<QSet<quint64>>& visibleSpaces = std::nullopt) const;
    // One step of a journey between Spaces: the neighbouring desktop is asked to be shown. False
    // at the first or last desktop, or without desktops.
    bool stepSpace(SpaceDirection direction);

private:
    platform::WindowSystem& m_windowSystem;
};
