import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Panel

// Settings and Quit at the bottom of the panel.
Item {
    id: root

    required property MenuPanelModel model

    implicitWidth: 308
    implicitHeight: 34

    component FooterButton: IconButton {
        width: (root.width - 8) / 2
        height: 30
        backdrop: "bordered"
        fill: root.model.embedded ? "black" : Look.cardFill
        radius: 7
        symbolSize: 11
        symbolWeight: "regular"
        font.pixelSize: 11
        font.weight: Font.Medium
        spacing: 5
    }

    Row {
        y: 4
        spacing: 8

        FooterButton {
            objectName: "settingsButton"
            text: root.model.settingsTitle
            symbol: "gearshape"
            onClicked: root.model.openSettings()
        }

        FooterButton {
            objectName: "quitButton"
            text: root.model.quitTitle
            symbol: "power"
            onClicked: root.model.quit()
        }
    }
}
