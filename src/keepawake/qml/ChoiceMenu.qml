pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look

// A small menu of choices, as wide as its widest choice: the duration and the nudge interval.
ComboBox {
    id: root

    property string label

    font.pixelSize: 11
    implicitHeight: 22
    implicitWidth: root.widest + leftPadding + rightPadding
    leftPadding: 8
    rightPadding: 22
    Accessible.name: root.label

    // The width of the widest choice.
    readonly property real widest: {
        let width = 0
        for (let i = 0; i < measure.count; ++i) {
            const item = measure.itemAt(i)
            if (item)
                width = Math.max(width, item.implicitWidth)
        }
        return Math.ceil(width)
    }

    Item {
        visible: false

        Repeater {
            id: measure

            model: root.model

            delegate: Text {
                id: choiceText

                required property var modelData

                text: choiceText.modelData
                font: root.font
            }
        }
    }

    background: Rectangle {
        radius: 5
        color: Look.controlFill
        border.width: 0.5
        border.color: Look.border
    }

    contentItem: Text {
        text: root.displayText
        textFormat: Text.PlainText
        font: root.font
        color: Look.primary
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    indicator: Image {
        x: root.width - width - 7
        y: (root.height - height) / 2
        width: 9
        height: 9
        fillMode: Image.PreserveAspectFit
        sourceSize: Qt.size(18, 18)
        source: Look.symbol("chevron.down", 9, "semibold", Look.secondary)
    }
}
