#include "platform/windows/SimWindowSystem.h"

#include <QtCore/QMetaObject>
#include <QtCore/QThread>
#include <algorithm>

namespace platform {

namespace {
// Guards the link between a simulated system and its watches, which live on other threads.
QMutex g_watchLink;
} // namespace

class SimWindowWatch final : public WindowWatch {
public:
    explicit SimWindowWatch(SimWindowSystem* sim) : m_sim(sim) {}
    ~SimWindowWatch() override {
        QMutexLocker link(&g_watchLink);
        if (m_sim)
            m_sim->m_watches.removeAll(this);
    }
    bool isWatching() const override {
        QMutexLocker link(&g_watchLink);
        return m_sim != nullptr;
    }
    void deliver(int changes) {
        if (changes & SimWindowSystem::ClientList)
            Q_EMIT clientListChanged();
        if (changes & SimWindowSystem::DesktopList)
            Q_EMIT desktopsChanged();
        if (changes & SimWindowSystem::ActiveWindow)
            Q_EMIT activeWindowChanged();
        else if (changes & SimWindowSystem::ActiveWindowState)
            Q_EMIT activeWindowStateChanged();
    }

    SimWindowSystem* m_sim; // guarded by g_watchLink
};

SimWindowSystem::SimWindowSystem() = default;

SimWindowSystem::~SimWindowSystem() {
    QMutexLocker link(&g_watchLink);
    for (SimWindowWatch* watch : std::as_const(m_watches))
        watch->m_sim = nullptr;
}

void SimWindowSystem::attach(SimWindowWatch* watch) {
    QMutexLocker link(&g_watchLink);
    m_watches.append(watch);
}

void SimWindowSystem::notify(int changes) {
    if (!changes)
        return;
    // Like a window manager's property changes: told later, on each watch's own thread.
    QMutexLocker link(&g_watchLink);
    for (SimWindowWatch* watch : std::as_const(m_watches))
        QMetaObject::invokeMethod(watch, [watch, changes] { watch->deliver(changes); }, Qt::QueuedConnection);
}

template <typename F> auto SimWindowSystem::answer(F read) const {
    QMutexLocker lock(&m_lock);
    ++m_queries;
    auto result = read();
    while (m_answersHeld)
        m_answersLetGo.wait(&m_lock);
    return result;
}

qsizetype SimWindowSystem::indexOf(WindowID id) const {
    for (qsizetype i = 0; i < m_windows.size(); ++i) {
        if (m_windows[i].id == id)
            return i;
    }
    return -1;
}

bool SimWindowSystem::isOnScreen(const WindowInfo& w) const {
    if (w.states.hidden)
        return false;
    if (!w.desktop || w.isOnAllDesktops())
        return true;
    return m_desktops.current && static_cast<quint32>(*m_desktops.current) == *w.desktop;
}

WindowInfo SimWindowSystem::described(const WindowInfo& w) const {
    WindowInfo info = w;
    info.isViewable = isOnScreen(w);
    return info;
}

void SimWindowSystem::settleFocus(int& changes) {
    if (m_active) {
        const qsizetype i = indexOf(*m_active);
        if (i >= 0 && isOnScreen(m_windows[i]))
            return;
    }
    std::optional<WindowID> next;
    for (const WindowInfo& w : std::as_const(m_windows)) {
        if (w.isNormalLayer() && isOnScreen(w)) {
            next = w.id;
            break;
        }
    }
    if (next != m_active) {
        m_active = next;
        changes |= ActiveWindow;
    }
}

void SimWindowSystem::setAvailable(bool available) {
    {
        QMutexLocker lock(&m_lock);
        m_available = available;
    }
    notify(ActiveWindow | ClientList | DesktopList);
}

void SimWindowSystem::addWindow(const WindowInfo& window) {
    int changes = ClientList;
    {
        QMutexLocker lock(&m_lock);
        const qsizetype existing = indexOf(window.id);
        if (existing >= 0)
            m_windows.removeAt(existing);
        else
            m_mapped.append(window.id);
        m_windows.prepend(window);
        // A new ordinary window on screen takes the focus.
        if (window.isNormalLayer() && isOnScreen(window) && m_active != window.id) {
            m_active = window.id;
            changes |= ActiveWindow;
        }
        settleFocus(changes);
    }
    notify(changes);
}

void SimWindowSystem::removeWindow(WindowID id) {
    int changes = 0;
    {
        QMutexLocker lock(&m_lock);
        const qsizetype i = indexOf(id);
        if (i < 0)
            return;
        m_windows.removeAt(i);
        m_mapped.removeAll(id);
        changes |= ClientList;
        settleFocus(changes);
    }
    notify(changes);
}

template <typename F> void SimWindowSystem::changeWindow(WindowID id, F change) {
    int changes = 0;
    {
        QMutexLocker lock(&m_lock);
        const qsizetype i = indexOf(id);
        if (i < 0)
            return;
        change(m_windows[i], changes);
        settleFocus(changes);
    }
    notify(changes);
}

void SimWindowSystem::setWindowPid(WindowID id, std::optional<qint32> pid) {
    changeWindow(id, [&](WindowInfo& w, int&) { w.pid = pid; });
}

void SimWindowSystem::setWindowTitle(WindowID id, const QString& title) {
    changeWindow(id, [&](WindowInfo& w, int&) { w.title = title; });
}

void SimWindowSystem::setWindowFrame(WindowID id, const Rect& frame) {
    changeWindow(id, [&](WindowInfo& w, int&) { w.frame = frame; });
}

void SimWindowSystem::setWindowStates(WindowID id, const WindowStates& states) {
    changeWindow(id, [&](WindowInfo& w, int& changes) {
        if (w.states == states)
            return;
        w.states = states;
        if (m_active == w.id)
            changes |= ActiveWindowState;
    });
}

void SimWindowSystem::setWindowDesktop(WindowID id, std::optional<quint32> desktop) {
    changeWindow(id, [&](WindowInfo& w, int&) { w.desktop = desktop; });
}

void SimWindowSystem::raise(WindowID id) {
    changeWindow(id, [&](WindowInfo&, int&) { m_windows.move(indexOf(id), 0); });
}

void SimWindowSystem::setActiveWindow(std::optional<WindowID> id) {
    int changes = 0;
    {
        QMutexLocker lock(&m_lock);
        if (id) {
            const qsizetype i = indexOf(*id);
            if (i < 0)
                return;
            m_windows.move(i, 0);
        }
        if (m_active != id) {
            m_active = id;
            changes |= ActiveWindow;
        }
    }
    notify(changes);
}

void SimWindowSystem::setDesktopCount(int count) {
    int changes = DesktopList;
    {
        QMutexLocker lock(&m_lock);
        m_desktops.count = std::max(0, count);
        if (m_desktops.current && *m_desktops.current >= m_desktops.count)
            m_desktops.current = m_desktops.count > 0 ? std::optional(m_desktops.count - 1) : std::nullopt;
        settleFocus(changes);
    }
    notify(changes);
}

void SimWindowSystem::setCurrentDesktop(std::optional<int> index) {
    int changes = DesktopList;
    {
        QMutexLocker lock(&m_lock);
        if (index && (*index < 0 || *index >= m_desktops.count))
            return;
        if (m_desktops.current == index)
            return;
        m_desktops.current = index;
        settleFocus(changes);
    }
    notify(changes);
}

void SimWindowSystem::setAnswersHeld(bool held) {
    QMutexLocker lock(&m_lock);
    m_answersHeld = held;
    if (!held)
        m_answersLetGo.wakeAll();
}

int SimWindowSystem::queryCount() const {
    QMutexLocker lock(&m_lock);
    return m_queries;
}

int SimWindowSystem::requestCount() const {
    QMutexLocker lock(&m_lock);
    return m_requests;
}

bool SimWindowSystem::isAvailable() const {
    QMutexLocker lock(&m_lock);
    return m_available;
}

QList<WindowID> SimWindowSystem::stackingOrder() const {
    return answer([this] {
        QList<WindowID> ids;
        if (m_available) {
            for (const WindowInfo& w : m_windows)
                ids.append(w.id);
        }
        return ids;
    });
}

QList<WindowID> SimWindowSystem::mappingOrder() const {
    return answer([this] { return m_available ? m_mapped : QList<WindowID>{}; });
}

QList<WindowInfo> SimWindowSystem::windows() const {
    return answer([this] {
        QList<WindowInfo> all;
        if (m_available) {
            all.reserve(m_windows.size());
            for (const WindowInfo& w : m_windows)
                all.append(described(w));
        }
        return all;
    });
}

std::optional<WindowInfo> SimWindowSystem::window(WindowID id) const {
    return answer([this, id]() -> std::optional<WindowInfo> {
        const qsizetype i = indexOf(id);
        if (!m_available || i < 0)
            return std::nullopt;
        return described(m_windows[i]);
    });
}

std::optional<WindowID> SimWindowSystem::activeWindow() const {
    return answer([this]() -> std::optional<WindowID> { return m_available ? m_active : std::nullopt; });
}

std::optional<qint32> SimWindowSystem::windowPid(WindowID id) const {
    return answer([this, id]() -> std::optional<qint32> {
        const qsizetype i = indexOf(id);
        if (!m_available || i < 0)
            return std::nullopt;
        return m_windows[i].pid;
    });
}

QSet<qint32> SimWindowSystem::windowOwnerPids() const {
    return answer([this] {
        QSet<qint32> pids;
        if (m_available) {
            for (const WindowInfo& w : m_windows) {
                if (w.pid)
                    pids.insert(*w.pid);
            }
        }
        return pids;
    });
}

Desktops SimWindowSystem::desktops() const {
    return answer([this] { return m_available ? m_desktops : Desktops{}; });
}

bool SimWindowSystem::requestCurrentDesktop(int index) {
    {
        QMutexLocker lock(&m_lock);
        if (!m_available || index < 0 || index >= m_desktops.count)
            return false;
        ++m_requests;
    }
    setCurrentDesktop(index);
    return true;
}

bool SimWindowSystem::requestWindowDesktop(WindowID id, quint32 desktop) {
    {
        QMutexLocker lock(&m_lock);
        if (!m_available)
            return false;
        if (desktop != WindowInfo::allDesktops && desktop >= static_cast<quint32>(m_desktops.count))
            return false;
        ++m_requests;
    }
    setWindowDesktop(id, desktop);
    return true;
}

void SimWindowSystem::setKeepsOpenOnClose(WindowID id, bool keepsOpen) {
    QMutexLocker lock(&m_lock);
    if (keepsOpen)
        m_keepsOpen.insert(id);
    else
        m_keepsOpen.remove(id);
}

void SimWindowSystem::setRefusesRequests(WindowID id, bool refuses) {
    QMutexLocker lock(&m_lock);
    if (refuses)
        m_refuses.insert(id);
    else
        m_refuses.remove(id);
}

QStringList SimWindowSystem::requestLog() const {
    QMutexLocker lock(&m_lock);
    return m_requestLog;
}

void SimWindowSystem::clearRequestLog() {
    QMutexLocker lock(&m_lock);
    m_requestLog.clear();
}

bool SimWindowSystem::noteRequest(const char* what, WindowID id) {
    QMutexLocker lock(&m_lock);
    if (!m_available || indexOf(id) < 0 || m_refuses.contains(id))
        return false;
    ++m_requests;
    m_requestLog.append(QString::fromLatin1(what) + QLatin1Char(' ') + QString::number(id));
    return true;
}

bool SimWindowSystem::requestActivation(WindowID id) {
    if (!noteRequest("activate", id))
        return false;
    // As an EWMH window manager does: the window's desktop is shown, the window restored, raised
    // and focused.
    int changes = 0;
    {
        QMutexLocker lock(&m_lock);
        const qsizetype i = indexOf(id);
        if (i < 0)
            return true;
        WindowInfo& w = m_windows[i];
        if (w.desktop && !w.isOnAllDesktops() && *w.desktop < static_cast<quint32>(m_desktops.count) &&
            m_desktops.current != static_cast<int>(*w.desktop)) {
            m_desktops.current = static_cast<int>(*w.desktop);
            changes |= DesktopList;
        }
        w.states.hidden = false;
        m_windows.move(i, 0);
        if (m_active != id) {
            m_active = id;
            changes |= ActiveWindow;
        }
    }
    notify(changes);
    return true;
}

bool SimWindowSystem::requestRaise(WindowID id) {
    if (!noteRequest("raise", id))
        return false;
    raise(id);
    return true;
}

bool SimWindowSystem::requestFocus(WindowID id) {
    {
        QMutexLocker lock(&m_lock);
        const qsizetype i = indexOf(id);
        if (!m_available || i < 0 || !isOnScreen(m_windows[i]) || m_refuses.contains(id))
            return false;
    }
    if (!noteRequest("focus", id))
        return false;
    int changes = 0;
    {
        QMutexLocker lock(&m_lock);
        if (m_active != id) {
            m_active = id;
            changes |= ActiveWindow;
        }
    }
    notify(changes);
    return true;
}

bool SimWindowSystem::requestMinimize(WindowID id) {
    if (!noteRequest("minimize", id))
        return false;
    changeWindow(id, [&](WindowInfo& w, int& changes) {
        if (!w.states.hidden && m_active == w.id)
            changes |= ActiveWindowState;
        w.states.hidden = true;
    });
    return true;
}

bool SimWindowSystem::requestRestore(WindowID id) {
    if (!noteRequest("restore", id))
        return false;
    changeWindow(id, [&](WindowInfo& w, int&) { w.states.hidden = false; });
    return true;
}

bool SimWindowSystem::requestClose(WindowID id) {
    if (!noteRequest("close", id))
        return false;
    bool keepsOpen = false;
    {
        QMutexLocker lock(&m_lock);
        keepsOpen = m_keepsOpen.contains(id);
    }
    if (!keepsOpen)
        removeWindow(id);
    return true;
}

bool SimWindowSystem::requestFrame(WindowID id, const Rect& frame) {
    if (frame.isEmpty() || !noteRequest("frame", id))
        return false;
    setWindowFrame(id, frame);
    return true;
}

std::unique_ptr<WindowWatch> SimWindowSystem::makeWatch() {
    auto watch = std::make_unique<SimWindowWatch>(this);
    attach(watch.get());
    return watch;
}

} // namespace platform
