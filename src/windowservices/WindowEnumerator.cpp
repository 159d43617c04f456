#include "windowservices/WindowEnumerator.h"

#include "app/services/AppInfo.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/core/MainQueue.h"
#include "platform/settings/UserDefaults.h"
#include "platform/ui/Screens.h"
#include "windowservices/SwitcherSupport.h"
#include "windowservices/WindowEnumeratorCollection_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

using platform::WindowID;
using platform::WindowInfo;

QString rawValue(WindowSwitchMinimizedPlacement placement) {
    switch (placement) {
    case WindowSwitchMinimizedPlacement::normal:
        return QStringLiteral("normal");
    case WindowSwitchMinimizedPlacement::end:
        return QStringLiteral("end");
    case WindowSwitchMinimizedPlacement::hidden:
        return QStringLiteral("hidden");
    }
    return {};
}

std::optional<WindowSwitchMinimizedPlacement> windowSwitchMinimizedPlacementFromRaw(const QString& raw) {
    for (auto placement : {WindowSwitchMinimizedPlacement::normal, WindowSwitchMinimizedPlacement::end,
                           WindowSwitchMinimizedPlacement::hidden}) {
        if (rawValue(placement) == raw)
            return placement;
    }
    return std::nullopt;
}

WindowEnumerator::WindowEnumerator(Services services) : m_services(std::move(services)) {}

WindowEnumerator& WindowEnumerator::shared() {
    static WindowEnumerator* enumerator = [] {
        platform::Platform& platform = platform::Platform::shared();
        Services services;
        services.windowSystem = &platform.windowSystem();
        services.applicationWindows = &platform.applicationWindows();
        services.defaults = &platform.userDefaults();
        services.tracker = &WindowUseTracker::shared();
        services.appName = AppInfo::name();
        services.screenFrames = [] {
            QList<platform::Rect> frames;
            for (const platform::Screen& screen : platform::Platform::shared().screens().screens())
                frames.append(screen.frame);
            return frames;
        };
        return new WindowEnumerator(std::move(services));
    }();
    return *enumerator;
}

qint32 WindowEnumerator::ownPID() const {
    return m_services.ownPID ? m_services.ownPID : static_cast<qint32>(QCoreApplication::applicationPid());
}

WindowEnumerator::Snapshot WindowEnumerator::snapshot() const {
    // What the main thread sees is what a list starts from: taking it elsewhere is a mistake.
    if (!platform::MainQueue::isMainThread())
        qFatal("WindowEnumerator::snapshot() called off the main thread");
    Snapshot snapshot;
    const QList<WindowInfo> windows = m_services.windowSystem->windows();
    QHash<qint32, QList<const WindowInfo*>> byPID;
    for (const WindowInfo& window : windows) {
        if (window.pid)
            byPID[*window.pid].append(&window);
    }
    // Applications in the order their first windows came, as a task bar lists them.
    QHash<WindowID, qint32> ownerOf;
    for (const WindowInfo& window : windows) {
        if (window.pid)
            ownerOf.insert(window.id, *window.pid);
    }
    QList<qint32> order;
    QSet<qint32> listed;
    for (WindowID id : m_services.windowSystem->mappingOrder()) {
        const auto owner = ownerOf.constFind(id);
        if (owner != ownerOf.constEnd() && !listed.contains(*owner)) {
            listed.insert(*owner);
            order.append(*owner);
        }
    }
    for (auto it = byPID.constBegin(); it != byPID.constEnd(); ++it) {
        if (!listed.contains(it.key()))
            order.append(it.key());
    }
    const qint32 own = ownPID();
    for (qint32 pid : std::as_const(order)) {
        AppSnapshot app;
        app.pid = pid;
        const QList<const WindowInfo*>& mine = byPID[pid];
        for (const WindowInfo* window : mine) {
            if (!app.bundleIdentifier && !window->applicationId.isEmpty())
                app.bundleIdentifier = window->applicationId;
            if (!app.localizedName && !window->appName.isEmpty())
                app.localizedName = window->appName;
            // A process with an ordinary window on the task bar is an application of its own.
            if (window->type == platform::WindowType::Normal && !window->states.skipTaskbar)
                app.isRegular = true;
        }
        if (!app.bundleIdentifier && app.localizedName)
            app.bundleIdentifier = app.localizedName;
        // An application with every window minimized is as good as hidden.
        app.isHidden = std::all_of(mine.begin(), mine.end(), [](const WindowInfo* w) {
            return !w->isNormalLayer() || w->states.hidden;
        }) && std::any_of(mine.begin(), mine.end(), [](const WindowInfo* w) { return w->isNormalLayer(); });
        const QString executable = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        if (!executable.isEmpty())
            app.executablePath = executable;
        snapshot.runningApps.append(app);
        if (pid == own) {
            for (const WindowInfo* window : mine) {
                if (window->type == platform::WindowType::Normal && !window->states.skipTaskbar)
                    snapshot.ownWindowTitles.insert(window->id,
                                                    window->title.isEmpty() ? m_services.appName : window->title);
            }
        }
    }
    snapshot.accessibilityGranted = !m_services.accessibilityGranted || m_services.accessibilityGranted();
    if (m_services.screenFrames)
        snapshot.screenFrames = m_services.screenFrames();
    return snapshot;
}

