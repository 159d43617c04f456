#pragma once

#include <QtCore/QString>

// The texts of the settings backup (English). Kept in this one place until the feature text
// catalogs carry them.
struct BackupFeatureStrings {
    QString exportButton = QStringLiteral("Export settings…");
    QString importButton = QStringLiteral("Import settings…");
    QString exported = QStringLiteral("Backup saved");
    QString exportFailed = QStringLiteral("Could not save the backup.");
    QString invalidFile = QStringLiteral("This file is not a valid Quorvelle backup.");
    QString importConfirmTitle = QStringLiteral("Import these settings?");
    QString importAction = QStringLiteral("Import and restart");
    QString importMissingIslandBody = QStringLiteral(
        "This backup has no Dynamic Island settings. This Mac’s island settings will be kept. Re-export with "
        "Quorvelle 3.4 or newer on the other Mac to copy them. Other settings will be imported and the app will "
        "restart.");
    QString importConfirmBody = QStringLiteral(
        "Your current settings are replaced by the file’s and the app restarts. Nothing else on this Mac is touched.");
    // The imported settings could not be written to disk; the store was put back as it was.
    QString importNotSaved = QStringLiteral("The settings could not be saved. Your current settings are unchanged.");
    // The imported settings are saved but the application could not start itself again.
    QString restartNeededTitle = QStringLiteral("Restart Quorvelle");
    QString restartNeededBody = QStringLiteral(
        "The settings were imported, but Quorvelle could not restart by itself. Quit Quorvelle and open it again "
        "to use them.");
};
