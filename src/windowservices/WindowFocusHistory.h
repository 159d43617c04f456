#pragma once

#include "windowservices/WindowUseOrder.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>
#include <optional>

// Which window each application activation focused, most recent first. It refines the plain use
// order: every window or application it knows comes first, in the order the user really used
// them. Each activation is a request with an identity of its own, so that a focused window read
// late is put where its activation stood, never in front of a later activation. A plain value:
// its owner guards it.
class WindowFocusHistory {
public:
    static constexpr int capacity = 256;

    // One application activation.
    struct Request {
        qint32 pid = 0;
        QUuid id;
        friend bool operator==(const Request&, const Request&) = default;
    };

    // One element of the history: an activated application whose focused window is not known
    // yet (it holds the application's place), or a used window with the activation that
    // recorded it while that link holds.
    struct Use {
        enum class Kind { app, window };
        Kind kind = Kind::window;
        platform::WindowID window = 0;  // window uses
        std::optional<Request> request; // always present for an application use

        static Use app(const Request& request) { return {Kind::app, 0, request}; }
        static Use windowUse(platform::WindowID window, std::optional<Request> request = std::nullopt) {
            return {Kind::window, window, request};
        }
        friend bool operator==(const Use&, const Use&) = default;
    };

    WindowFocusHistory();

    // A new activation of `pid`, which becomes current. Without recording (this application's own
    // activation while it hands the focus on) the current activation is let go instead.
    std::optional<Request> activate(qint32 pid, bool recording = true);
    // The window that `request` focused; false when the request is neither current nor known.
    bool focus(platform::WindowID window, const Request& request);
    // A switch committed in the switcher: to a window (or an application without one) of `pid`,
    // from the window that had the focus when the switcher opened.
    void switched(std::optional<platform::WindowID> to, qint32 pid, std::optional<platform::WindowID> previous);
    // Drops windows that no longer exist, unless the history changed since `revision` was read.
    void reconcile(const QSet<platform::WindowID>& windows, const QUuid& revision);
    void terminated(qint32 pid);
    // `baseline` (positions into `entries`) with what this history knows moved to the front.
    QList<qsizetype> order(const QList<WindowUseOrder::Entry>& entries, const QList<qsizetype>& baseline) const;

    const std::optional<Request>& current() const { return m_current; }
    const QUuid& revision() const { return m_revision; }
    const QList<Use>& recent() const { return m_recent; }

private:
    void promote(const Use& use);
    void invalidate(qint32 pid, bool keepingActivation);

    QList<Use> m_recent;
    std::optional<Request> m_current;
    QUuid m_revision;
};
