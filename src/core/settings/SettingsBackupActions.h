#pragma once

#include "core/settings/SettingsBackupTexts.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class SettingsBackup;

namespace platform {
class DialogService;
}

// The export and import buttons of the settings window's Advanced page: what they run and the
// result or failure note the page shows under them.
class SettingsBackupActions : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString exportResult READ exportResult NOTIFY stateChanged)
    Q_PROPERTY(QString importFailureNote READ importFailureNote NOTIFY stateChanged)
public:
    SettingsBackupActions(SettingsBackup& backup, platform::DialogService& dialogs, BackupFeatureStrings texts = {},
                          QObject* parent = nullptr);

    QString exportResult() const { return m_exportResult; }
    QString importFailureNote() const { return m_importFailureNote; }

    // Writes a backup to a place the user chooses and reports how it went.
    Q_INVOKABLE void exportSettings();
    // Reads a backup the user chooses, asks for confirmation, then applies it and relaunches.
    Q_INVOKABLE void importSettings();

Q_SIGNALS:
    void stateChanged();

private:
    void setState(const QString& exportResult, const QString& importFailureNote);

    SettingsBackup& m_backup;
    platform::DialogService& m_dialogs;
    BackupFeatureStrings m_texts;
    QString m_exportResult;
    QString m_importFailureNote;
};
