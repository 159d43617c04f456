#include "windowservices/FocusedWindowWatcher.h"

#include "platform/windows/WindowSystem.h"
#include "windowservices/WindowUseHistories.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QTimer>

namespace {
constexpr int maximumRetryAttempt = 3;
constexpr int retryStepMs = 200;
} // namespace

FocusedWindowWatcher::FocusedWindowWatcher(WindowUseHistories& histories, platform::WindowSystem& windowSystem,
                                           Reports reports)
    : m_histories(histories), m_windowSystem(windowSystem), m_reports(std::move(reports)) {}

FocusedWindowWatcher::~FocusedWindowWatcher() {
    stop();
    for (;;) {
        QThread* thread = nullptr;
        {
            QMutexLocker lock(&m_lifecycleLock);
            thread = m_thread;
        }
        if (!thread)
            break;
        // It leaves m_thread before it ends, and starts no other: stop() cleared the pending start.
        thread->wait();
    }
    reapFinished();
}

void FocusedWindowWatcher::setSeedRunningPids(const QSet<qint32>& pids) {
    QMutexLocker lock(&m_lifecycleLock);
    m_seedRunningPids = pids;
}

bool FocusedWindowWatcher::hasThread() const {
    QMutexLocker lock(&m_lifecycleLock);
    return m_thread != nullptr;
}

int FocusedWindowWatcher::threadsStarted() const {
    QMutexLocker lock(&m_lifecycleLock);
    return m_threadsStarted;
}

QThread* FocusedWindowWatcher::prepare() {
    if (!m_thread) {
        m_shouldStop = false;
        m_pendingStartAfterStop = false;
        m_thread = QThread::create([this] { run(); });
        m_thread->setObjectName(QStringLiteral("Quorvelle Window Focus"));
        // A restart is prepared by the ending thread; the main thread joins and deletes it.
        if (QCoreApplication* app = QCoreApplication::instance())
            m_thread->moveToThread(app->thread());
        ++m_threadsStarted;
        return m_thread;
    }
    if (m_shouldStop)
        m_pendingStartAfterStop = true; // winding down: start again once it has ended
    return nullptr;
}

void FocusedWindowWatcher::reapFinished() {
    QList<QThread*> finished;
    {
        QMutexLocker lock(&m_lifecycleLock);
        finished.swap(m_finished);
    }
    for (QThread* thread : finished) {
        thread->wait();
        delete thread;
    }
}

void FocusedWindowWatcher::start() {
    reapFinished();
    QThread* thread = nullptr;
    {
        QMutexLocker lock(&m_lifecycleLock);
        thread = prepare();
    }
    if (thread)
        thread->start();
}

void FocusedWindowWatcher::stop() {
    reapFinished();
    QMutexLocker lock(&m_lifecycleLock);
    m_shouldStop = true;
    m_pendingStartAfterStop = false;
    if (m_thread) {
        // QThread::quit, not a posted quit: once the application object is gone, events to other
        // threads are no longer delivered and the loop would never end.
        m_thread->quit();
    } else {
        m_shouldStop = false;
    }
    // A thread that has not published its loop yet finds the flag before it enters the loop.
}

void FocusedWindowWatcher::handOver(const std::optional<WindowFocusHistory::Request>& request) {
    QMutexLocker lock(&m_lifecycleLock);
    // Without a loop the watcher reads the current activation itself when its loop starts.
    if (m_loopContext)
        QMetaObject::invokeMethod(m_loopContext, [this, request] { retarget(request, 0); }, Qt::QueuedConnection);
}

void FocusedWindowWatcher::run() {
    QEventLoop loop;
    QObject context;
    QTimer retryTimer;
    retryTimer.setSingleShot(true);
    QObject::connect(&retryTimer, &QTimer::timeout, &context, [this] {
        if (m_retryRequest)
            retarget(m_retryRequest, m_retryAttempt + 1);
    });
    m_retryTimer = &retryTimer;
    m_retryRequest.reset();
    m_observedPid.reset();
    m_frontPid.reset();
    m_watch = m_windowSystem.makeWatch();
    QObject::connect(m_watch.get(), &platform::WindowWatch::activeWindowChanged, &context,
                     [this] { activeWindowChanged(true); });
    QObject::connect(m_watch.get(), &platform::WindowWatch::activeWindowStateChanged, &context,
                     [this] { focusChanged(); });
    QObject::connect(m_watch.get(), &platform::WindowWatch::clientListChanged, &context,
                     [this] { clientListChanged(); });
    {
        QMutexLocker lock(&m_lifecycleLock);
        m_loopContext = &context;
    }

    // An application that came to the front between the tracker's start and the watch is
    // activated now; the one the tracker started with needs no second read.
    const std::optional<WindowFocusHistory::Request> current = currentRequest();
    m_frontPid = current ? std::optional(current->pid) : std::nullopt;
    activeWindowChanged(false);
    seed();
    retarget(currentRequest(), 0);

    for (;;) {
        {
            QMutexLocker lock(&m_lifecycleLock);
            if (m_shouldStop)
                break;
        }
        loop.exec();
    }

    retryTimer.stop();
    m_retryTimer = nullptr;
    m_observedPid.reset();
    m_watch.reset();
    QThread* next = nullptr;
    {
        QMutexLocker lock(&m_lifecycleLock);
        m_loopContext = nullptr;
        m_finished.append(m_thread);
        m_thread = nullptr;
        m_shouldStop = false;
        const bool pending = m_pendingStartAfterStop;
        m_pendingStartAfterStop = false;
        if (pending)
            next = prepare();
    }
    if (next)
        next->start();
}

