#include "windowservices/WindowEnumeratorCollection_p.h"

#include "core/settings/Defaults.h"
#include "windowservices/SpaceHopSupport.h"
#include "windowservices/SwitcherSupport.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QMutex>
#include <QtCore/QRunnable>
#include <QtCore/QThreadPool>
#include <QtCore/QWaitCondition>
#include <algorithm>
#include <atomic>

using platform::Rect;
using platform::WindowID;
using platform::WindowInfo;

// ---------------------------------------------------------------------------------------------
// Space memo

const std::optional<SpaceWindowBridge::Topology>& WindowEnumerator::Collection::SpaceMemo::topology() {
    if (!m_topologyRead) {
        m_topologyRead = true;
        m_topology = SpaceWindowBridge(const_cast<platform::WindowSystem&>(m_system)).topology();
    }
    return m_topology;
}

bool WindowEnumerator::Collection::SpaceMemo::canResolveSpaces() { return topology().has_value(); }

QList<quint64> WindowEnumerator::Collection::SpaceMemo::spaces(WindowID window) {
    const auto known = m_spaces.constFind(window);
    if (known != m_spaces.constEnd())
        return *known;
    QList<quint64> result;
    const auto info = m_windows.constFind(window);
    if (info != m_windows.constEnd() && topology())
        result = SpaceWindowBridge::spaces(*info, static_cast<int>(topology()->displays.first().spaces.size()));
    m_spaces.insert(window, result);
    return result;
}

bool WindowEnumerator::Collection::SpaceMemo::isOnHiddenSpace(WindowID window) {
    const auto known = m_hidden.constFind(window);
    if (known != m_hidden.constEnd())
        return *known;
    if (!topology() || topology()->visibleSpaces().isEmpty())
        return false;
    const bool hidden = SpaceHopSupport::isParkedOnHiddenSpace(spaces(window), topology()->visibleSpaces());
    m_hidden.insert(window, hidden);
    return hidden;
}

bool WindowEnumerator::Collection::SpaceMemo::isOnFullscreenSpace(WindowID window) {
    const auto known = m_fullscreen.constFind(window);
    if (known != m_fullscreen.constEnd())
        return *known;
    if (!topology() || topology()->fullscreenSpaces().isEmpty())
        return false;
    const bool onFullscreen = SpaceHopSupport::isOnFullscreenSpace(spaces(window), topology()->fullscreenSpaces());
    m_fullscreen.insert(window, onFullscreen);
    return onFullscreen;
}

// ---------------------------------------------------------------------------------------------
// What the applications present

namespace {

bool isSwitchableWindow(const platform::ApplicationWindow& window, const std::optional<QString>& bundleIdentifier,
                        bool acceptsUndescribedSubroles, const QSet<WindowID>& normalLevelWindowIDs,
                        const QSet<WindowID>& excludedFromWindowCycle, const QList<Rect>& screenFrames) {
    if (window.isFullscreen || window.subrole == QLatin1String("AXFullScreenWindow"))
        return true;
    if (window.isMinimized && window.role == QLatin1String("AXWindow"))
        return true;
    if (window.subrole) {
        if (*window.subrole == QLatin1String("AXStandardWindow"))
            return true;
        if (SwitcherSupport::isSupportedMediaFloatingWindow(bundleIdentifier, window.subrole))
            return true;
        const bool mayFill = *window.subrole == QLatin1String("AXUnknown") ||
                             *window.subrole == QLatin1String("AXFloatingWindow");
        const bool fillsScreen = mayFill && WindowEnumerator::frameLooksFullscreen(window.frame, screenFrames);
        const std::optional<WindowID> id = window.role == QLatin1String("AXWindow") ? window.id : std::nullopt;
        const bool normalLevel =
            *window.subrole == QLatin1String("AXUnknown") && id && normalLevelWindowIDs.contains(*id);
        const bool excluded = id && excludedFromWindowCycle.contains(*id);
        return SwitcherSupport::isSwitchableNonstandardWindow(window.role, window.subrole, fillsScreen, normalLevel,
                                                              acceptsUndescribedSubroles, excluded);
    }
    return window.role == QLatin1String("AXWindow");
}

// The workers of every query, shared for the life of the process.
QThreadPool& queryPool() {
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(WindowEnumerator::accessibilityConcurrency);
        return made;
    }();
    return *pool;
}