WindowEnumerator::Options WindowEnumerator::settingsOptions(bool forSwitcher) const {
    platform::UserDefaults& defaults = *m_services.defaults;
    Options options;
    options.windowlessApps = SwitcherWindowlessAppsSupport::mode(
        defaults.stringValue(DefaultsKey::switcherWindowlessApps),
        defaults.boolValue(DefaultsKey::switcherTakeOverSystemShortcuts));
    if (forSwitcher)
        options.appRules = SwitcherAppRules::rules(defaults.dictionaryValue(DefaultsKey::switcherAppRules));
    options.minimizedPlacement =
        windowSwitchMinimizedPlacementFromRaw(defaults.stringValue(DefaultsKey::switcherMinimizedPlacement).value_or(QString()))
            .value_or(WindowSwitchMinimizedPlacement::normal);
    options.treatHiddenAppsLikeMinimized = defaults.boolValue(DefaultsKey::switcherTreatHiddenAppsLikeMinimized);
    const QVariant fullscreen = defaults.object(DefaultsKey::switcherShowFullscreenWindows);
    options.showFullscreenWindows = fullscreen.typeId() == QMetaType::Bool ? fullscreen.toBool() : true;
    options.currentSpaceOnly = defaults.boolValue(DefaultsKey::switcherCurrentSpaceOnly);
    options.marksHiddenSpaces = !options.currentSpaceOnly;
    options.maximumCount = switcherMaximumCount;
    return options;
}

WindowEnumerator::WindowList WindowEnumerator::enumerateSwitcherWindows(
    bool groupByApp, bool preservingGroupedWindows, const Snapshot& snapshot,
    const std::optional<DisplayScope>& displayScope, std::optional<qint32> scopedToFrontmostPID,
    const ResolveSource& resolveSource, const IsCancelled& isCancelled) const {
    Options options = settingsOptions(true);
    options.groupByApp = groupByApp;
    options.preservingGroupedWindows = preservingGroupedWindows;
    options.snapshot = snapshot;
    options.displayScope = displayScope;
    options.scopedToFrontmostPID = scopedToFrontmostPID;
    options.resolveSource = resolveSource;
    options.isCancelled = isCancelled;
    return listWindows(options);
}

QList<SwitcherItem> WindowEnumerator::listWindowsForCommandBar(const Snapshot& snapshot) const {
    Options options = settingsOptions(false);
    options.marksHiddenSpaces = false;
    options.snapshot = snapshot;
    return listWindows(options).items;
}

QList<SwitcherItem> WindowEnumerator::listWindowsForDockPreview(qint32 pid, int maximumCount) const {
    const bool currentSpaceOnly = m_services.defaults->boolValue(DefaultsKey::dockPreviewCurrentSpaceOnly);
    Options options;
    options.filterPID = pid;
    options.maximumCount = maximumCount;
    options.currentSpaceOnly = currentSpaceOnly;
    options.marksHiddenSpaces = !currentSpaceOnly;
    options.snapshot = snapshot();
    return listWindows(options).items;
}

QList<SwitcherItem> WindowEnumerator::listWindows(qint32 pid, int maximumCount, bool currentSpaceOnly,
                                                  bool marksHiddenSpaces) const {
    Options options;
    options.filterPID = pid;
    options.maximumCount = maximumCount;
    options.currentSpaceOnly = currentSpaceOnly;
    options.marksHiddenSpaces = marksHiddenSpaces && !currentSpaceOnly;
    options.snapshot = snapshot();
    return listWindows(options).items;
}

bool WindowEnumerator::dockPreviewMayActivate(const SwitcherItem& item) const {
    if (!m_services.defaults->boolValue(DefaultsKey::dockPreviewCurrentSpaceOnly) || !item.windowID)
        return true;
    return !SpaceWindowBridge(*m_services.windowSystem).isParkedOnHiddenSpace(*item.windowID);
}

