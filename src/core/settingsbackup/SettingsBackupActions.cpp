#include "core/settingsbackup/SettingsBackupActions.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/settingsbackup/SettingsBackup.h"
#include "core/settingsbackup/SettingsBackupSupport.h"
#include "platform/ui/DialogService.h"

namespace {

const BackupFeatureStrings& texts() { return FeatureStrings::backup(L10n::shared().language()); }

} // namespace

SettingsBackupActions::SettingsBackupActions(SettingsBackup& backup, platform::DialogService& dialogs, QObject* parent)
    : QObject(parent), m_backup(backup), m_dialogs(dialogs) {
    connect(&L10n::shared(), &L10n::languageChanged, this, &SettingsBackupActions::stateChanged);
}

QString SettingsBackupActions::exportResult() const {
    switch (m_exportResult) {
    case ExportResult::saved:
        return texts().exported;
    case ExportResult::failed:
        return texts().exportFailed;
    case ExportResult::none:
        break;
    }
    return {};
}

QString SettingsBackupActions::importFailureNote() const {
    switch (m_importFailure) {
    case ImportFailure::invalidFile:
        return texts().invalidFile;
    case ImportFailure::notSaved:
        return texts().importNotSaved;
    case ImportFailure::none:
        break;
    }
    return {};
}

void SettingsBackupActions::setState(ExportResult exportResult, ImportFailure importFailure) {
    if (exportResult == m_exportResult && importFailure == m_importFailure)
        return;
    m_exportResult = exportResult;
    m_importFailure = importFailure;
    Q_EMIT stateChanged();
}

void SettingsBackupActions::exportSettings() {
    setState(m_exportResult, ImportFailure::none);
    const auto written = m_backup.runExportPanel();
    setState(written ? (*written ? ExportResult::saved : ExportResult::failed) : ExportResult::none, ImportFailure::none);
}

void SettingsBackupActions::importSettings() {
    setState(ExportResult::none, ImportFailure::none);
    const auto path = m_backup.runImportPanel();
    if (!path)
        return;
    const auto settings = m_backup.readSettings(*path);
    if (!settings) {
        setState(ExportResult::none, ImportFailure::invalidFile);
        return;
    }
    const bool keepsIsland = SettingsBackupSupport::omitsDynamicIslandSettings(*settings);
    if (!m_dialogs.confirm({texts().importConfirmTitle,
                            keepsIsland ? texts().importMissingIslandBody : texts().importConfirmBody,
                            texts().importAction}))
        return;
    switch (m_backup.applyAndRelaunch(*settings)) {
    case SettingsBackup::ApplyResult::Relaunching:
        break;
    case SettingsBackup::ApplyResult::NotSaved:
        setState(ExportResult::none, ImportFailure::notSaved);
        break;
    case SettingsBackup::ApplyResult::RelaunchFailed:
        m_dialogs.showMessage({texts().restartNeededTitle, texts().restartNeededBody,
                               platform::DialogService::MessageStyle::Warning});
        break;
    }
}
