#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class FeatureRuntime;
class L10n;
class SelfRemoval;
class SettingsBackup;
class SettingsBackupActions;

namespace platform {
class DialogService;
class UserDefaults;
} // namespace platform

// The Advanced page: the settings backup (export and import), clearing every permission and hook
// the application set up, and removing the application. The two destructive actions ask first and
// then run through SelfRemoval; while one runs, neither can start again and the backup buttons
// rest as well, so no import relaunches the application in the middle of a removal. Outcome lines
// start empty each time the page is built.
class AdvancedSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString backupTitle READ backupTitle NOTIFY textsChanged)
    Q_PROPERTY(QString backupDescription READ backupDescription NOTIFY textsChanged)
    Q_PROPERTY(QString exportTitle READ exportTitle NOTIFY textsChanged)
    Q_PROPERTY(QString importTitle READ importTitle NOTIFY textsChanged)
    // "" (nothing to show), "saved" or "failed", with the words.
    Q_PROPERTY(QString exportOutcome READ exportOutcome NOTIFY stateChanged)
    Q_PROPERTY(QString exportOutcomeText READ exportOutcomeText NOTIFY stateChanged)
    Q_PROPERTY(QString importFailureText READ importFailureText NOTIFY stateChanged)
    Q_PROPERTY(bool backupEnabled READ backupEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString permissionsTitle READ permissionsTitle NOTIFY textsChanged)
    Q_PROPERTY(QString permissionsDescription READ permissionsDescription NOTIFY textsChanged)
    Q_PROPERTY(QString clearTitle READ clearTitle NOTIFY textsChanged)
    Q_PROPERTY(bool canClear READ canClear NOTIFY stateChanged)
    // "" (nothing to show), "cleared" or "failed", with the words.
    Q_PROPERTY(QString clearOutcome READ clearOutcome NOTIFY stateChanged)
    Q_PROPERTY(QString clearOutcomeText READ clearOutcomeText NOTIFY stateChanged)
    Q_PROPERTY(QString uninstallTitle READ uninstallTitle NOTIFY textsChanged)
    Q_PROPERTY(QString uninstallDescription READ uninstallDescription NOTIFY textsChanged)
    Q_PROPERTY(QString uninstallButtonTitle READ uninstallButtonTitle NOTIFY textsChanged)
    Q_PROPERTY(bool canUninstall READ canUninstall NOTIFY stateChanged)
    // A clear or an uninstall is running.
    Q_PROPERTY(bool working READ working NOTIFY stateChanged)

public:
    struct Services {
        platform::UserDefaults& defaults;
        platform::DialogService& dialogs;
        FeatureRuntime& features;
        SelfRemoval& removal;
        L10n& l10n;
        // Written into every backup.
        QString appVersion;
    };

    // Over the application's shared services (the view makes it so).
    explicit AdvancedSettingsModel(QObject* parent = nullptr);
    AdvancedSettingsModel(Services services, QObject* parent = nullptr);
    ~AdvancedSettingsModel() override;

    QString backupTitle() const;
    QString backupDescription() const;
    QString exportTitle() const;
    QString importTitle() const;
    QString exportOutcome() const;
    QString exportOutcomeText() const;
    QString importFailureText() const;
    bool backupEnabled() const { return !working(); }
    QString permissionsTitle() const;
    QString permissionsDescription() const;
    QString clearTitle() const;
    bool canClear() const;
    QString clearOutcome() const;
    QString clearOutcomeText() const;
    QString uninstallTitle() const;
    QString uninstallDescription() const;
    QString uninstallButtonTitle() const;
    bool canUninstall() const;
    bool working() const;

    Q_INVOKABLE void exportSettings();
    Q_INVOKABLE void importSettings();
    // Asks first; then clears and shows how it went.
    Q_INVOKABLE void clearPermissions();
    // Asks first; then removes the application, which quits. A stop is told in an alert.
    Q_INVOKABLE void uninstall();

Q_SIGNALS:
    void textsChanged();
    void stateChanged();

private:
    Services m_services;
    std::unique_ptr<SettingsBackup> m_backup;
    SettingsBackupActions* m_backupActions;
    std::optional<bool> m_cleared;
};