// One query over many applications; outlives the call when a worker is still on its last step.
struct QueryState {
    QMutex lock;
    QWaitCondition answered;
    QHash<qint32, WindowEnumerator::AccessibilityWindowSnapshotList> results;
    int outstanding = 0;
    std::atomic<bool> abandoned{false};
    // The caller's test, asked only while the caller still waits.
    QMutex callerLock;
    WindowEnumerator::IsCancelled callerCancelled;
    bool callerGone = false;

    bool isCancelled() {
        if (abandoned)
            return true;
        QMutexLocker guard(&callerLock);
        return !callerGone && callerCancelled && callerCancelled();
    }
};

} // namespace

std::optional<WindowEnumerator::AccessibilityWindowSnapshotList> WindowEnumerator::accessibilityWindows(
    const std::optional<platform::ApplicationWindowsAnswer>& answer, const std::optional<QString>& bundleIdentifier,
    bool acceptsUndescribedSubroles, const QSet<WindowID>& normalLevelWindowIDs,
    const QSet<WindowID>& excludedFromWindowCycle, const QList<Rect>& screenFrames) {
    // An application that does not respond gives no answer at all.
    if (!answer)
        return std::nullopt;
    QList<platform::ApplicationWindow> candidates;
    const auto accept = [&](const platform::ApplicationWindow& window) {
        if (candidates.contains(window))
            return;
        if (isSwitchableWindow(window, bundleIdentifier, acceptsUndescribedSubroles, normalLevelWindowIDs,
                               excludedFromWindowCycle, screenFrames))
            candidates.append(window);
    };
    if (answer->windowsReadable) {
        for (const platform::ApplicationWindow& window : answer->windows)
            accept(window);
    }
    for (const std::optional<platform::ApplicationWindow>& window : {answer->mainWindow, answer->focusedWindow}) {
        if (window)
            accept(*window);
    }
    if (candidates.isEmpty()) {
        // A program under a compatibility layer that lists nothing has not really answered.
        if (acceptsUndescribedSubroles)
            return std::nullopt;
        return AccessibilityWindowSnapshotList{};
    }
    AccessibilityWindowSnapshotList list;
    for (const platform::ApplicationWindow& window : std::as_const(candidates)) {
        if (!window.id)
            continue;
        const AccessibilityWindowSnapshot snapshot{window.title, window.frame, window.isMinimized,
                                                   window.isFullscreen || frameLooksFullscreen(window.frame, screenFrames)};
        list.byID.insert(*window.id, snapshot);
        list.ordered.append({*window.id, snapshot});
    }
    if (list.ordered.isEmpty())
        return std::nullopt;
    return list;
}

QHash<qint32, WindowEnumerator::AccessibilityWindowSnapshotList> WindowEnumerator::accessibilityWindows(
    const std::shared_ptr<platform::ApplicationWindows::Query>& query, const QSet<qint32>& pids, const QHash<qint32, QString>& bundleIdentifiers,
    const QSet<qint32>& undescribedSubrolePids, bool accessibilityGranted, const QSet<WindowID>& normalLevelWindowIDs,
    const QSet<WindowID>& excludedFromWindowCycle, const QList<Rect>& screenFrames,
    const IsCancelled& isCancelled) const {
    if (!accessibilityGranted || (isCancelled && isCancelled()) || pids.isEmpty())
        return {};
    QList<qint32> sorted = pids.values();
    std::sort(sorted.begin(), sorted.end());

    auto state = std::make_shared<QueryState>();
    state->outstanding = static_cast<int>(sorted.size());
    state->callerCancelled = isCancelled;
    for (qint32 pid : std::as_const(sorted)) {
        const std::optional<QString> bundle =
            bundleIdentifiers.contains(pid) ? std::optional(bundleIdentifiers.value(pid)) : std::nullopt;
        const bool undescribed = undescribedSubrolePids.contains(pid);
        // Each worker holds the query and the state: one still on its last step when the call
        // gives up ends at its next check, after the call has returned.
        queryPool().start(QRunnable::create([=] {
            std::optional<AccessibilityWindowSnapshotList> list;
            if (!state->abandoned) {
                const std::optional<platform::ApplicationWindowsAnswer> answer =
                    query->read(pid, [state] { return state->isCancelled(); });
                if (!state->isCancelled())
                    list = accessibilityWindows(answer, bundle, undescribed, normalLevelWindowIDs,
                                                excludedFromWindowCycle, screenFrames);
            }
            QMutexLocker guard(&state->lock);
            if (list)
                state->results.insert(pid, std::move(*list));
            if (--state->outstanding == 0)
                state->answered.wakeAll();
        }));
    }

    const QDeadlineTimer deadline(static_cast<qint64>(accessibilityDeadline * 1000), Qt::PreciseTimer);
    QHash<qint32, AccessibilityWindowSnapshotList> results;
    bool complete = false;
    {
        QMutexLocker guard(&state->lock);
        while (state->outstanding > 0) {
            if (isCancelled && isCancelled())
                break;
            const qint64 left = deadline.remainingTime();
            if (left <= 0)
                break;
            state->answered.wait(&state->lock, QDeadlineTimer(std::min<qint64>(left, 10)));
        }
        complete = state->outstanding == 0;
        results = state->results;
    }
    // Workers not yet started do nothing; running ones see it at their next check.
    if (!complete)
        state->abandoned = true;
    QMutexLocker guard(&state->callerLock);
    state->callerGone = true;
    return results;
}

