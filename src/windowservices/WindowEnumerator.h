#pragma once

#include "platform/core/Geometry.h"
#include "platform/windows/ApplicationWindows.h"
#include "platform/windows/WindowSystem.h"
#include "windowservices/SwitcherAppRule.h"
#include "windowservices/SwitcherItem.h"
#include "windowservices/SwitcherWindowlessApps.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class UserDefaults;
}
class WindowUseTracker;

// Where minimized windows go in a list.
enum class WindowSwitchMinimizedPlacement { normal, end, hidden };

QString rawValue(WindowSwitchMinimizedPlacement placement);
std::optional<WindowSwitchMinimizedPlacement> windowSwitchMinimizedPlacementFromRaw(const QString& raw);

// Which windows, and which applications without windows, the user can switch to now, in use
// order: for the switcher's session list, the command bar's window search and the Dock previews
// of one application. Every list is built afresh from the window server's list merged with what
// each application presents of its windows (asked of up to 24 applications at once, for at most
// five seconds: an application that does not answer in time is treated as one that never
// answers), filtered by the user's switcher settings, ordered by use, grouped and cut.
class WindowEnumerator {
public:
    struct AppSnapshot {
        qint32 pid = 0;
        std::optional<QString> bundleIdentifier;
        std::optional<QString> localizedName;
        bool isRegular = false;
        bool isHidden = false;
        std::optional<QString> bundlePath;
        std::optional<QString> executablePath;
        friend bool operator==(const AppSnapshot&, const AppSnapshot&) = default;
    };

    // What a list needs from the main thread, taken before the list is built elsewhere.
    struct Snapshot {
        bool accessibilityGranted = false;
        QList<AppSnapshot> runningApps;
        QHash<platform::WindowID, QString> ownWindowTitles;
        QList<platform::Rect> screenFrames;
        QHash<QString, quint32> displayIDsByUUID;
    };

    struct DisplayScope {
        QList<platform::Rect> bounds;
        qsizetype targetIndex = 0;
    };

    struct WindowList {
        QList<SwitcherItem> items;
        QList<SwitcherItem> sourceItems;
    };

    using ResolveSource = std::function<std::optional<SwitcherItem>(const QList<SwitcherItem>&)>;
    // Polled from the building thread and from the query's workers: must be safe from any thread.
    using IsCancelled = std::function<bool()>;

    struct Options {
        std::optional<qint32> filterPID;
        int maximumCount = 48;
        SwitcherWindowlessApps windowlessApps = SwitcherWindowlessApps::off;
        QHash<QString, SwitcherAppRule> appRules;
        bool groupByApp = false;
        WindowSwitchMinimizedPlacement minimizedPlacement = WindowSwitchMinimizedPlacement::normal;
        bool treatHiddenAppsLikeMinimized = false;
        bool showFullscreenWindows = true;
        bool preservingGroupedWindows = false;
        bool currentSpaceOnly = false;
        bool marksHiddenSpaces = false;
        Snapshot snapshot;
        std::optional<qint32> scopedToFrontmostPID;
        std::optional<DisplayScope> displayScope;
        ResolveSource resolveSource;
        IsCancelled isCancelled;
    };

    // One window as its application describes it.
    struct AccessibilityWindowSnapshot {
        QString title;
        std::optional<platform::Rect> frame;
        bool isMinimized = false;
        bool isFullscreen = false;
        friend bool operator==(const AccessibilityWindowSnapshot&, const AccessibilityWindowSnapshot&) = default;
    };
    // One application's answer: its switchable windows in the order found, and by number.
    struct AccessibilityWindowSnapshotList {
        QList<std::pair<platform::WindowID, AccessibilityWindowSnapshot>> ordered;
        QHash<platform::WindowID, AccessibilityWindowSnapshot> byID;
    };

