#pragma once

#include "platform/windows/WindowSystem.h"

#include <QtCore/QObject>
#include <memory>
#include <optional>

class WindowActivationContext;

// Watches the window an activation has just brought forward. When the user minimizes it soon
// afterwards, the window and application the user came from come back, instead of whatever the
// window manager would focus next. Main thread.
class SwitcherWindowMinimizeRestore : public QObject {
    Q_OBJECT
public:
    enum class Notification { windowMiniaturized, minimizeButtonPressed, focusedWindowChanged, mainWindowChanged };

    // None when the target window cannot be watched.
    static std::unique_ptr<SwitcherWindowMinimizeRestore>
    create(WindowActivationContext& activator, platform::WindowID windowID, qint32 targetPID, qint32 targetWindowOwnerPID,
           qint32 sourcePID, std::optional<platform::WindowID> sourceWindowID,
           std::optional<qint32> sourceWindowOwnerPID);
    ~SwitcherWindowMinimizeRestore() override;

    void handle(Notification notification);
    void scheduleRestorePulses(const QList<double>& delays, double completionDelay);
    static QList<double> denseRestoreDelays(double from, double through, double step);
    void invalidate();

    platform::WindowID windowID() const { return m_windowID; }
    qint32 targetPID() const { return m_targetPID; }
    qint32 targetWindowOwnerPID() const { return m_targetWindowOwnerPID; }
    qint32 sourcePID() const { return m_sourcePID; }
    std::optional<platform::WindowID> sourceWindowID() const { return m_sourceWindowID; }
    std::optional<qint32> sourceWindowOwnerPID() const { return m_sourceWindowOwnerPID; }
    std::optional<QString> targetBundleIdentifier() const { return m_targetBundleIdentifier; }
    std::optional<QString> sourceBundleIdentifier() const { return m_sourceBundleIdentifier; }
    bool minimizeIntentObserved() const { return m_minimizeIntentObserved; }
    bool isObserving() const { return m_watch != nullptr; }

private:
    explicit SwitcherWindowMinimizeRestore(WindowActivationContext& activator);
    void windowStateChanged();
    void applicationActivated(qint32 pid);

    WindowActivationContext& m_activator;
    platform::WindowID m_windowID = 0;
    qint32 m_targetPID = 0;
    qint32 m_targetWindowOwnerPID = 0;
    qint32 m_sourcePID = 0;
    std::optional<platform::WindowID> m_sourceWindowID;
    std::optional<qint32> m_sourceWindowOwnerPID;
    std::unique_ptr<platform::WindowWatch> m_watch;
    QMetaObject::Connection m_workspaceObserver;
    std::optional<platform::WindowID> m_lastFocused;
    // A target that was minimized when the watch began counts as minimized again only after it
    // has been seen restored: until the window manager has caught up it still reads hidden.
    bool m_targetSeenShown = false;
    bool m_minimizeIntentObserved = false;
    bool m_minimizeCompletionRestoreScheduled = false;
    std::optional<QString> m_targetBundleIdentifier;
    std::optional<QString> m_sourceBundleIdentifier;
};
