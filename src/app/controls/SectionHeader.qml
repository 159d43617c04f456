import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvelle.Look

// The heading of a card, section or group: its title (or the caller's own label as children),
// optionally a detail at the trailing edge (a count). A collapsible header is a button with a
// chevron that turns down while the section is open; a click, Space, Return or Enter asks to
// open or close it (`clicked`). Levels: "card" (bold, primary), "group" (semibold, secondary)
// and "caption" (small upper-case letters).
T.AbstractButton {
    id: root

    property string title
    // "card", "group" or "caption"
    property string level: "group"
    property string detail
    property color detailColor: Look.secondary
    property color color: root.level === "card" ? Look.primary : Look.secondary
    property color chevronColor: Look.secondary
    property bool collapsible: false
    property bool expanded: true
    // Where the chevron goes: "leading" (before the title), "afterTitle" or "end" (the trailing
    // edge).
    property string chevronPosition: "leading"
    readonly property bool chevronLeading: root.chevronPosition === "leading"
    property alias detailObjectName: detailText.objectName
    default property alias label: labelHolder.data

    implicitWidth: row.implicitWidth + leftPadding + rightPadding
    implicitHeight: row.implicitHeight + topPadding + bottomPadding
    padding: 0
    focusPolicy: root.collapsible ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: false
    font.pixelSize: root.level === "card" ? 13 : root.level === "caption" ? 10 : 12
    font.weight: root.level === "card" ? Font.Bold : Font.DemiBold
    font.letterSpacing: root.level === "caption" ? 0.5 : 0
    font.capitalization: root.level === "caption" ? Font.AllUppercase : Font.MixedCase
    Accessible.role: root.collapsible ? Accessible.Button : Accessible.StaticText
    Accessible.name: root.title

    Keys.onReturnPressed: if (root.collapsible) root.clicked()
    Keys.onEnterPressed: if (root.collapsible) root.clicked()

    background: Item {
        FocusRing {
            shown: root.collapsible && root.visualFocus
            controlRadius: 4
        }
    }

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        RowLayout {
            id: row

            anchors.fill: parent
            spacing: root.chevronPosition === "afterTitle" ? 8 : 6

            SymbolIcon {
                visible: root.collapsible && root.chevronLeading
                Layout.preferredWidth: Math.max(symbolSize.width, 12)
                Layout.preferredHeight: symbolSize.height
                name: "chevron.right"
                pointSize: Math.round(root.font.pixelSize * 0.8)
                weight: "bold"
                color: root.chevronColor
                rotation: root.expanded ? 90 : 0
            }

            Text {
                visible: root.title !== ""
                Layout.fillWidth: root.chevronPosition !== "afterTitle"
                text: root.title
                textFormat: Text.PlainText
                wrapMode: root.level === "card" ? Text.Wrap : Text.NoWrap
                elide: root.level === "card" ? Text.ElideNone : Text.ElideRight
                font: root.font
                color: root.color
            }

            Item {
                id: labelHolder

                visible: children.length > 0
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
            }

            SymbolIcon {
                visible: root.collapsible && root.chevronPosition === "afterTitle"
                Layout.preferredWidth: 10
                Layout.preferredHeight: 10
                name: "chevron.right"
                pointSize: 10
                weight: "semibold"
                color: root.chevronColor
                rotation: root.expanded ? 90 : 0
            }

            Item {
                visible: root.chevronPosition === "afterTitle" || root.title === ""
                Layout.fillWidth: true
            }

            Text {
                id: detailText

                visible: root.detail !== ""
                text: root.detail
                textFormat: Text.PlainText
                font.pixelSize: root.font.pixelSize
                font.weight: root.font.weight
                color: root.detailColor
            }

            SymbolIcon {
                visible: root.collapsible && root.chevronPosition === "end"
                Layout.preferredWidth: symbolSize.width
                Layout.preferredHeight: symbolSize.height
                name: "chevron.right"
                pointSize: 9
                weight: "semibold"
                color: root.chevronColor
                rotation: root.expanded ? 90 : 0
            }
        }
    }
}
