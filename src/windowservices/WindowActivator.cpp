#include "windowservices/WindowActivator.h"

#include "app/services/ActivationHandoff.h"
#include "platform/Platform.h"
#include "platform/ui/LinuxScreens.h"
#include "platform/ui/Screens.h"
#include "windowservices/SpaceHop.h"
#include "windowservices/SwitcherAppActivationRetryState.h"
#include "windowservices/SwitcherPendingWindowClose.h"
#include "windowservices/SwitcherWindowMinimizeRestore.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QSocketNotifier>
#include <QtGui/QCursor>
#include <sys/syscall.h>
#include <unistd.h>

using platform::WindowID;
using platform::WindowInfo;

namespace {

// Tells once when a process ends: its pidfd becomes readable.
bool watchExitThroughPidfd(qint32 pid, std::function<void()> exited) {
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0)
        return false;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, fd, exited] {
        notifier->setEnabled(false);
        notifier->deleteLater();
        ::close(fd);
        exited();
    });
    return true;
}

} // namespace

// One focus pass of an activation and what it needs when it runs.
struct WindowActivator::FocusPass {
    quint64 generation = 0;
    WindowID windowID = 0;
    qint32 targetPID = 0;
    qint32 owner = 0;
    std::optional<qint32> retrySourcePID;
    std::shared_ptr<SwitcherWindowFocusRetryState> state;
    bool stopsWhenTargetFocused = false;
    SwitcherActivationPlan plan;
    std::optional<qint32> sourcePID;
    std::optional<WindowID> sourceWindowID;
    std::optional<qint32> sourceWindowOwnerPID;
};

WindowActivator::WindowActivator(Services services, QObject* parent)
    : WindowActivationContext(parent), m_services(std::move(services)),
      m_ownPID(m_services.ownPID ? m_services.ownPID : static_cast<qint32>(QCoreApplication::applicationPid())) {
    if (!m_services.watchProcessExit)
        m_services.watchProcessExit = watchExitThroughPidfd;
    // The pointer through Qt, in global y-up coordinates like the screens' frames.
    SpaceHop::Pointer pointer;
    pointer.location = []() -> std::optional<platform::Point> {
        return platform::LinuxScreens::toGlobal(QPointF(QCursor::pos()));
    };
    pointer.warp = [](platform::Point to) { QCursor::setPos(platform::LinuxScreens::toQt(to).toPoint()); };
    pointer.displayFrame = [](quint32 displayID) -> std::optional<platform::Rect> {
        for (const platform::Screen& screen : platform::Platform::shared().screens().screens()) {
            if (screen.displayID == displayID)
                return screen.frame;
        }
        return std::nullopt;
    };
    m_spaceHop = std::make_unique<SpaceHop>(*this, std::move(pointer));
    m_watch = m_services.windowSystem->makeWatch();
    connect(m_watch.get(), &platform::WindowWatch::activeWindowChanged, this, &WindowActivator::activeWindowChanged);
    m_frontPid = frontmostPID();
}

WindowActivator::~WindowActivator() {
    m_spaceHop.reset();
    m_pendingMinimizeRestore.reset();
    m_pendingWindowClose.reset();
}

