import QtQuick
import Quorvelle.SettingsPages

// The Advanced page over the application's services, as the settings window shows it.
AdvancedSettings {
    model: AdvancedSettingsModel {}
}
