#pragma once

#include "core/system/DetachedProcess.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>

// Runs the services of the installed features, and relaunches the application when a change only
// takes effect in a fresh process.
class FeatureRuntime : public QObject {
    Q_OBJECT
public:
    // What a relaunch starts, what it waits for, and how this process ends. Empty fields take the
    // running application's own: its executable, the instance lock it holds for its whole life,
    // the waiter beside it, and QCoreApplication::quit.
    struct RelaunchSetup {
        QString executable;
        QString lockFile;
        QString waiter;
        int waitLimitSeconds = DetachedProcess::defaultWaitLimitSeconds;
        std::function<void()> terminate;
    };

    explicit FeatureRuntime(QObject* parent = nullptr);
    explicit FeatureRuntime(RelaunchSetup relaunch, QObject* parent = nullptr);

    static FeatureRuntime& shared();

    // The shell ends the application through its own shutdown order.
    void setTerminateHandler(std::function<void()> terminate) { m_relaunch.terminate = std::move(terminate); }

    // Starts a detached child that opens the application again once this process has ended, then
    // ends this process normally. When the child cannot be started, nothing else happens: the
    // application keeps running and the caller gets the error to tell the user.
    platform::Status<DetachedProcess::Error> relaunchApp();

    // The lock file the running application holds for its whole life.
    static QString instanceLockFile();

private:
    RelaunchSetup m_relaunch;
};