WindowActivator& WindowActivator::shared() {
    static WindowActivator* activator = [] {
        platform::Platform& platform = platform::Platform::shared();
        Services services;
        services.windowSystem = &platform.windowSystem();
        services.clock = &platform.clock();
        auto* made = new WindowActivator(std::move(services));
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    return *activator;
}

void WindowActivator::activeWindowChanged() {
    const std::optional<qint32> front = frontmostPID();
    if (!front || front == m_frontPid)
        return;
    m_frontPid = front;
    Q_EMIT applicationActivated(*front);
}

// ---------------------------------------------------------------------------------------------
// Building blocks

bool WindowActivator::accessibilityGranted() const {
    return !m_services.accessibilityGranted || m_services.accessibilityGranted();
}

bool WindowActivator::isRunning(qint32 pid) const {
    if (m_services.isRunning)
        return m_services.isRunning(pid);
    return m_services.windowSystem->windowOwnerPids().contains(pid) ||
           QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

std::optional<qint32> WindowActivator::frontmostPID() const {
    const std::optional<WindowID> active = m_services.windowSystem->activeWindow();
    return active ? m_services.windowSystem->windowPid(*active) : std::nullopt;
}

quint64 WindowActivator::activationGeneration() const {
    QMutexLocker lock(&m_activationLock);
    return m_activationGeneration;
}

std::optional<quint64> WindowActivator::activationGeneration(qint32 pid) const {
    QMutexLocker lock(&m_activationLock);
    const auto it = m_activationGenerationsByPID.constFind(pid);
    return it == m_activationGenerationsByPID.constEnd() ? std::nullopt : std::optional(*it);
}

void WindowActivator::noteActivation(qint32 pid) {
    bool watched = false;
    {
        QMutexLocker lock(&m_activationLock);
        watched = m_activationGenerationsByPID.contains(pid);
        m_activationGenerationsByPID.insert(pid, m_activationGeneration);
    }
    if (watched)
        return;
    // The entry goes with its process, so a later process with the same number starts afresh.
    QPointer<WindowActivator> self(this);
    const bool watching = m_services.watchProcessExit(pid, [self, pid] {
        if (!self)
            return;
        QMutexLocker lock(&self->m_activationLock);
        self->m_activationGenerationsByPID.remove(pid);
    });
    if (!watching) {
        QMutexLocker lock(&m_activationLock);
        m_activationGenerationsByPID.remove(pid);
    }
}

bool WindowActivator::isApplicationHidden(qint32 pid) const {
    bool any = false;
    for (const WindowInfo& window : m_services.windowSystem->windows()) {
        if (window.pid != pid || !window.isNormalLayer())
            continue;
        if (!window.states.hidden)
            return false;
        any = true;
    }
    return any;
}

void WindowActivator::hideApplication(qint32 pid) {
    for (const WindowInfo& window : m_services.windowSystem->windows()) {
        if (window.pid == pid && window.isNormalLayer() && !window.states.hidden)
            m_services.windowSystem->requestMinimize(window.id);
    }
}

void WindowActivator::unhideApplication(qint32 pid) {
    for (const WindowInfo& window : m_services.windowSystem->windows()) {
        if (window.pid == pid && window.isNormalLayer() && window.states.hidden)
            m_services.windowSystem->requestRestore(window.id);
    }
}

QSet<WindowID> WindowActivator::focusSnapshot(qint32 ownerPID) const {
    return SwitcherSupport::focusRetryWindowIDs(m_services.windowSystem->windows(), ownerPID);
}

std::optional<WindowID> WindowActivator::focusedWindowID(qint32 pid) const {
    if (!accessibilityGranted())
        return std::nullopt;
    const std::optional<WindowID> active = m_services.windowSystem->activeWindow();
    if (!active || m_services.windowSystem->windowPid(*active) != pid)
        return std::nullopt;
    return active;
}

std::optional<bool> WindowActivator::windowMinimizedState(WindowID windowID, qint32 pid) const {
    if (!accessibilityGranted())
        return std::nullopt;
    const std::optional<WindowInfo> info = m_services.windowSystem->window(windowID);
    if (!info || info->pid != pid)
        return std::nullopt;
    return info->states.hidden;
}

bool WindowActivator::windowIsMinimized(WindowID windowID, qint32 pid) const {
    return windowMinimizedState(windowID, pid).value_or(false);
}

void WindowActivator::prepareWindowForActivation(WindowID windowID, qint32 pid) {
    if (!accessibilityGranted())
        return;
    const std::optional<WindowInfo> info = m_services.windowSystem->window(windowID);
    if (!info || info->pid != pid)
        return;
    platform::WindowSystem& ws = *m_services.windowSystem;
    if (info->states.hidden)
        ws.requestRestore(windowID);
    ws.requestFocus(windowID);
    ws.requestRaise(windowID);
}

bool WindowActivator::focusWindow(WindowID windowID, qint32 pid) {
    if (!accessibilityGranted())
        return false;
    const std::optional<WindowInfo> info = m_services.windowSystem->window(windowID);
    if (!info || info->pid != pid)
        return false;
    platform::WindowSystem& ws = *m_services.windowSystem;
    if (info->states.hidden)
        ws.requestRestore(windowID);
    const bool raised = ws.requestRaise(windowID);
    ws.requestFocus(windowID);
    return raised;
}

// The application's own activation: its frontmost window comes forward (with all its windows
// raised first when asked), which shows that window's desktop where the window manager does so.
bool WindowActivator::activateApplication(qint32 pid, bool allWindows) {
    platform::WindowSystem& ws = *m_services.windowSystem;
    QList<WindowInfo> mine;
    for (const WindowInfo& window : ws.windows()) {
        if (window.pid == pid && window.isNormalLayer())
            mine.append(window);
    }
    if (mine.isEmpty())
        return false;
    if (allWindows) {
        for (auto it = mine.crbegin(); it != mine.crend(); ++it) {
            if (it->isViewable)
                ws.requestRaise(it->id);
        }
    }
    const auto viewable = std::find_if(mine.begin(), mine.end(), [](const WindowInfo& w) { return w.isViewable; });
    return ws.requestActivation(viewable != mine.end() ? viewable->id : mine.first().id);
}

void WindowActivator::routeActivation(qint32 appPID, qint32 ownerPID, std::optional<WindowID> windowID,
                                      const SwitcherActivationPlan& plan) {
    const SwitcherAppActivationRoute route = SwitcherSupport::appActivationRoute(plan, windowID);
    platform::Clock& clock = *m_services.clock;
    if (route.exactWindow) {
        const WindowID n = *route.exactWindow;
        if (ownerPID != appPID)
            ActivationHandoff::yield(clock, [&] { activateApplication(appPID, false); });
        // The window itself comes forward with the focus, through the window manager.
        bool fronted = false;
        ActivationHandoff::yield(clock, [&] { fronted = m_services.windowSystem->requestActivation(n); });
        if (fronted && focusWindow(n, ownerPID))
            return;
    }
    ActivationHandoff::yield(clock, [&] { activateApplication(appPID, plan.activateAllWindows); });
    if (windowID)
        focusWindow(*windowID, ownerPID);
}

void WindowActivator::stageSourceBehindTarget(qint32 targetPID, qint32 targetOwner, WindowID targetWindow,
                                              std::optional<qint32> sourcePID, std::optional<WindowID> sourceWindowID,
                                              std::optional<qint32> sourceWindowOwnerPID) {
    if (!SwitcherSupport::shouldStageSourceBehindTarget(targetPID, sourcePID, sourceWindowID, m_ownPID) ||
        !accessibilityGranted())
        return;
    platform::WindowSystem& ws = *m_services.windowSystem;
    const qint32 sourceOwner = sourceWindowOwnerPID.value_or(*sourcePID);
    const std::optional<WindowInfo> source = ws.window(*sourceWindowID);
    const std::optional<WindowInfo> target = ws.window(targetWindow);
    if (!source || !target || source->pid != sourceOwner || target->pid != targetOwner || source->states.hidden)
        return;
    ws.requestRaise(*sourceWindowID);
    ws.requestRaise(targetWindow);
    ws.requestFocus(targetWindow);
}

// ---------------------------------------------------------------------------------------------
// Activation

void WindowActivator::activate(qint32 pid, std::optional<WindowID> windowID, const QString& appName, bool retry,
                               std::optional<qint32> handoffSourcePID) {
    const SwitcherItem item = windowID ? SwitcherItem::window(*windowID, appName, appName, pid, std::nullopt, true,
                                                              false, false, false, platform::Rect())
                                       : SwitcherItem::appOnly(appName, pid, false);
    activate(item, retry, false, std::nullopt, handoffSourcePID);
}

void WindowActivator::activate(const SwitcherItem& item, bool retry, bool sourceWasFullscreen,
                               std::optional<qint32> sourcePID, std::optional<qint32> handoffSourcePID,
                               std::optional<WindowID> sourceWindowID, std::optional<qint32> sourceWindowOwnerPID) {
    quint64 g = 0;
    {
        QMutexLocker lock(&m_activationLock);
        g = ++m_activationGeneration;
    }
    noteActivation(item.pid);
    dropPendingMinimizeRestore();
    m_spaceHop->cancelPending();

    platform::WindowSystem& ws = *m_services.windowSystem;
    if (item.pid == m_ownPID) {
        // One of this application's own windows.
        if (!item.windowID)
            return;
        const std::optional<WindowInfo> own = ws.window(*item.windowID);
        if (!own)
            return;
        if (own->states.hidden)
            ws.requestRestore(*item.windowID);
        ws.requestActivation(*item.windowID);
        return;
    }
    if (!isRunning(item.pid))
        return;
    const std::optional<qint32> retrySourcePID =
        SwitcherSupport::focusRetrySourcePID(sourcePID, handoffSourcePID, item.pid, m_ownPID);
    const qint32 owner = item.windowOwnerPID;
    // A hidden application is one whose windows are all minimized; only the chosen window comes
    // back, the others stay as the user left them.
    const SwitcherActivationPlan plan = SwitcherSupport::activationPlan(item.windowID.has_value());
    const QList<double> fullscreenDelays(std::begin(fullscreenFocusRetryDelays), std::end(fullscreenFocusRetryDelays));

    if (!item.windowID) {
        std::shared_ptr<SwitcherAppActivationRetryState> retryState;
        if (retry && sourceWasFullscreen)
            retryState = std::make_shared<SwitcherAppActivationRetryState>(*this, item.pid);
        routeActivation(item.pid, owner, std::nullopt, plan);
        if (retryState)
            scheduleAppActivationRetries(fullscreenDelays, retryState, g, item.pid, retrySourcePID, plan);
        return;
    }

    const WindowID windowID = *item.windowID;
    bool targetStartedMinimized = item.isMinimized || windowIsMinimized(windowID, owner);
    if (!targetStartedMinimized && m_spaceHop->beginIfNeeded(windowID, item.pid, owner, sourcePID))
        return;
    const QSet<WindowID> knownWindowIDs =
        retry || sourceWasFullscreen || item.isFullscreen ? focusSnapshot(owner) : QSet<WindowID>();
    if (plan.restoreSourceWhenTargetMinimizes && sourcePID &&
        SwitcherSupport::shouldRestoreSourceAfterTargetMinimize(item.pid, sourcePID, item.pid, true, m_ownPID, false,
                                                                false)) {
        m_pendingMinimizeRestore = SwitcherWindowMinimizeRestore::create(
            *this, windowID, item.pid, owner, *sourcePID, sourceWindowID, sourceWindowOwnerPID);
    }
    prepareWindowForActivation(windowID, owner);

    const auto makePass = [&](bool stopsWhenTargetFocused) {
        auto state = std::make_shared<SwitcherWindowFocusRetryState>(windowID, targetStartedMinimized, knownWindowIDs);
        state->observe(windowMinimizedState(windowID, owner));
        auto pass = std::make_shared<FocusPass>();
        *pass = {g,    windowID, item.pid, owner,     retrySourcePID,      state, stopsWhenTargetFocused,
                 plan, sourcePID, sourceWindowID, sourceWindowOwnerPID};
        return pass;
    };
    if (sourceWasFullscreen || item.isFullscreen) {
        const std::shared_ptr<FocusPass> pass = makePass(false);
        routeActivation(item.pid, owner, windowID, plan);
        scheduleFocusRetries(retry ? fullscreenDelays : QList<double>{fullscreenDelays.first()}, pass);
        return;
    }
    routeActivation(item.pid, owner, windowID, plan);
    if (plan.restoreSourceWhenTargetMinimizes)
        stageSourceBehindTarget(item.pid, owner, windowID, sourcePID, sourceWindowID, sourceWindowOwnerPID);
    if (retry)
        scheduleFocusRetries({focusPassDelay}, makePass(true));
}

void WindowActivator::scheduleFocusRetries(const QList<double>& delays, const std::shared_ptr<FocusPass>& pass) {
    QPointer<WindowActivator> self(this);
    for (double delay : delays) {
        m_services.clock->schedule(delay, [self, pass] {
            if (self)
                self->runFocusPass(*pass);
        });
    }
}

void WindowActivator::runFocusPass(const FocusPass& pass) {
    if (activationGeneration() != pass.generation || !pass.state->isActive())
        return;
    const std::optional<bool> minimized = windowMinimizedState(pass.windowID, pass.owner);
    std::optional<std::optional<WindowID>> focused;
    const auto focusedOnce = [&] {
        if (!focused)
            focused = focusedWindowID(pass.owner);
        return *focused;
    };
    const bool go = pass.state->shouldContinue(
        pass.targetPID, pass.retrySourcePID,
        [&]() -> std::optional<qint32> {
            const std::optional<qint32> front = frontmostPID();
            return front == pass.owner ? std::optional(pass.targetPID) : front;
        },
        minimized, [&] { return focusSnapshot(pass.owner); }, focusedOnce,
        [&] { return focusedOnce() == pass.windowID; }, pass.stopsWhenTargetFocused, false, m_ownPID);
    if (!go || !isRunning(pass.targetPID))
        return;
    prepareWindowForActivation(pass.windowID, pass.owner);
    routeActivation(pass.targetPID, pass.owner, pass.windowID, pass.plan);
    if (pass.plan.restoreSourceWhenTargetMinimizes)
        stageSourceBehindTarget(pass.targetPID, pass.owner, pass.windowID, pass.sourcePID, pass.sourceWindowID,
                                pass.sourceWindowOwnerPID);
}

void WindowActivator::focusAfterSpaceHop(WindowID windowID, qint32 appPID, qint32 windowOwnerPID,
                                         std::optional<qint32> sourcePID, SwitcherWindowFocusRetryState& state) {
    if (!isRunning(appPID) || !state.isActive())
        return;
    const std::optional<bool> minimized = windowMinimizedState(windowID, windowOwnerPID);
    std::optional<std::optional<WindowID>> focused;
    const auto focusedOnce = [&] {
        if (!focused)
            focused = focusedWindowID(windowOwnerPID);
        return *focused;
    };
    const bool go = state.shouldContinue(
        appPID, sourcePID,
        [&]() -> std::optional<qint32> {
            const std::optional<qint32> front = frontmostPID();
            return front == windowOwnerPID ? std::optional(appPID) : front;
        },
        minimized, [&] { return focusSnapshot(windowOwnerPID); }, focusedOnce,
        [&] { return focusedOnce() == windowID; }, false, true, m_ownPID);
    if (!go)
        return;
    prepareWindowForActivation(windowID, windowOwnerPID);
    routeActivation(appPID, windowOwnerPID, windowID, SwitcherSupport::activationPlan(true));
}

void WindowActivator::scheduleAppActivationRetries(const QList<double>& delays,
                                                   const std::shared_ptr<SwitcherAppActivationRetryState>& state,
                                                   quint64 generation, qint32 targetPID,
                                                   std::optional<qint32> retrySourcePID,
                                                   const SwitcherActivationPlan& plan) {
    QPointer<WindowActivator> self(this);
    for (qsizetype i = 0; i < delays.size(); ++i) {
        const bool last = i == delays.size() - 1;
        m_services.clock->schedule(delays[i], [self, state, generation, targetPID, retrySourcePID, plan, last] {
            if (!self || !state->isActive())
                return state->invalidate();
            if (self->activationGeneration() != generation)
                return state->invalidate();
            const std::optional<qint32> front = self->frontmostPID();
            if (front == targetPID)
                state->observeFrontmost();
            if (!SwitcherSupport::shouldContinueAppActivationRetry(targetPID, retrySourcePID, front,
                                                                   state->targetWasObservedFrontmost(), self->m_ownPID) ||
                !self->isRunning(targetPID))
                return state->invalidate();
            self->routeActivation(targetPID, targetPID, std::nullopt, plan);
            if (last)
                state->invalidate();
        });
    }
}

// ---------------------------------------------------------------------------------------------
// Moving, minimizing, closing

bool WindowActivator::setWindowOrigin(platform::Point origin, WindowID windowID, qint32 pid) {
    if (!accessibilityGranted() || pid == m_ownPID)
        return false;
    const std::optional<WindowInfo> info = m_services.windowSystem->window(windowID);
    if (!info || info->pid != pid)
        return false;
    const platform::Rect frame(origin.x, origin.y - info->frame.height(), info->frame.width(), info->frame.height());
    return m_services.windowSystem->requestFrame(windowID, frame);
}

bool WindowActivator::setWindowMinimized(bool minimized, WindowID windowID, qint32 pid) {
    platform::WindowSystem& ws = *m_services.windowSystem;
    if (pid != m_ownPID && !accessibilityGranted())
        return false;
    const std::optional<WindowInfo> info = ws.window(windowID);
    if (!info || info->pid != pid)
        return false;
    if (info->states.hidden == minimized)
        return true;
    return minimized ? ws.requestMinimize(windowID) : ws.requestRestore(windowID);
}

bool WindowActivator::place(const SwitcherItem& item, platform::Point origin, platform::Point pointer) {
    if (!accessibilityGranted() || !item.windowID || item.windowOwnerPID == m_ownPID)
        return false;
    const bool placed = setWindowOrigin(origin, *item.windowID, item.windowOwnerPID);
    SpaceWindowBridge(*m_services.windowSystem).moveToVisibleSpace(*item.windowID, pointer);
    setWindowMinimized(false, *item.windowID, item.windowOwnerPID);
    return placed;
}

void WindowActivator::focusPlacedWindow(const SwitcherItem& item) {
    if (!item.windowID || item.windowOwnerPID == m_ownPID)
        return;
    m_services.windowSystem->requestActivation(*item.windowID);
}

bool WindowActivator::closeWindow(WindowID windowID, qint32 appPID, qint32 windowOwnerPID) {
    platform::WindowSystem& ws = *m_services.windowSystem;
    if (appPID == m_ownPID)
        return ws.window(windowID) && ws.requestClose(windowID);
    if (!accessibilityGranted())
        return false;
    const std::optional<WindowInfo> info = ws.window(windowID);
    // Window managers close windows on any desktop, minimized or not.
    if (!info || info->pid != windowOwnerPID)
        return false;
    if (m_services.recordProgrammaticCloseRequest)
        m_services.recordProgrammaticCloseRequest(appPID);
    return ws.requestClose(windowID);
}

void WindowActivator::closeWindowIncludingHiddenState(const SwitcherItem& item, std::function<void(bool)> completion) {
    if (m_pendingWindowClose) {
        std::unique_ptr<SwitcherPendingWindowClose> previous = std::move(m_pendingWindowClose);
        if (previous->usesSpaceHop())
            m_spaceHop->cancelPending();
        previous->finish(false);
    }
    if (!item.windowID)
        return completion(false);
    if (closeWindow(*item.windowID, item.pid, item.windowOwnerPID))
        return completion(true);
    const bool restoresHiddenApp = item.isAppHidden || isApplicationHidden(item.pid);
    const bool usesSpaceHop = SpaceWindowBridge(*m_services.windowSystem).isParkedOnHiddenSpace(*item.windowID);
    if (!item.isAppHidden && !restoresHiddenApp && !usesSpaceHop)
        return completion(false);
    m_pendingWindowClose = std::make_unique<SwitcherPendingWindowClose>(*this, item, restoresHiddenApp, usesSpaceHop,
                                                                        std::move(completion));
    SwitcherPendingWindowClose* close = m_pendingWindowClose.get();
    if (usesSpaceHop)
        activate(item, false, false);
    else
        unhideApplication(item.pid);
    close->setRevealGeneration(activationGeneration(item.pid).value_or(0));
    close->poll();
}

void WindowActivator::finishPendingWindowClose(SwitcherPendingWindowClose* close, bool success) {
    if (!close || close != m_pendingWindowClose.get())
        return;
    std::unique_ptr<SwitcherPendingWindowClose> ending = std::move(m_pendingWindowClose);
    if (ending->usesSpaceHop())
        m_spaceHop->cancelPending();
    ending->finish(success);
}

// ---------------------------------------------------------------------------------------------
// Bringing the source back when the target is minimized

void WindowActivator::dropPendingMinimizeRestore() {
    if (m_pendingMinimizeRestore) {
        std::unique_ptr<SwitcherWindowMinimizeRestore> dropped = std::move(m_pendingMinimizeRestore);
        dropped->invalidate();
        dropped.release()->deleteLater(); // it may be the caller
    }
}

void WindowActivator::restoreSourceAfterTargetMinimizeIntent(SwitcherWindowMinimizeRestore* restore, bool keepPending,
                                                             bool allowSystemPromotion) {
    if (!restore || restore != m_pendingMinimizeRestore.get())
        return;
    std::optional<qint32> front = frontmostPID();
    if (front == restore->targetWindowOwnerPID())
        front = restore->targetPID();
    const std::optional<QString> targetBundle = restore->targetBundleIdentifier();
    const bool decide = SwitcherSupport::shouldRestoreSourceAfterTargetMinimizeIntent(
        restore->targetPID(), restore->sourcePID(), front,
        [&] { return focusedWindowID(restore->targetWindowOwnerPID()); }, restore->windowID(),
        [&] { return windowIsMinimized(restore->windowID(), restore->targetWindowOwnerPID()); }, m_ownPID,
        [&] {
            if (!front || *front == restore->targetPID() || *front == restore->sourcePID() || !targetBundle ||
                targetBundle == restore->sourceBundleIdentifier())
                return false;
            const std::optional<WindowID> active = m_services.windowSystem->activeWindow();
            const std::optional<WindowInfo> info = active ? m_services.windowSystem->window(*active) : std::nullopt;
            return info && (info->applicationId.isEmpty() ? info->appName : info->applicationId) == *targetBundle;
        },
        allowSystemPromotion);
    if (!decide)
        return;
    if (isRunning(restore->sourcePID())) {
        const qint32 owner = restore->sourceWindowOwnerPID().value_or(restore->sourcePID());
        if (restore->sourceWindowID())
            prepareWindowForActivation(*restore->sourceWindowID(), owner);
        routeActivation(restore->sourcePID(), owner, restore->sourceWindowID(), SwitcherSupport::activationPlan(true));
        if (keepPending)
            return;
    }
    dropPendingMinimizeRestore();
}
