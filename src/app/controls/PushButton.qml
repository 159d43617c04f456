import QtQuick
import QtQuick.Templates as T
import Quorvelle.Look

// A push button with its title and, before it, an optional symbol or mark: bordered (the
// secondary kind), or prominent (the primary kind, filled with `tint`). Four sizes: "mini" for
// a row's small accessory buttons, "small" for HUDs and alerts, "regular" and "large". A
// destructive button has red words. Space, Return and Enter press it.
T.Button {
    id: control

    property bool prominent: false
    property bool destructive: false
    // "mini", "small", "regular" or "large"
    property string controlSize: "regular"
    property string symbol
    // A mark drawn before the title instead of a symbol.
    property Component leadingMark
    property color tint: Look.accent
    readonly property color wordsColor: control.prominent ? "white" : (control.destructive ? Look.metricRed : Look.primary)

    readonly property var sizes: ({
        "mini": { "height": 18, "vertical": 2, "horizontal": 6, "font": 10, "radius": 5 },
        "small": { "height": 22, "vertical": 4, "horizontal": 10, "font": 11, "radius": 5 },
        "regular": { "height": 24, "vertical": 4, "horizontal": 10, "font": 12, "radius": 6 },
        "large": { "height": 30, "vertical": 7, "horizontal": 14, "font": 13, "radius": 7 }
    })
    readonly property var size: control.sizes[control.controlSize] || control.sizes.regular

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    topPadding: control.size.vertical
    bottomPadding: control.size.vertical
    leftPadding: control.size.horizontal
    rightPadding: control.size.horizontal
    spacing: control.leadingMark ? 8 : (control.controlSize === "mini" ? 4 : 6)
    font.pixelSize: control.size.font
    font.weight: control.controlSize === "mini" ? Font.DemiBold : Font.Normal
    opacity: enabled ? 1 : 0.45
    Accessible.name: text

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row

            anchors.centerIn: parent
            spacing: control.spacing

            Loader {
                active: control.leadingMark !== null
                visible: active
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: control.leadingMark
            }

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: control.symbol
                pointSize: control.font.pixelSize
                weight: control.controlSize === "mini" ? "semibold" : "regular"
                color: control.wordsColor
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.text !== ""
                text: control.text
                textFormat: Text.PlainText
                font: control.font
                color: control.wordsColor
            }
        }
    }

    background: Rectangle {
        implicitHeight: control.size.height
        radius: control.size.radius
        color: control.prominent ? Qt.darker(control.tint, control.down ? 1.2 : 1.0)
             : control.down ? (control.controlSize === "mini" ? Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.14)
                                                             : Look.raisedBorder)
             : Look.controlFill
        border.width: control.prominent ? 0 : 0.5
        border.color: Look.border

        FocusRing {
            shown: control.visualFocus
            controlRadius: parent.radius
        }
    }
}
