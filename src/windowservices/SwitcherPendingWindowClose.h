#pragma once

#include "windowservices/SwitcherItem.h"

#include <QtCore/QObject>
#include <functional>

class WindowActivationContext;

// Closes a window that cannot be closed at once because it is on another desktop: it goes
// there through an activation, asks the window to close every 0.1 s for up to 4 s, reports the
// outcome once and, when the application had been hidden and the user has not used it since,
// hides it again. Main thread.
class SwitcherPendingWindowClose : public QObject {
    Q_OBJECT
public:
    static constexpr double pollInterval = 0.1;
    static constexpr double timeLimit = 4.0;

    SwitcherPendingWindowClose(WindowActivationContext& activator, const SwitcherItem& item, bool restoresHiddenApp,
                               bool usesSpaceHop, std::function<void(bool)> completion);
    ~SwitcherPendingWindowClose() override;

    const SwitcherItem& item() const { return m_item; }
    bool usesSpaceHop() const { return m_usesSpaceHop; }
    bool restoresHiddenApp() const { return m_restoresHiddenApp; }
    bool appWasReactivated() const { return m_appWasReactivated; }
    void setRevealGeneration(std::optional<quint64> generation) { m_revealGeneration = generation; }
    void poll();
    void finish(bool success);

private:
    WindowActivationContext& m_activator;
    SwitcherItem m_item;
    bool m_restoresHiddenApp;
    bool m_usesSpaceHop;
    std::function<void(bool)> m_completion;
    double m_deadline;
    bool m_completed = false;
    std::optional<quint64> m_revealGeneration;
    QMetaObject::Connection m_activationObserver;
    bool m_observedExpectedActivation;
    bool m_appWasReactivated = false;
};
