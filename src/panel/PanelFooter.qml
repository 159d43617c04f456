import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look
import Quorvelle.Panel

// Settings and Quit at the bottom of the panel.
Item {
    id: root

    required property MenuPanelModel model

    implicitWidth: 308
    implicitHeight: 34

    component FooterButton: AbstractButton {
        id: button

        property string symbol

        width: (root.width - 8) / 2
        height: 30
        hoverEnabled: true
        Accessible.name: text

        background: Rectangle {
            radius: 7
            color: root.model.embedded ? "black" : Look.cardFill
            border.width: 0.8
            border.color: Look.border
        }

        contentItem: Item {
            Row {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 14)
                spacing: 5

                PanelSymbol {
                    id: icon

                    anchors.verticalCenter: parent.verticalCenter
                    name: button.symbol
                    pointSize: 11
                    color: Look.secondary
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, button.width - 14 - icon.width - 5)
                    text: button.text
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 9
                    elide: Text.ElideRight
                    color: Look.secondary
                }
            }
        }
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
