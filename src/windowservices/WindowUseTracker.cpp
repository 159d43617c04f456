#include "windowservices/WindowUseTracker.h"

#include "app/services/ActivationHandoff.h"
#include "core/features/AppFeature.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"
#include "platform/windows/WindowSystem.h"
#include "windowservices/FocusedWindowWatcher.h"

#include <QtCore/QCoreApplication>
#include <limits>

WindowUseTracker::WindowUseTracker(platform::WindowSystem& windowSystem, platform::UserDefaults& defaults,
                                   qint32 ownPid, QObject* parent)
    : QObject(parent), m_windowSystem(windowSystem), m_defaults(defaults),
      m_ownPid(ownPid ? ownPid : static_cast<qint32>(QCoreApplication::applicationPid())),
      m_watcher(std::make_unique<FocusedWindowWatcher>(
          m_histories, windowSystem,
          FocusedWindowWatcher::Reports{this, [this](qint32 pid) { applicationActivated(pid); },
                                        [this](qint32 pid) { applicationTerminated(pid); }})) {}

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
        QMutexLocker lock(&m_histories.lock);
        m_histories.recording = true;
    }
    m_watcher->setSeedRunningPids(m_windowSystem.windowOwnerPids());
    const std::optional<platform::WindowID> active = m_windowSystem.activeWindow();
    if (const std::optional<qint32> frontmost = active ? m_windowSystem.windowPid(*active) : std::nullopt) {
        QMutexLocker lock(&m_histories.lock);
        if (m_histories.recording) {
            m_histories.appHistory = WindowUseOrder::promoting(*frontmost, m_histories.appHistory, WindowUseOrder::limit);
            // The watcher reads the current activation when it starts.
            m_histories.focusHistory.activate(*frontmost, true);
        }
    }
    m_watcher->start();
}

void WindowUseTracker::stop() {
    if (!m_started)
        return;
    m_started = false;
    {
        QMutexLocker lock(&m_histories.lock);
        m_histories.recording = false;
        m_histories.windowHistory.clear();
        m_histories.appHistory.clear();
        m_histories.focusHistory = WindowFocusHistory();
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
        QMutexLocker lock(&m_histories.lock);
        if (m_histories.recording) {
            if (!handingOff)
                m_histories.appHistory = WindowUseOrder::promoting(pid, m_histories.appHistory, WindowUseOrder::limit);
            request = m_histories.focusHistory.activate(pid, !handingOff);
        }
    }
    m_watcher->handOver(request);
}

void WindowUseTracker::applicationTerminated(qint32 pid) {
    if (!m_started)
        return;
    QMutexLocker lock(&m_histories.lock);
    m_histories.appHistory.removeAll(pid);
    m_histories.focusHistory.terminated(pid);
}

QList<platform::WindowID> WindowUseTracker::windows() const {
    QMutexLocker lock(&m_histories.lock);
    return m_histories.windowHistory;
}

QList<qint32> WindowUseTracker::apps() const {
    QMutexLocker lock(&m_histories.lock);
    return m_histories.appHistory;
}

QUuid WindowUseTracker::historyRevision() const {
    QMutexLocker lock(&m_histories.lock);
    return m_histories.focusHistory.revision();
}

qint64 WindowUseTracker::rank(qint32 pid) const {
    QMutexLocker lock(&m_histories.lock);
    const qsizetype at = m_histories.appHistory.indexOf(pid);
    return at < 0 ? std::numeric_limits<qint64>::max() : at;
}

void WindowUseTracker::recordSwitch(std::optional<platform::WindowID> to, qint32 pid,
                                    std::optional<platform::WindowID> from) {
    QMutexLocker lock(&m_histories.lock);
    if (!m_histories.recording)
        return;
    m_histories.focusHistory.switched(to, pid, from);
    // The application history follows with the activation that comes next.
    m_histories.windowHistory = WindowUseOrder::promoting(to, from, m_histories.windowHistory, WindowUseOrder::limit);
}

void WindowUseTracker::reconcile(const QSet<platform::WindowID>& existingWindows, const FrontToBack& frontToBack,
                                 const QSet<qint32>& running, const QUuid& revision) {
    QMutexLocker lock(&m_histories.lock);
    m_histories.reconcile(existingWindows, frontToBack, running, revision);
}

QList<qsizetype> WindowUseTracker::order(const QList<WindowUseOrder::Entry>& entries,
                                         const QList<platform::WindowID>& frontToBack) const {
    QMutexLocker lock(&m_histories.lock);
    const QList<qsizetype> baseline = WindowUseOrder::order(entries, m_histories.windowHistory, m_histories.appHistory, frontToBack);
    return m_histories.focusHistory.order(entries, baseline);
}

WindowUseTracker::FrontToBack WindowUseTracker::frontToBack(const platform::WindowSystem& windowSystem) {
    return frontToBack(windowSystem.windows());
}