    // What a list reads of the desktop. `accessibilityGranted` and `screenFrames` are read on the
    // main thread for a snapshot; without them access counts as granted and there are no screens.
    struct Services {
        platform::WindowSystem* windowSystem = nullptr;
        platform::ApplicationWindows* applicationWindows = nullptr;
        platform::UserDefaults* defaults = nullptr;
        WindowUseTracker* tracker = nullptr;
        qint32 ownPID = 0; // 0: this process
        QString appName;   // the name of this application's own windows
        std::function<bool()> accessibilityGranted;
        std::function<QList<platform::Rect>()> screenFrames;
    };

    static constexpr int switcherMaximumCount = 48;
    static constexpr int accessibilityConcurrency = 24;
    static constexpr double accessibilityDeadline = 5.0;

    explicit WindowEnumerator(Services services);
    // Over the platform's services, the shared use tracker and this application's name.
    static WindowEnumerator& shared();

    // Main thread only.
    Snapshot snapshot() const;
    // The switcher's list; both lists are empty when the call was cancelled.
    WindowList enumerateSwitcherWindows(bool groupByApp, bool preservingGroupedWindows, const Snapshot& snapshot,
                                        const std::optional<DisplayScope>& displayScope,
                                        std::optional<qint32> scopedToFrontmostPID, const ResolveSource& resolveSource,
                                        const IsCancelled& isCancelled) const;
    QList<SwitcherItem> listWindowsForCommandBar(const Snapshot& snapshot) const;
    // The per-application lists take their own snapshot: main thread.
    QList<SwitcherItem> listWindowsForDockPreview(qint32 pid, int maximumCount) const;
    QList<SwitcherItem> listWindows(qint32 pid, int maximumCount, bool currentSpaceOnly, bool marksHiddenSpaces) const;
    bool dockPreviewMayActivate(const SwitcherItem& item) const;

    // The core every list goes through.
    WindowList listWindows(const Options& options) const;

    // What the applications present of their windows, from up to 24 of them at once; an
    // application that does not answer within five seconds, or before the call is cancelled, is
    // left out. Blocks until every application answered, the deadline passed or the call was
    // cancelled.
    QHash<qint32, AccessibilityWindowSnapshotList>
    accessibilityWindows(const std::shared_ptr<platform::ApplicationWindows::Query>& query, const QSet<qint32>& pids,
                         const QHash<qint32, QString>& bundleIdentifiers, const QSet<qint32>& undescribedSubrolePids,
                         bool accessibilityGranted, const QSet<platform::WindowID>& normalLevelWindowIDs,
                         const QSet<platform::WindowID>& excludedFromWindowCycle,
                         const QList<platform::Rect>& screenFrames, const IsCancelled& isCancelled) const;
    // One application's answer turned into its switchable windows; none when it gave no usable
    // answer.
    static std::optional<AccessibilityWindowSnapshotList>
    accessibilityWindows(const std::optional<platform::ApplicationWindowsAnswer>& answer,
                         const std::optional<QString>& bundleIdentifier, bool acceptsUndescribedSubroles,
                         const QSet<platform::WindowID>& normalLevelWindowIDs,
                         const QSet<platform::WindowID>& excludedFromWindowCycle,
                         const QList<platform::Rect>& screenFrames);

    // The rectangle has a screen's size, within 2 points each way.
    static bool frameLooksFullscreen(const std::optional<platform::Rect>& frame, const QList<platform::Rect>& screenFrames);
    // The first frame of at least 80 × 60; a minimized window without one gets 80 × 60 at the origin.
    static std::optional<platform::Rect> switchableFrame(const std::optional<platform::Rect>& frame,
                                                         const std::optional<platform::Rect>& fallback, bool isMinimized);

private:
    struct Collection;
    std::optional<Collection> collect(const Options& options) const;
    QList<SwitcherItem> orderByUse(const QList<SwitcherItem>& items, const QList<platform::WindowID>& frontToBack) const;
    Options settingsOptions(bool forSwitcher) const;
    qint32 ownPID() const;

    Services m_services;
};