// ---------------------------------------------------------------------------------------------
// Collection

bool WindowEnumerator::frameLooksFullscreen(const std::optional<Rect>& frame, const QList<Rect>& screenFrames) {
    if (!frame)
        return false;
    return std::any_of(screenFrames.begin(), screenFrames.end(), [&](const Rect& screen) {
        return std::abs(screen.width() - frame->width()) <= 2 && std::abs(screen.height() - frame->height()) <= 2;
    });
}

std::optional<Rect> WindowEnumerator::switchableFrame(const std::optional<Rect>& frame,
                                                      const std::optional<Rect>& fallback, bool isMinimized) {
    for (const std::optional<Rect>& candidate : {frame, fallback}) {
        if (candidate && candidate->width() >= 80 && candidate->height() >= 60)
            return candidate;
    }
    if (isMinimized)
        return Rect(0, 0, 80, 60);
    return std::nullopt;
}

std::optional<WindowEnumerator::Collection> WindowEnumerator::collect(const Options& options) const {
    const Snapshot& snapshot = options.snapshot;
    WindowUseTracker& tracker = *m_services.tracker;
    const QUuid revision = tracker.historyRevision();
    const QList<WindowInfo> entries = m_services.windowSystem->windows();
    const qint32 own = ownPID();

    Collection collection;
    QSet<WindowID> normalLevelWindowIDs;
    QSet<WindowID> excludedFromWindowCycle;
    QSet<WindowID> existing;
    for (const WindowInfo& entry : entries) {
        existing.insert(entry.id);
        collection.windowsByID.insert(entry.id, entry);
        if (entry.isNormalLayer())
            normalLevelWindowIDs.insert(entry.id);
        if (entry.states.skipTaskbar)
            excludedFromWindowCycle.insert(entry.id);
    }
    collection.spaceMemo = std::make_unique<Collection::SpaceMemo>(collection.windowsByID, *m_services.windowSystem);
    Collection::SpaceMemo& memo = *collection.spaceMemo;

    QSet<qint32> hiddenAppPIDs;
    QList<std::pair<qint32, QString>> bundlePairs;
    QSet<qint32> runningPIDs;
    for (const AppSnapshot& app : snapshot.runningApps) {
        runningPIDs.insert(app.pid);
        if (app.isHidden)
            hiddenAppPIDs.insert(app.pid);
        if (app.bundleIdentifier)
            bundlePairs.append({app.pid, *app.bundleIdentifier});
    }
    const QHash<qint32, QString> bundleIdentifiers = SwitcherSupport::firstValuesByPID(bundlePairs);
    const auto bundleOf = [&](qint32 pid) {
        return bundleIdentifiers.contains(pid) ? std::optional(bundleIdentifiers.value(pid)) : std::nullopt;
    };

    collection.frontToBack = WindowUseTracker::frontToBack(entries);
    tracker.reconcile(existing, collection.frontToBack, runningPIDs, revision);

    QHash<qint32, QString> regularApps;
    QList<std::pair<qint32, QString>> regularBundlePaths;
    for (const AppSnapshot& app : snapshot.runningApps) {
        if (!app.isRegular || regularApps.contains(app.pid))
            continue;
        regularApps.insert(app.pid, app.localizedName.value_or(QString()));
        if (app.bundlePath)
            regularBundlePaths.append({app.pid, *app.bundlePath});
    }
    regularApps.insert(own, m_services.appName);
    QSet<qint32> undescribedSubrolePids;
    for (const AppSnapshot& app : snapshot.runningApps) {
        if (!SwitcherSupport::isCompatibilityLayerApp(app.bundleIdentifier, app.executablePath, app.localizedName))
            continue;
        undescribedSubrolePids.insert(app.pid);
        if (!regularApps.contains(app.pid))
            regularApps.insert(app.pid, app.localizedName.value_or(QString()));
    }
    QHash<qint32, qint32> embeddedHostPIDs;
    for (const AppSnapshot& app : snapshot.runningApps) {
        if (app.isRegular || !app.bundlePath || embeddedHostPIDs.contains(app.pid))
            continue;
        if (const std::optional<qint32> host = SwitcherSupport::embeddedHostPID(*app.bundlePath, regularBundlePaths))
            embeddedHostPIDs.insert(app.pid, *host);
    }
    const QSet<qint32> askPIDs =
        SwitcherSupport::accessibilityPIDs(regularApps.keys(), embeddedHostPIDs, own, options.filterPID);
    const std::shared_ptr<platform::ApplicationWindows::Query> query =
        m_services.applicationWindows->beginQuery(entries);
    const QHash<qint32, AccessibilityWindowSnapshotList> answers =
        accessibilityWindows(query, askPIDs, bundleIdentifiers, undescribedSubrolePids, snapshot.accessibilityGranted,
                             normalLevelWindowIDs, excludedFromWindowCycle, snapshot.screenFrames, options.isCancelled);
    if (options.isCancelled && options.isCancelled())
        return std::nullopt;

    QSet<WindowID> seen;
    QSet<qint32> withheldPIDs;
    const auto applicationOf = [&](qint32 owner) -> std::optional<qint32> {
        if (regularApps.contains(owner))
            return owner;
        if (embeddedHostPIDs.contains(owner))
            return embeddedHostPIDs.value(owner);
        return std::nullopt;
    };

    // The window server's list.
    for (const WindowInfo& entry : entries) {
        if (!entry.isNormalLayer() || entry.id == 0 || seen.contains(entry.id) || !entry.pid)
            continue;
        const qint32 owner = *entry.pid;
        const std::optional<qint32> app = applicationOf(owner);
        if (!app || (options.filterPID && *app != *options.filterPID))
            continue;
        if (SwitcherSupport::hidesApp(bundleOf(*app), options.appRules))
            continue;
        if (options.currentSpaceOnly && memo.isOnHiddenSpace(entry.id)) {
            withheldPIDs.insert(*app);
            continue;
        }
        const bool isAppHidden = hiddenAppPIDs.contains(*app);
        const bool isOnScreen = entry.isViewable;
        const bool confirmedHidden =
            isAppHidden && SwitcherSupport::isConfirmedHiddenAppWindow(true, memo.spaces(entry.id));

        std::optional<AccessibilityWindowSnapshot> matched;
        const auto answer = answers.constFind(owner);
        bool onHiddenSpace = false;
        if (answer != answers.constEnd() && answer->byID.contains(entry.id)) {
            matched = answer->byID.value(entry.id);
            onHiddenSpace = memo.isOnHiddenSpace(entry.id);
        } else if (answer != answers.constEnd()) {
            onHiddenSpace = memo.isOnHiddenSpace(entry.id);
            const bool excluded = entry.states.skipTaskbar;
            const std::optional<bool> orderedIn =
                onHiddenSpace && !confirmedHidden ? std::optional(!entry.states.hidden) : std::nullopt;
            const bool unverifiedAllowed = answer->ordered.isEmpty() || memo.isOnFullscreenSpace(entry.id);
            if (!SwitcherSupport::keepsUnmatchedWindow(onHiddenSpace, confirmedHidden, excluded, orderedIn,
                                                       unverifiedAllowed))
                continue;
        } else {
            onHiddenSpace = memo.isOnHiddenSpace(entry.id);
            if (SwitcherSupport::unwitnessedSurfaceIsLeftover(isOnScreen, memo.canResolveSpaces(),
                                                              memo.spaces(entry.id).size()))
                continue;
        }
        const Rect serverFrame = entry.frame;
        const bool isMinimized = matched && matched->isMinimized;
        bool isFullscreen = false;
        if (matched)
            isFullscreen = matched->isFullscreen;
        else
            isFullscreen = memo.isOnFullscreenSpace(entry.id) || frameLooksFullscreen(serverFrame, snapshot.screenFrames);
        const std::optional<Rect> frame =
            switchableFrame(serverFrame, matched ? matched->frame : std::nullopt, isMinimized);
        if (!frame)
            continue;
        // Windows carry no opacity of their own here, so none is left out as fully transparent.
        QString title;
        QString appName;
        if (owner == own) {
            if (!snapshot.ownWindowTitles.contains(entry.id))
                continue;
            title = snapshot.ownWindowTitles.value(entry.id);
            appName = m_services.appName;
        } else {
            if (!regularApps.contains(*app))
                continue;
            appName = regularApps.value(*app);
            title = !entry.title.isEmpty() ? entry.title : matched ? matched->title : QString();
        }
        if (!isOnScreen && !matched && title.isEmpty() && !onHiddenSpace && !confirmedHidden)
            continue;
        seen.insert(entry.id);
        collection.records.append(SwitcherItem::window(entry.id, title, appName, *app, owner, isOnScreen, isAppHidden,
                                                       isMinimized, isFullscreen, *frame));
    }

    // Windows the applications present that the window server's pass did not take.
    QList<qint32> owners;
    for (auto it = answers.constBegin(); it != answers.constEnd(); ++it) {
        const std::optional<qint32> app = applicationOf(it.key());
        if (it.key() == own || !app || !regularApps.contains(*app))
            continue;
        if (options.filterPID && *app != *options.filterPID)
            continue;
        owners.append(it.key());
    }
    std::sort(owners.begin(), owners.end(), [&](qint32 a, qint32 b) {
        const qint64 ra = tracker.rank(*applicationOf(a));
        const qint64 rb = tracker.rank(*applicationOf(b));
        return ra != rb ? ra < rb : a < b;
    });
    for (qint32 owner : std::as_const(owners)) {
        const qint32 app = embeddedHostPIDs.value(owner, owner);
        const QString appName = regularApps.value(app);
        for (const auto& [id, window] : answers.value(owner).ordered) {
            if (seen.contains(id) || SwitcherSupport::hidesApp(bundleOf(app), options.appRules))
                continue;
            if (options.currentSpaceOnly && memo.isOnHiddenSpace(id)) {
                withheldPIDs.insert(app);
                continue;
            }
            const std::optional<Rect> frame = switchableFrame(window.frame, std::nullopt, window.isMinimized);
            if (!frame)
                continue;
            seen.insert(id);
            collection.records.append(SwitcherItem::window(id, window.title, appName, app, owner, false,
                                                           hiddenAppPIDs.contains(app), window.isMinimized,
                                                           window.isFullscreen, *frame));
        }
    }

    // Applications listed without a window.
    QList<SwitcherAppCandidate> candidates;
    for (const AppSnapshot& app : snapshot.runningApps) {
        if (!app.isRegular || app.pid == own || regularApps.value(app.pid).isEmpty())
            continue;
        const auto answer = answers.constFind(app.pid);
        if (answer == answers.constEnd() || !answer->ordered.isEmpty())
            continue;
        candidates.append({app.pid, app.bundleIdentifier});
    }
    QSet<qint32> pidsWithWindows;
    for (const SwitcherItem& record : std::as_const(collection.records))
        pidsWithWindows.insert(record.pid);
    const QList<qint32> windowless =
        SwitcherSupport::windowlessAppPIDs(options.windowlessApps, candidates, pidsWithWindows, withheldPIDs,
                                           Defaults::finderBundleIdentifier.toString(), options.appRules);
    for (qint32 pid : windowless) {
        if (!regularApps.contains(pid))
            continue;
        bool hidden = false;
        for (const AppSnapshot& app : snapshot.runningApps) {
            if (app.pid == pid) {
                hidden = app.isHidden;
                break;
            }
        }
        collection.records.append(SwitcherItem::appOnly(regularApps.value(pid), pid, hidden));
    }
    return collection;
}
