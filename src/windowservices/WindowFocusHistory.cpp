#include "windowservices/WindowFocusHistory.h"

#include <QtCore/QHash>

namespace {
WindowFocusHistory::Request newRequest(qint32 pid) { return {pid, QUuid::createUuid()}; }
} // namespace

WindowFocusHistory::WindowFocusHistory() : m_revision(QUuid::createUuid()) {}

void WindowFocusHistory::promote(const Use& use) {
    m_revision = QUuid::createUuid();
    m_recent.removeIf([&](const Use& u) {
        if (use.kind == Use::Kind::window)
            return u.kind == Use::Kind::window && u.window == use.window;
        return u == use;
    });
    m_recent.prepend(use);
    if (m_recent.size() > capacity)
        m_recent.removeLast();
}

void WindowFocusHistory::invalidate(qint32 pid, bool keepingActivation) {
    QList<Use> rebuilt;
    rebuilt.reserve(m_recent.size());
    for (const Use& use : std::as_const(m_recent)) {
        if (!use.request || use.request->pid != pid) {
            rebuilt.append(use);
        } else if (use.kind == Use::Kind::window) {
            rebuilt.append(Use::windowUse(use.window)); // the link to the activation is cut
        } else if (keepingActivation) {
            // Keeps the place, but no earlier request can claim it any more.
            rebuilt.append(Use::app(newRequest(pid)));
        }
    }
    m_recent = std::move(rebuilt);
}

std::optional<WindowFocusHistory::Request> WindowFocusHistory::activate(qint32 pid, bool recording) {
    if (!recording) {
        if (m_current)
            invalidate(m_current->pid, true);
        invalidate(pid, false);
        m_current.reset();
        return std::nullopt;
    }
    invalidate(pid, false);
    m_current = newRequest(pid);
    promote(Use::app(*m_current));
    return m_current;
}

bool WindowFocusHistory::focus(platform::WindowID window, const Request& request) {
    if (m_current == request) {
        m_recent.removeIf([&](const Use& u) { return u.kind == Use::Kind::app && u.request->pid == request.pid; });
        promote(Use::windowUse(window, request));
        return true;
    }
    // Late: another activation became current meanwhile. The window goes where this one stood.
    const Use placeholder = Use::app(request);
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_recent.size(); ++i) {
        const Use& u = m_recent[i];
        if (u == placeholder || (u.kind == Use::Kind::window && u.request == request)) {
            at = i;
            break;
        }
    }
    if (at < 0)
        return false;
    m_recent.insert(at, Use::windowUse(window, request));
    QSet<platform::WindowID> seen;
    QList<Use> rebuilt;
    rebuilt.reserve(m_recent.size());
    for (const Use& use : std::as_const(m_recent)) {
        if (use.kind == Use::Kind::window) {
            if (seen.contains(use.window))
                continue;
            seen.insert(use.window);
        } else if (use == placeholder) {
            continue;
        }
        rebuilt.append(use);
    }
    m_recent = std::move(rebuilt);
    if (m_recent.size() > capacity)
        m_recent.removeLast();
    m_revision = QUuid::createUuid();
    return true;
}

void WindowFocusHistory::switched(std::optional<platform::WindowID> to, qint32 pid,
                                  std::optional<platform::WindowID> previous) {
    if (m_current)
        invalidate(m_current->pid, !previous.has_value());
    invalidate(pid, false);
    m_current = newRequest(pid);
    if (previous)
        promote(Use::windowUse(*previous));
    promote(to ? Use::windowUse(*to, m_current) : Use::app(*m_current));
}

void WindowFocusHistory::reconcile(const QSet<platform::WindowID>& windows, const QUuid& revision) {
    // A listing that began before the last change may miss a window that has just appeared.
    if (revision != m_revision)
        return;
    m_recent.removeIf([&](const Use& u) { return u.kind == Use::Kind::window && !windows.contains(u.window); });
}

void WindowFocusHistory::terminated(qint32 pid) {
    invalidate(pid, false);
    if (m_current && m_current->pid == pid)
        m_current.reset();
    m_revision = QUuid::createUuid();
}

QList<qsizetype> WindowFocusHistory::order(const QList<WindowUseOrder::Entry>& entries,
                                           const QList<qsizetype>& baseline) const {
    // The first position, in baseline order, of each window and of each application.
    QHash<platform::WindowID, qsizetype> firstOfWindow;
    QHash<qint32, qsizetype> firstOfApp;
    for (qsizetype position : baseline) {
        const WindowUseOrder::Entry& entry = entries[position];
        if (entry.windowID && !firstOfWindow.contains(*entry.windowID))
            firstOfWindow.insert(*entry.windowID, position);
        if (!firstOfApp.contains(entry.pid))
            firstOfApp.insert(entry.pid, position);
    }
    QList<qsizetype> result;
    result.reserve(baseline.size());
    QSet<qsizetype> taken;
    for (const Use& use : m_recent) {
        const std::optional<qsizetype> match =
            use.kind == Use::Kind::window
                ? (firstOfWindow.contains(use.window) ? std::optional(firstOfWindow.value(use.window)) : std::nullopt)
                : (firstOfApp.contains(use.request->pid) ? std::optional(firstOfApp.value(use.request->pid))
                                                         : std::nullopt);
        // A use whose first match is taken adds nothing; later matches are not tried.
        if (match && !taken.contains(*match)) {
            taken.insert(*match);
            result.append(*match);
        }
    }
    for (qsizetype position : baseline) {
        if (!taken.contains(position))
            result.append(position);
    }
    return result;
}
