import QtQuick
import Quorvelle.SettingsPages

// The General page over the application's services, as the settings window shows it.
GeneralSettings {
    model: GeneralSettingsModel {}
}