QList<SwitcherItem> WindowEnumerator::orderByUse(const QList<SwitcherItem>& items,
                                                 const QList<WindowID>& frontToBack) const {
    QList<WindowUseOrder::Entry> entries;
    entries.reserve(items.size());
    for (const SwitcherItem& item : items)
        entries.append({item.windowID, item.pid});
    QList<SwitcherItem> ordered;
    ordered.reserve(items.size());
    for (qsizetype index : m_services.tracker->order(entries, frontToBack))
        ordered.append(items[index]);
    return ordered;
}

WindowEnumerator::WindowList WindowEnumerator::listWindows(const Options& options) const {
    const auto cancelled = [&] { return options.isCancelled && options.isCancelled(); };
    if (cancelled())
        return {};
    std::optional<Collection> collection = collect(options);
    if (!collection)
        return {};
    const QList<WindowID>& frontToBack = collection->frontToBack.windows;
    const bool placeAtEnd = options.minimizedPlacement == WindowSwitchMinimizedPlacement::end;
    const auto minimized = [&](const SwitcherItem& item) {
        return item.isMinimizedForPlacement(options.treatHiddenAppsLikeMinimized);
    };

    QList<SwitcherItem> filtered;
    for (const SwitcherItem& record : std::as_const(collection->records)) {
        if (!options.showFullscreenWindows && record.isFullscreen)
            continue;
        if (options.minimizedPlacement == WindowSwitchMinimizedPlacement::hidden && minimized(record))
            continue;
        filtered.append(record);
    }

    WindowList list;
    bool sourceSet = false;
    if (options.displayScope) {
        list.sourceItems = orderByUse(filtered, frontToBack);
        sourceSet = true;
        filtered = SwitcherSupport::itemsOnDisplay(filtered, options.displayScope->bounds,
                                                   options.displayScope->targetIndex);
    }
    const bool expands = options.groupByApp && options.preservingGroupedWindows;
    const auto arrange = [&](const QList<SwitcherItem>& records, bool group) {
        if (!placeAtEnd) {
            const QList<SwitcherItem> ordered = orderByUse(records, frontToBack);
            return group ? SwitcherSupport::groupWindowsByApp(ordered) : ordered;
        }
        QList<SwitcherItem> open;
        QList<SwitcherItem> down;
        for (const SwitcherItem& record : records)
            (minimized(record) ? down : open).append(record);
        QList<SwitcherItem> first = orderByUse(open, frontToBack);
        QList<SwitcherItem> last = orderByUse(down, frontToBack);
        if (group) {
            first = SwitcherSupport::groupWindowsByApp(first);
            last = SwitcherSupport::groupWindowsByApp(last);
        }
        return first + last;
    };
    const QList<SwitcherItem> shown = arrange(filtered, options.groupByApp);
    const QList<SwitcherItem> expanded = expands ? arrange(filtered, false) : QList<SwitcherItem>();
    if (!sourceSet)
        list.sourceItems = expanded.isEmpty() ? shown : SwitcherSupport::expandGroupedWindows(expanded, shown);

    if (cancelled())
        return {};
    std::optional<QString> currentID;
    if (!shown.isEmpty() && options.resolveSource) {
        if (const std::optional<SwitcherItem> source = options.resolveSource(list.sourceItems))
            currentID = source->id;
        if (cancelled())
            return {};
    }
    QList<SwitcherItem> items = SwitcherSupport::orderedForSession(shown, currentID);

    if (items.size() > options.maximumCount) {
        const QList<SwitcherItem> uncut = items;
        QList<SwitcherItem> kept;
        for (qsizetype index :
             SwitcherSupport::visibleSelectionIndices(uncut, options.maximumCount, options.scopedToFrontmostPID))
            kept.append(uncut[index]);
        const auto isAppEntry = [](const SwitcherItem& item) { return !item.windowID.has_value(); };
        if (options.windowlessApps == SwitcherWindowlessApps::finder &&
            std::none_of(kept.begin(), kept.end(), isAppEntry)) {
            const auto entry = std::find_if(uncut.begin(), uncut.end(), isAppEntry);
            if (entry != uncut.end())
                kept.append(*entry);
        }
        items = kept;
    }
    if (expands)
        items = SwitcherSupport::expandGroupedWindows(expanded, items);
    if (options.marksHiddenSpaces) {
        for (SwitcherItem& item : items) {
            if (item.windowID)
                item = item.withHiddenSpaceState(collection->spaceMemo->isOnHiddenSpace(*item.windowID));
        }
    }
    list.items = items;
    return list;
}
