pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorvelle.Look

// A pop-up menu of choices shown as the chosen one with a chevron, as wide as its widest choice.
// Space opens the menu; Up and Down choose the neighbouring choice while it is closed. Sizes:
// "small" and "regular".
ComboBox {
    id: root

    // What is chosen, read out with the choice.
    property string label
    // "small" or "regular"
    property string controlSize: "regular"
    readonly property bool small: root.controlSize === "small"

    // The width of the widest choice, measured again whenever the choices change (a new
    // interface language renames them without changing their number).
    readonly property real widest: {
        let width = 0
        const choices = root.model
        if (choices && typeof choices !== "string" && choices.length !== undefined) {
            const font = metrics.font // measured again in a new font
            for (let i = 0; i < choices.length; ++i) {
                const choice = choices[i]
                const text = root.textRole !== "" && choice ? choice[root.textRole] : choice
                width = Math.max(width, metrics.advanceWidth(String(text)))
            }
            return font ? Math.ceil(width) : 0
        }
        for (let i = 0; i < measure.count; ++i) {
            const item = measure.itemAt(i)
            if (item)
                width = Math.max(width, item.implicitWidth)
        }
        return Math.ceil(width)
    }

    FontMetrics {
        id: metrics

        font: root.font
    }

    font.pixelSize: root.small ? 11 : 12
    implicitHeight: root.small ? 22 : 24
    implicitWidth: root.widest + leftPadding + rightPadding
    leftPadding: 8
    rightPadding: 22
    Accessible.name: root.label

    Item {
        visible: false

        Repeater {
            id: measure

            model: root.model

            delegate: Text {
                required property var modelData

                text: root.textRole !== "" ? modelData[root.textRole] : modelData
                font: root.font
            }
        }
    }

    background: Rectangle {
        radius: 5
        color: root.down ? Look.raisedBorder : Look.controlFill
        border.width: 0.5
        border.color: Look.border
        opacity: root.enabled ? 1 : 0.45

        FocusRing {
            shown: root.visualFocus
            controlRadius: parent.radius
        }
    }

    contentItem: Text {
        text: root.displayText
        textFormat: Text.PlainText
        font: root.font
        color: Look.primary
        opacity: root.enabled ? 1 : 0.45
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    indicator: SymbolIcon {
        x: root.width - width - 7
        y: (root.height - height) / 2
        name: "chevron.down"
        pointSize: 9
        weight: "semibold"
        color: Look.secondary
    }
}
