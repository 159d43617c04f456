#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class SettingsBackup;

namespace platform {
class DialogService;
}

// The export and import buttons of the settings window's Advanced page: what they run and the
// result or failure note the page shows under them, in the current interface language.
class SettingsBackupActions : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString exportResult READ exportResult NOTIFY stateChanged)
    // The last export wrote its file (the result is shown as a success).
    Q_PROPERTY(bool exportSucceeded READ exportSucceeded NOTIFY stateChanged)
    Q_PROPERTY(QString importFailureNote READ importFailureNote NOTIFY stateChanged)
public:
    SettingsBackupActions(SettingsBackup& backup, platform::DialogService& dialogs, QObject* parent = nullptr);

    QString exportResult() const;
    bool exportSucceeded() const { return m_exportResult == ExportResult::saved; }
    QString importFailureNote() const;

    // Writes a backup to a place the user chooses and reports how it went.
    Q_INVOKABLE void exportSettings();
    // Reads a backup the user chooses, asks for confirmation, then applies it and relaunches.
    Q_INVOKABLE void importSettings();

Q_SIGNALS:
    // Also on a change of language: the notes are worded again.
    void stateChanged();

private:
    enum class ExportResult { none, saved, failed };
    enum class ImportFailure { none, invalidFile, notSaved };

    void setState(ExportResult exportResult, ImportFailure importFailure);

    SettingsBackup& m_backup;
    platform::DialogService& m_dialogs;
    ExportResult m_exportResult = ExportResult::none;
    ImportFailure m_importFailure = ImportFailure::none;
};
