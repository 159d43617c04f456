#include "core/features/FeatureRuntime.h"

#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <QtCore/QCoreApplication>

FeatureRuntime::FeatureRuntime(QObject* parent) : QObject(parent) {}

FeatureRuntime::FeatureRuntime(RelaunchSetup relaunch, QObject* parent) : QObject(parent), m_relaunch(std::move(relaunch)) {}

FeatureRuntime& FeatureRuntime::shared() {
    static FeatureRuntime runtime;
    return runtime;
}

QString FeatureRuntime::instanceLockFile() { return platform::Paths::instanceLockFile(); }

platform::Status<DetachedProcess::Error> FeatureRuntime::relaunchApp() {
    const QString executable =
        m_relaunch.executable.isEmpty() ? QCoreApplication::applicationFilePath() : m_relaunch.executable;
    const QString lockFile = m_relaunch.lockFile.isEmpty() ? instanceLockFile() : m_relaunch.lockFile;
    const QString waiter = m_relaunch.waiter.isEmpty() ? DetachedProcess::waiterPath() : m_relaunch.waiter;

    const auto started =
        DetachedProcess::spawnAfterLockRelease(lockFile, executable, {}, waiter, m_relaunch.waitLimitSeconds);
    if (!started) {
        qCWarning(lcApp).noquote() << "cannot relaunch:" << started.error().description;
        return started.error();
    }
    if (m_relaunch.terminate)
        m_relaunch.terminate();
    else
        QCoreApplication::quit();
    return {};
}
