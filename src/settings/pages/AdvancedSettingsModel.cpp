#include "settings/pages/AdvancedSettingsModel.h"

#include "app/services/AppInfo.h"
#include "core/features/FeatureRuntime.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/settingsbackup/SettingsBackup.h"
#include "core/settingsbackup/SettingsBackupActions.h"
#include "platform/Platform.h"
#include "platform/ui/DialogService.h"
#include "settings/pages/SelfRemoval.h"

#include <QtCore/QPointer>

namespace {

AdvancedSettingsModel::Services sharedServices() {
    platform::Platform& platform = platform::Platform::shared();
    return {platform.userDefaults(), platform.dialogs(),     FeatureRuntime::shared(),
            SelfRemoval::shared(),   L10n::shared(),         AppInfo::version()};
}

} // namespace

AdvancedSettingsModel::AdvancedSettingsModel(QObject* parent) : AdvancedSettingsModel(sharedServices(), parent) {}

AdvancedSettingsModel::AdvancedSettingsModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)),
      m_backup(std::make_unique<SettingsBackup>(m_services.defaults, m_services.dialogs, m_services.features,
                                                m_services.appVersion)),
      m_backupActions(new SettingsBackupActions(*m_backup, m_services.dialogs, this)) {
    connect(&m_services.l10n, &L10n::languageChanged, this, &AdvancedSettingsModel::textsChanged);
    connect(&m_services.l10n, &L10n::languageChanged, this, &AdvancedSettingsModel::stateChanged);
    connect(m_backupActions, &SettingsBackupActions::stateChanged, this, &AdvancedSettingsModel::stateChanged);
    connect(&m_services.removal, &SelfRemoval::runningChanged, this, &AdvancedSettingsModel::stateChanged);
    connect(&m_services.removal, &SelfRemoval::providedChanged, this, &AdvancedSettingsModel::stateChanged);
}

AdvancedSettingsModel::~AdvancedSettingsModel() {
    // The actions hold the backup: they go first.
    delete m_backupActions;
}

namespace {
const BackupFeatureStrings& backupTexts(const L10n& l10n) { return FeatureStrings::backup(l10n.language()); }
} // namespace

QString AdvancedSettingsModel::backupTitle() const { return backupTexts(m_services.l10n).title; }
QString AdvancedSettingsModel::backupDescription() const { return backupTexts(m_services.l10n).description; }
QString AdvancedSettingsModel::exportTitle() const { return backupTexts(m_services.l10n).exportButton; }
QString AdvancedSettingsModel::importTitle() const { return backupTexts(m_services.l10n).importButton; }

QString AdvancedSettingsModel::exportOutcome() const {
    if (m_backupActions->exportResult().isEmpty())
        return {};
    return m_backupActions->exportSucceeded() ? QStringLiteral("saved") : QStringLiteral("failed");
}

QString AdvancedSettingsModel::exportOutcomeText() const { return m_backupActions->exportResult(); }
QString AdvancedSettingsModel::importFailureText() const { return m_backupActions->importFailureNote(); }
QString AdvancedSettingsModel::permissionsTitle() const { return m_services.l10n.s().advancedResetSection; }
QString AdvancedSettingsModel::permissionsDescription() const { return m_services.l10n.s().advancedResetDescription; }
QString AdvancedSettingsModel::clearTitle() const { return m_services.l10n.s().advancedClearButton; }
bool AdvancedSettingsModel::canClear() const { return m_services.removal.isProvided() && !working(); }

QString AdvancedSettingsModel::clearOutcome() const {
    if (!m_cleared)
        return {};
    return *m_cleared ? QStringLiteral("cleared") : QStringLiteral("failed");
}

QString AdvancedSettingsModel::clearOutcomeText() const {
    if (!m_cleared)
        return {};
    return *m_cleared ? m_services.l10n.s().advancedCleared : m_services.l10n.s().advancedClearFailed;
}

QString AdvancedSettingsModel::uninstallTitle() const { return m_services.l10n.s().advancedUninstallSection; }
QString AdvancedSettingsModel::uninstallDescription() const { return m_services.l10n.s().advancedUninstallDescription; }
QString AdvancedSettingsModel::uninstallButtonTitle() const { return m_services.l10n.s().advancedUninstallButton; }
bool AdvancedSettingsModel::canUninstall() const { return m_services.removal.isProvided() && !working(); }
bool AdvancedSettingsModel::working() const { return m_services.removal.isRunning(); }

void AdvancedSettingsModel::exportSettings() {
    if (backupEnabled())
        m_backupActions->exportSettings();
}

void AdvancedSettingsModel::importSettings() {
    if (backupEnabled())
        m_backupActions->importSettings();
}

void AdvancedSettingsModel::clearPermissions() {
    if (!canClear())
        return;
    const Strings& s = m_services.l10n.s();
    if (!m_services.dialogs.confirm({s.advancedClearConfirmTitle, s.advancedClearConfirmBody, s.advancedClearButton}))
        return;
    if (m_cleared) {
        m_cleared.reset();
        Q_EMIT stateChanged();
    }
    // The outcome for a page that is gone meanwhile is dropped.
    QPointer<AdvancedSettingsModel> self(this);
    m_services.removal.clearPermissions([self](bool cleared) {
        if (!self)
            return;
        self->m_cleared = cleared;
        Q_EMIT self->stateChanged();
    });
}

void AdvancedSettingsModel::uninstall() {
    if (!canUninstall())
        return;
    const Strings& s = m_services.l10n.s();
    if (!m_services.dialogs.confirm(
            {s.advancedUninstallConfirmTitle, s.advancedUninstallConfirmBody, s.advancedUninstallButton}))
        return;
    // A stop is told even when the page was left meanwhile: nothing else would tell it.
    m_services.removal.uninstallCompletely([dialogs = &m_services.dialogs, l10n = &m_services.l10n](const QString& message) {
        dialogs->showMessage(
            {l10n->s().advancedUninstallFailedTitle, message, platform::DialogService::MessageStyle::Warning});
    });
}