std::optional<WindowFocusHistory::Request> FocusedWindowWatcher::currentRequest() const {
    QMutexLocker lock(&m_histories.lock);
    return m_histories.focusHistory.current();
}

void FocusedWindowWatcher::seed() {
    QUuid revision;
    {
        QMutexLocker lock(&m_histories.lock);
        revision = m_histories.focusHistory.revision();
    }
    const QList<platform::WindowInfo> all = m_windowSystem.windows();
    QSet<platform::WindowID> existing;
    m_knownPids.clear();
    for (const platform::WindowInfo& window : all) {
        existing.insert(window.id);
        if (window.pid)
            m_knownPids.insert(*window.pid);
    }
    const WindowUseHistories::FrontToBack frontToBack = WindowUseHistories::frontToBack(all);
    QSet<qint32> running;
    {
        QMutexLocker lock(&m_lifecycleLock);
        running = m_seedRunningPids;
    }
    QMutexLocker lock(&m_histories.lock);
    m_histories.reconcile(existing, frontToBack, running, revision);
}

// By value: a retry passes its own stored request, which this clears.
void FocusedWindowWatcher::retarget(std::optional<WindowFocusHistory::Request> request, int attempt) {
    {
        QMutexLocker lock(&m_lifecycleLock);
        if (m_shouldStop)
            return;
    }
    {
        QMutexLocker lock(&m_histories.lock);
        // A newer activation has taken over and brings its own retarget.
        if (!m_histories.recording || m_histories.focusHistory.current() != request)
            return;
    }
    m_retryTimer->stop();
    m_retryRequest.reset();
    m_observedPid.reset();
    if (!request)
        return;
    // X11 needs no permission to read the focus; the watch reports the application's focus
    // changes while it is connected.
    const bool observing = m_watch && m_watch->isWatching();
    if (observing)
        m_observedPid = request->pid;
    const bool read = readFocusedWindow(*request);
    if (!observing || !read)
        scheduleRetry(*request, attempt);
}

bool FocusedWindowWatcher::readFocusedWindow(const WindowFocusHistory::Request& request) {
    {
        QMutexLocker lock(&m_histories.lock);
        if (!m_histories.recording || m_histories.focusHistory.current() != request)
            return false;
    }
    const std::optional<platform::WindowID> window = m_windowSystem.activeWindow();
    if (!window || m_windowSystem.windowPid(*window) != request.pid)
        return false;
    // The request may have become late meanwhile: the focus history places it.
    QMutexLocker lock(&m_histories.lock);
    m_histories.promote(*window, request);
    return true;
}

void FocusedWindowWatcher::scheduleRetry(const WindowFocusHistory::Request& request, int attempt) {
    if (attempt + 1 > maximumRetryAttempt)
        return;
    {
        QMutexLocker lock(&m_histories.lock);
        if (!m_histories.recording || m_histories.focusHistory.current() != request)
            return;
    }
    m_retryRequest = request;
    m_retryAttempt = attempt;
    m_retryTimer->start((attempt + 1) * retryStepMs);
}

void FocusedWindowWatcher::focusChanged() {
    if (!m_observedPid)
        return;
    const std::optional<WindowFocusHistory::Request> current = currentRequest();
    if (current && current->pid == *m_observedPid)
        readFocusedWindow(*current);
}

void FocusedWindowWatcher::activeWindowChanged(bool readWithinSameApp) {
    const std::optional<platform::WindowID> window = m_windowSystem.activeWindow();
    const std::optional<qint32> pid = window ? m_windowSystem.windowPid(*window) : std::nullopt;
    if (pid && pid != m_frontPid) {
        m_frontPid = pid;
        QMetaObject::invokeMethod(m_reports.context, [report = m_reports.activated, activated = *pid] { report(activated); },
                                  Qt::QueuedConnection);
        return;
    }
    if (readWithinSameApp)
        focusChanged();
}

void FocusedWindowWatcher::clientListChanged() {
    const QSet<qint32> pids = m_windowSystem.windowOwnerPids();
    for (qint32 pid : std::as_const(m_knownPids)) {
        if (pids.contains(pid))
            continue;
        if (m_frontPid == pid)
            m_frontPid.reset();
        QMetaObject::invokeMethod(m_reports.context, [report = m_reports.terminated, pid] { report(pid); },
                                  Qt::QueuedConnection);
    }
    m_knownPids = pids;
}
