#include "core/features/FeatureRuntime.h"

#include "core/features/FeatureKeys.h"
#include "core/features/FeatureServices.h"
#include "platform/Platform.h"
#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QCoreApplication>

FeatureRuntime::FeatureRuntime(platform::UserDefaults& defaults, FeatureServices& services, RelaunchSetup relaunch,
                               QObject* parent)
    : QObject(parent), m_defaults(defaults), m_services(services), m_relaunch(std::move(relaunch)) {
    for (AppFeature feature : allAppFeatures) {
        if (isAvailable(feature))
            m_loadedThisSession.insert(feature);
    }
}

FeatureRuntime::FeatureRuntime(platform::UserDefaults& defaults, FeatureServices& services, QObject* parent)
    : FeatureRuntime(defaults, services, RelaunchSetup{}, parent) {}

FeatureRuntime::FeatureRuntime(RelaunchSetup relaunch, QObject* parent)
    : FeatureRuntime(platform::Platform::shared().userDefaults(), FeatureServices::shared(), std::move(relaunch),
                     parent) {}

FeatureRuntime::FeatureRuntime(QObject* parent) : FeatureRuntime(RelaunchSetup{}, parent) {}

FeatureRuntime& FeatureRuntime::shared() {
    static FeatureRuntime runtime;
    return runtime;
}

bool FeatureRuntime::isAvailable(AppFeature feature) const { return ::isAvailable(feature, m_defaults); }

void FeatureRuntime::write(AppFeature feature, bool available) {
    m_defaults.setValue(availabilityKey(feature), available);
    if (available)
        m_loadedThisSession.insert(feature);
}

void FeatureRuntime::runOperation(AppFeature feature) { m_services.run(feature); }

bool FeatureRuntime::needsRestartToUnload() const {
    for (AppFeature feature : m_loadedThisSession) {
        if (!isAvailable(feature))
            return true;
    }
    return false;
}

int FeatureRuntime::availableCount() const {
    int count = 0;
    for (AppFeature feature : allAppFeatures)
        count += isAvailable(feature) ? 1 : 0;
    return count;
}

int FeatureRuntime::installableCount() const {
    int count = 0;
    for (AppFeature feature : allAppFeatures)
        count += isHardwareSupported(feature) || isAvailable(feature) ? 1 : 0;
    return count;
}

void FeatureRuntime::setAvailable(const QList<AppFeature>& requested, bool available, bool enablingFirstInstalls) {
    QList<AppFeature> list = requested;
    bool addedExtensions = false;
    if (available && list.contains(AppFeature::notch) && !isAvailable(AppFeature::notch) &&
        !m_defaults.boolValue(FeatureKeys::notchInitialExtensionsInstalled)) {
        for (AppFeature extension : dynamicIslandExtensions()) {
            if (!list.contains(extension))
                list.append(extension);
        }
        addedExtensions = true;
    }

    const QVariantMap saved = m_defaults.persistentDomain();
    bool changed = false;
    for (AppFeature feature : list) {
        if (isAvailable(feature) == available)
            continue;
        if (available) {
            if (!isHardwareSupported(feature))
                continue;
            if (enablingFirstInstalls)
                enableOnFirstInstall(feature, m_defaults, saved);
        }
        write(feature, available);
        runOperation(feature);
        changed = true;
    }

    if (addedExtensions && isAvailable(AppFeature::notch))
        m_defaults.setValue(FeatureKeys::notchInitialExtensionsInstalled, true);
    if (changed)
        finishChange();
}

void FeatureRuntime::setAllAvailable(bool available) {
    setAvailable(QList<AppFeature>(allAppFeatures.begin(), allAppFeatures.end()), available, false);
}

void FeatureRuntime::replaceAvailable(const QSet<AppFeature>& wanted, const QStringList& enableKeys) {
    for (const QString& key : enableKeys)
        m_defaults.setValue(key, true);

    const QVariantMap saved = m_defaults.persistentDomain();
    for (AppFeature feature : allAppFeatures) {
        const bool installed = isAvailable(feature);
        const bool install = wanted.contains(feature) && !installed && isHardwareSupported(feature);
        const bool remove = !wanted.contains(feature) && installed;
        if (!install && !remove)
            continue;
        if (install)
            enableOnFirstInstall(feature, m_defaults, saved);
        write(feature, install);
        runOperation(feature);
    }
    // Every member runs once more, so services whose settings the keys above changed follow them.
    for (AppFeature feature : wanted) {
        if (isAvailable(feature))
            runOperation(feature);
    }
    if (wanted.contains(AppFeature::notch) && isAvailable(AppFeature::notch))
        m_defaults.setValue(FeatureKeys::notchInitialExtensionsInstalled, true);
    finishChange();
}

void FeatureRuntime::apply(FeaturePreset preset) {
    replaceAvailable(FeaturePresetSupport::features(preset), FeaturePresetSupport::enableKeys(preset));
}

void FeatureRuntime::syncAtLaunch() {
    // Nothing ran before the launch: what is installed now is what this process loads, whatever
    // the flags said when the runtime was made (the first-run preparation may have changed them).
    for (AppFeature feature : allAppFeatures) {
        if (isAvailable(feature))
            m_loadedThisSession.insert(feature);
        else
            m_loadedThisSession.remove(feature);
    }
    for (AppFeature feature : allAppFeatures) {
        if (!isAvailable(feature))
            continue;
        if (m_services.run(feature))
            qCInfo(lcApp).noquote() << "feature started:" << rawValue(feature);
        else if (hasServices(feature))
            qCInfo(lcApp).noquote() << "feature installed, its services are not built yet:" << rawValue(feature);
    }
}

void FeatureRuntime::sync(const QList<AppFeature>& features) {
    for (AppFeature feature : features) {
        if (isAvailable(feature))
            runOperation(feature);
    }
}

void FeatureRuntime::finishChange() {
    ++m_revision;
    Q_EMIT revisionChanged();
    m_services.noteHubChange();
    // The island re-syncs every page and extension.
    if (isAvailable(AppFeature::notch))
        runOperation(AppFeature::notch);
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
