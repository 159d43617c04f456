import QtQuick
import Quorvelle.SettingsPages

// The About page over the application's facts, as the settings window shows it.
AboutSettings {
    model: AboutSettingsModel {}
}
