#include "core/settingsbackup/SettingsBackup.h"

#include "core/features/FeatureRuntime.h"
#include "core/settings/DefaultsKey.h"
#include "core/settingsbackup/PortableSettings.h"
#include "core/settingsbackup/SettingsBackupSupport.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/RegularFile.h"
#include "platform/settings/PlistCodec.h"
#include "platform/settings/UserDefaults.h"
#include "platform/ui/DialogService.h"

#include <QtCore/QSet>

using platform::Plist::Type;
using platform::Plist::typeOf;

namespace {

bool isTextList(const QVariant& value) {
    if (typeOf(value) != Type::Array)
        return false;
    const QVariantList list = value.toList();
    return std::all_of(list.begin(), list.end(), [](const QVariant& v) { return typeOf(v) == Type::String; });
}

} // namespace

SettingsBackup::SettingsBackup(platform::UserDefaults& defaults, platform::DialogService& dialogs,
                               FeatureRuntime& runtime, QString appVersion)
    : m_defaults(defaults), m_dialogs(dialogs), m_runtime(runtime), m_appVersion(std::move(appVersion)) {}

QVariantMap SettingsBackup::rootForExport() const {
    return SettingsBackupSupport::payload(m_appVersion, [this](const QString& key) { return m_defaults.object(key); });
}

namespace {
std::vector<SettingsBackup::Preparation>& preparations() {
    static std::vector<SettingsBackup::Preparation> list;
    return list;
}
} // namespace

void SettingsBackup::addPreparation(Preparation preparation) { preparations().push_back(std::move(preparation)); }

void SettingsBackup::removePreparations() { preparations().clear(); }

std::optional<bool> SettingsBackup::runExportPanel() {
    const auto path = m_dialogs.chooseSaveLocation({proposedFileName, {QStringLiteral("*.plist")}, true});
    if (!path || path->isEmpty())
        return std::nullopt;
    for (const Preparation& preparation : preparations())
        if (preparation.beforeExport)
            preparation.beforeExport();
    const auto xml = platform::PlistCodec::encodeXml(rootForExport());
    if (!xml)
        return false;
    return platform::AtomicFile::write(*path, xml.value()).ok();
}

std::optional<QString> SettingsBackup::runImportPanel() {
    const auto path = m_dialogs.chooseFileToOpen({{QStringLiteral("*.plist"), QStringLiteral("*.xml")}});
    if (!path || path->isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QVariantMap> SettingsBackup::readSettings(const QString& path) const {
    const auto file = platform::RegularFile::read(path, maximumFileSize);
    if (!file)
        return std::nullopt;
    const auto root = platform::PlistCodec::decode(file.value().bytes);
    if (!root || typeOf(root.value()) != Type::Dictionary)
        return std::nullopt;
    return SettingsBackupSupport::sanitizedSettings(root.value().toMap());
}

SettingsBackup::ApplyResult SettingsBackup::applyAndRelaunch(const QVariantMap& settings) {
    using namespace SettingsBackupSupport;
    for (const Preparation& preparation : preparations())
        if (preparation.beforeRestore)
            preparation.beforeRestore();

    // This machine's path-bound values, read before anything changes.
    std::vector<std::function<void(const QVariantMap&, QVariantMap&)>> restores;
    for (const PortableSettingsRule& rule : PortableSettings::rules()) {
        if (rule.prepareRestore)
            restores.push_back(rule.prepareRestore(m_defaults));
    }
    QList<std::pair<QString, QStringList>> carriedPaths;
    for (const QString& key : mouseExceptionKeys() + QStringList{DefaultsKey::windowLayoutIgnoredApps})
        carriedPaths.append({key, pathIdentities(m_defaults.stringArrayValue(key).value_or(QStringList()))});

    const QSet<QString> clear = keysToClear(settings);
    QVariantMap writes = settings;
    for (const auto& restore : restores) {
        if (restore)
            restore(settings, writes);
    }
    for (const auto& [key, paths] : carriedPaths) {
        if (paths.isEmpty())
            continue;
        // What the store answers once the batch is in: the imported list, else the registered one.
        QVariant list = writes.contains(key) ? writes.value(key) : clear.contains(key) ? QVariant() : m_defaults.persistentValue(key);
        if (!isTextList(list))
            list = m_defaults.registeredValue(key);
        const QStringList restored = isTextList(list) ? list.toStringList() : QStringList();
        writes.insert(key, restoredExceptionList(restored, paths));
    }

    // One batch, then saved, before the application ends: the new process reads the file.
    const QVariantMap before = m_defaults.persistentDomain();
    if (!m_defaults.applyChanges(writes, QStringList(clear.begin(), clear.end())))
        return ApplyResult::NotSaved;
    if (!m_defaults.synchronize()) {
        QSet<QString> touched = clear;
        for (auto it = writes.keyBegin(); it != writes.keyEnd(); ++it)
            touched.insert(*it);
        QVariantMap previous;
        QStringList absent;
        for (const QString& key : touched) {
            if (before.contains(key))
                previous.insert(key, before.value(key));
            else
                absent.append(key);
        }
        m_defaults.applyChanges(previous, absent);
        return ApplyResult::NotSaved;
    }
    return m_runtime.relaunchApp() ? ApplyResult::Relaunching : ApplyResult::RelaunchFailed;
}
