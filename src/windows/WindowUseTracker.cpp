#include "windows/WindowUseTracker.h"

#include "app/services/ActivationHandoff.h"
#include "core/features/AppFeature.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"
#include "platform/windows/WindowSystem.h"
#include "windows/FocusedWindowWatcher.h"

#include <QtCore/QCoreApplication>
#include <limits>

WindowUseTracker::WindowUseTracker(platform::WindowSystem& windowSystem, platform::UserDefaults& defaults,
                                   qint32 ownPid, QObject* parent)
    : QObject(parent), m_windowSystem(windowSystem), m_defaults(defaults),
      m_ownPid(ownPid ? ownPid : static_cast<qint32>(QCoreApplication::applicationPid())),
      m_watcher(std::make_unique<FocusedWindowWatcher>(*this, windowSystem)) {}

WindowUseTracker::~WindowUseTracker() {
    stop();
    m_watcher.reset();
}

WindowUseTracker& WindowUseTracker::shared() {
    static WindowUseTracker* tracker = [] {
        auto* made = new WindowUseTracker(platform::Platform::shared().windowSystem(),
                                          platform::Platform::shared().userDefaults());
        // This application's own activation while it hands the focus on is no use.
        made->setHandOffProbe([] { return ActivationHandoff::isHandingOff(platform::Platform::shared().clock()); });
        // Ends with the application, its watcher thread joined.
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    return *tracker;
}

void WindowUseTracker::syncWithFeatures() {
    if (isAvailable(AppFeature::switcher, m_defaults) || isAvailable(AppFeature::windowLayout, m_defaults))
        start();
    else if (m_started)
        stop();
}

void WindowUseTracker::start() {
    if (m_started)
        return;
    m_started = true;
    {
        QMutexLocker lock(&m_stateLock);
        m_recording = true;
    }
    m_watcher->setSeedRunningPids(m_windowSystem.windowOwnerPids());
    const std::optional<platform::WindowID> active = m_windowSystem.activeWindow();
    if (const std::optional<qint32> frontmost = active ? m_windowSystem.windowPid(*active) : std::nullopt) {
        QMutexLocker lock(&m_stateLock);
        if (m_recording) {
            m_appHistory = WindowUseOrder::promoting(*frontmost, m_appHistory, WindowUseOrder::limit);
            // The watcher reads the current activation when it starts.
            m_focusHistory.activate(*frontmost, true);
        }
    }
    m_watcher->start();
}

void WindowUseTracker::stop() {
    if (!m_started)
        return;
    m_started = false;
    {
        QMutexLocker lock(&m_stateLock);
        m_recording = false;
        m_windowHistory.clear();
        m_appHistory.clear();
        m_focusHistory = WindowFocusHistory();
    }
    m_watcher->stop();
}

void WindowUseTracker::applicationActivated(qint32 pid) {
    if (!m_started)
        return;
    // This application activating itself only to hand the focus on does not count as a use.
    const bool handingOff = pid == m_ownPid && m_handOffProbe && m_handOffProbe();
    std::optional<WindowFocusHistory::Request> request;
    {
        QMutexLocker lock(&m_stateLock);
        if (m_recording) {
            if (!handingOff)
                m_appHistory = WindowUseOrder::promoting(pid, m_appHistory, WindowUseOrder::limit);
            request = m_focusHistory.activate(pid, !handingOff);
        }
    }
    m_watcher->handOver(request);
}

void WindowUseTracker::applicationTerminated(qint32 pid) {
    if (!m_started)
        return;
    QMutexLocker lock(&m_stateLock);
    m_appHistory.removeAll(pid);
    m_focusHistory.terminated(pid);
}

QList<platform::WindowID> WindowUseTracker::windows() const {
    QMutexLocker lock(&m_stateLock);
    return m_windowHistory;
}

QList<qint32> WindowUseTracker::apps() const {
    QMutexLocker lock(&m_stateLock);
    return m_appHistory;
}

QUuid WindowUseTracker::historyRevision() const {
    QMutexLocker lock(&m_stateLock);
    return m_focusHistory.revision();
}

qint64 WindowUseTracker::rank(qint32 pid) const {
    QMutexLocker lock(&m_stateLock);
    const qsizetype at = m_appHistory.indexOf(pid);
    return at < 0 ? std::numeric_limits<qint64>::max() : at;
}

void WindowUseTracker::recordSwitch(std::optional<platform::WindowID> to, qint32 pid,
                                    std::optional<platform::WindowID> from) {
    QMutexLocker lock(&m_stateLock);
    if (!m_recording)
        return;
    m_focusHistory.switched(to, pid, from);
    // The application history follows with the activation that comes next.
    m_windowHistory = WindowUseOrder::promoting(to, from, m_windowHistory, WindowUseOrder::limit);
}

void WindowUseTracker::reconcile(const QSet<platform::WindowID>& existingWindows, const FrontToBack& frontToBack,
                                 const QSet<qint32>& running, const QUuid& revision) {
    QMutexLocker lock(&m_stateLock);
    if (!m_recording)
        return;
    m_windowHistory =
        WindowUseOrder::reconciled(m_windowHistory, existingWindows, frontToBack.windows, WindowUseOrder::limit);
    m_appHistory = WindowUseOrder::reconciled(m_appHistory, running, frontToBack.apps, WindowUseOrder::limit);
    m_focusHistory.reconcile(existingWindows, revision);
}

QList<qsizetype> WindowUseTracker::order(const QList<WindowUseOrder::Entry>& entries,
                                         const QList<platform::WindowID>& frontToBack) const {
    QMutexLocker lock(&m_stateLock);
    const QList<qsizetype> baseline = WindowUseOrder::order(entries, m_windowHistory, m_appHistory, frontToBack);
    return m_focusHistory.order(entries, baseline);
}

WindowUseTracker::FrontToBack WindowUseTracker::frontToBack(const platform::WindowSystem& windowSystem) {
    return frontToBack(windowSystem.windows());
}

WindowUseTracker::FrontToBack WindowUseTracker::frontToBack(const QList<platform::WindowInfo>& windowsFrontToBack) {
    FrontToBack result;
    QSet<qint32> seen;
    for (const platform::WindowInfo& window : windowsFrontToBack) {
        if (!window.isViewable || !window.isNormalLayer())
            continue;
        result.windows.append(window.id);
        if (window.pid && !seen.contains(*window.pid)) {
            seen.insert(*window.pid);
            result.apps.append(*window.pid);
        }
    }
    return result;
}

void WindowUseTracker::promote(platform::WindowID window, const WindowFocusHistory::Request& request) {
    if (!m_recording)
        return;
    if (m_focusHistory.focus(window, request))
        m_windowHistory = WindowUseOrder::promoting(window, std::nullopt, m_windowHistory, WindowUseOrder::limit);
}
