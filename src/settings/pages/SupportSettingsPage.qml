import QtQuick
import Quorvelle.SettingsPages

// The Support page over the maker's links of this build, as the settings window shows it.
SupportSettings {
    model: SupportSettingsModel {}
}
