#pragma once

#include "core/features/AppFeature.h"
#include "core/features/FeaturePreset.h"
#include "core/process/DetachedProcess.h"

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

namespace platform {
class UserDefaults;
}
class FeatureServices;

// Turns the installed flags of the features into running services. Apart from the first-run
// preparation, the settings migrations and a backup's restore, it is the only writer of the flags:
// it installs and removes features, and after every change runs each affected feature's operation
// (start, re-sync or stop). It counts changes in `revision`, tells the command bar and the island,
// and knows when a removed feature stays loaded until the application restarts.
class FeatureRuntime : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    Q_PROPERTY(bool needsRestartToUnload READ needsRestartToUnload NOTIFY revisionChanged)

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

    FeatureRuntime(platform::UserDefaults& defaults, FeatureServices& services, RelaunchSetup relaunch,
                   QObject* parent = nullptr);
    FeatureRuntime(platform::UserDefaults& defaults, FeatureServices& services, QObject* parent = nullptr);
    // Over the standard settings and the shared services.
    explicit FeatureRuntime(RelaunchSetup relaunch, QObject* parent = nullptr);
    explicit FeatureRuntime(QObject* parent = nullptr);

    static FeatureRuntime& shared();

    // The shell ends the application through its own shutdown order.
    void setTerminateHandler(std::function<void()> terminate) { m_relaunch.terminate = std::move(terminate); }

    int revision() const { return m_revision; }
    // True once a feature loaded in this process is no longer installed: only a restart unloads it.
    bool needsRestartToUnload() const;
    int availableCount() const;
    // The features this machine can run or that are installed (fan control needs a fan).
    int installableCount() const;

    // Installs or removes the listed features. Installing the island for the first time brings its
    // extensions; `enablingFirstInstalls` switches on a feature's own settings on its first install.
    void setAvailable(const QList<AppFeature>& features, bool available, bool enablingFirstInstalls);
    void setAllAvailable(bool available);
    // Makes the installed set equal to `features` and switches `enableKeys` on; counts as a change
    // even when nothing changed.
    void replaceAvailable(const QSet<AppFeature>& features, const QStringList& enableKeys);
    void apply(FeaturePreset preset);

    // Runs the operation of every installed feature, in catalogue order (once, at launch).
    void syncAtLaunch();
    // Runs the operations of the listed features that are installed, in the list's order.
    void sync(const QList<AppFeature>& features);

    // Starts a detached child that opens the application again once this process has ended, then
    // ends this process normally. When the child cannot be started, nothing else happens: the
    // application keeps running and the caller gets the error to tell the user.
    platform::Status<DetachedProcess::Error> relaunchApp();

    // The lock file the running application holds for its whole life.
    static QString instanceLockFile();

Q_SIGNALS:
    void revisionChanged();

private:
    bool isAvailable(AppFeature feature) const;
    void write(AppFeature feature, bool available);
    void runOperation(AppFeature feature);
    void finishChange();

    platform::UserDefaults& m_defaults;
    FeatureServices& m_services;
    RelaunchSetup m_relaunch;
    int m_revision = 0;
    QSet<AppFeature> m_loadedThisSession;
};
