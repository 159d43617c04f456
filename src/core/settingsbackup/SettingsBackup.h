#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <functional>
#include <optional>

class FeatureRuntime;

namespace platform {
class DialogService;
class UserDefaults;
} // namespace platform

// Export and import of all settings as a property-list file, with the rules of
// SettingsBackupSupport. Everything runs on the main thread and blocks it while a panel is open or
// a file is read.
class SettingsBackup {
public:
    // `appVersion` is written into every backup for information.
    SettingsBackup(platform::UserDefaults& defaults, platform::DialogService& dialogs, FeatureRuntime& runtime,
                   QString appVersion);

    static inline const QString proposedFileName = QStringLiteral("Quorvelle Settings.plist");
    // A larger file is no backup: it is refused before it is read.
    static constexpr qint64 maximumFileSize = 16 * 1024 * 1024;

    // What a feature does around a backup: before the settings are read for an export (once the
    // place is chosen), and first of all in an import, before anything is written. A feature
    // keeping data of its own registers here from its module.
    struct Preparation {
        std::function<void()> beforeExport;
        std::function<void()> beforeRestore;
    };
    static void addPreparation(Preparation preparation);
    static void removePreparations();

    // Asks for a place and writes the backup there as an XML property list, atomically. Nothing
    // when the user cancelled; false when the file could not be produced or written.
    std::optional<bool> runExportPanel();
    // Asks for a file to import; nothing when the user cancelled.
    std::optional<QString> runImportPanel();
    // The checked settings of a backup file; nothing when the file cannot be read, is larger than
    // maximumFileSize, is no property list (XML or binary) with a dictionary at its root, or is not
    // a backup of format version 1.
    std::optional<QVariantMap> readSettings(const QString& path) const;

    enum class ApplyResult {
        Relaunching,    // the settings are on disk and the application is ending to start again
        RelaunchFailed, // the settings are on disk but the application could not start again
        NotSaved,       // the settings could not be saved; the store is as it was
    };
    // Replaces the settings with `settings` (as readSettings() gave them) in one batch, keeping
    // this machine's path-bound values, saves the store and relaunches the application.
    ApplyResult applyAndRelaunch(const QVariantMap& settings);

private:
    QVariantMap rootForExport() const;

    platform::UserDefaults& m_defaults;
    platform::DialogService& m_dialogs;
    FeatureRuntime& m_runtime;
    QString m_appVersion;
};
