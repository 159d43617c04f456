import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import Quorvelle.Look

// A button that shows a symbol (and, when given, short words after it); its title is the tooltip
// and what is read out. Backdrops:
// "plain" (nothing until hovered or pressed), "tinted" (a faint fill of `tint`), "bordered" (a
// card with a hairline) and "filled" (`tint` itself). Space, Return and Enter press it.
T.Button {
    id: control

    property string symbol
    property real symbolSize: 11
    // "regular", "semibold" or "bold"
    property string symbolWeight: "semibold"
    property color symbolColor: control.backdrop === "filled" ? "white" : Look.secondary
    property string title
    // "plain", "tinted", "bordered" or "filled"
    property string backdrop: "plain"
    property color tint: Look.primary
    property real radius: 6
    // The fill of the bordered backdrop.
    property color fill: Look.cardFill

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 4
    spacing: 4
    font.pixelSize: 10
    font.weight: Font.Bold
    hoverEnabled: true
    Accessible.name: control.title !== "" ? control.title : control.text
    Basic.ToolTip.visible: control.hovered && control.title !== ""
    Basic.ToolTip.text: control.title
    Basic.ToolTip.delay: 600

    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    // Sized from what the words need, not from the room they are given, so that a button of a set
    // width can shrink its words without its own size following.
    contentItem: Item {
        implicitWidth: glyph.width + (words.visible ? control.spacing + words.implicitWidth : 0)
        implicitHeight: row.implicitHeight

        Row {
            id: row

            anchors.centerIn: parent
            spacing: control.spacing
            opacity: control.enabled ? 1 : 0.45

            SymbolIcon {
                id: glyph

                anchors.verticalCenter: parent.verticalCenter
                name: control.symbol
                pointSize: control.symbolSize
                weight: control.symbolWeight
                color: control.symbolColor
            }

            // Words that do not fit a button of a set width shrink a little, then elide.
            Text {
                id: words

                anchors.verticalCenter: parent.verticalCenter
                visible: control.text !== ""
                width: Math.min(implicitWidth, control.availableWidth - glyph.width - control.spacing)
                text: control.text
                textFormat: Text.PlainText
                font: control.font
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 9
                elide: Text.ElideRight
                color: control.symbolColor
            }
        }
    }

    background: Rectangle {
        readonly property color wash: Qt.rgba(control.tint.r, control.tint.g, control.tint.b,
                                              control.down ? 0.14 : control.hovered && control.enabled ? 0.07 : 0)

        radius: control.radius
        color: control.backdrop === "filled" ? Qt.darker(control.tint, control.down ? 1.2 : 1.0)
             : control.backdrop === "bordered" ? (control.down ? Look.raisedBorder : control.fill)
             : control.backdrop === "tinted" ? Qt.rgba(control.tint.r, control.tint.g, control.tint.b, control.down ? 0.16 : 0.08)
             : wash
        border.width: control.backdrop === "bordered" ? 0.7 : 0
        border.color: Look.border

        FocusRing {
            shown: control.visualFocus
            controlRadius: parent.radius
        }
    }
}
