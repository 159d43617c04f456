#include "core/settings/SettingsBackupActions.h"

#include "core/settings/SettingsBackup.h"
#include "core/settings/SettingsBackupSupport.h"
#include "platform/ui/DialogService.h"

SettingsBackupActions::SettingsBackupActions(SettingsBackup& backup, platform::DialogService& dialogs,
                                             BackupFeatureStrings texts, QObject* parent)
    : QObject(parent), m_backup(backup), m_dialogs(dialogs), m_texts(std::move(texts)) {}

void SettingsBackupActions::setState(const QString& exportResult, const QString& importFailureNote) {
    if (exportResult == m_exportResult && importFailureNote == m_importFailureNote)
        return;
    m_exportResult = exportResult;
    m_importFailureNote = importFailureNote;
    Q_EMIT stateChanged();
}

void SettingsBackupActions::exportSettings() {
    setState(m_exportResult, QString());
    const auto written = m_backup.runExportPanel();
    setState(written ? (*written ? m_texts.exported : m_texts.exportFailed) : QString(), QString());
}

void SettingsBackupActions::importSettings() {
    setState(QString(), QString());
    const auto path = m_backup.runImportPanel();
    if (!path)
        return;
    const auto settings = m_backup.readSettings(*path);
    if (!settings) {
        setState(QString(), m_texts.invalidFile);
        return;
    }
    const bool keepsIsland = SettingsBackupSupport::omitsDynamicIslandSettings(*settings);
    if (!m_dialogs.confirm({m_texts.importConfirmTitle,
                            keepsIsland ? m_texts.importMissingIslandBody : m_texts.importConfirmBody,
                            m_texts.importAction}))
        return;
    switch (m_backup.applyAndRelaunch(*settings)) {
    case SettingsBackup::ApplyResult::Relaunching:
        break;
    case SettingsBackup::ApplyResult::NotSaved:
        setState(QString(), m_texts.importNotSaved);
        break;
    case SettingsBackup::ApplyResult::RelaunchFailed:
        m_dialogs.showMessage({m_texts.restartNeededTitle, m_texts.restartNeededBody,
                               platform::DialogService::MessageStyle::Warning});
        break;
    }
}
