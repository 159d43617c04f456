import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Panel

// A tool page as a tool's area provides one: its content and a close control.
ColumnLayout {
    signal closeRequested()

    spacing: 8

    PanelToggleRow {
        Layout.fillWidth: true
        title: "A tool page"
        caption: "Shown in place of the tiles until it is closed."
        systemImage: "sparkle"
    }

    Button {
        objectName: "closePage"
        text: "Close"
        onClicked: parent.closeRequested()
    }
}
