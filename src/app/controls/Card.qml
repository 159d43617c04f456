import QtQuick
import QtQuick.Templates as T
import Quorvelle.Look

// A group of related content on a rounded surface, under an optional heading. Styles: "panel",
// the card of the menu panel's sections (the card fill and a hairline); "grouped", a tinted group
// as wide as a settings page; "island", the card surface inside the island. Content goes in as
// children (under the heading), or replaces the whole inside as `contentItem`.
T.Control {
    id: root

    property string title
    // "panel", "grouped" or "island"
    property string style: "panel"
    default property alias content: body.data

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: root.style === "grouped" ? 16 : root.style === "island" ? 12 : 10

    contentItem: Column {
        spacing: 13

        SectionHeader {
            visible: root.title !== ""
            width: parent.width
            title: root.title
            level: "card"
        }

        Item {
            id: body

            width: parent.width
            implicitWidth: childrenRect.width
            height: childrenRect.height
        }
    }

    background: Rectangle {
        radius: root.style === "grouped" ? 16 : root.style === "island" ? 18 : 10
        antialiasing: true
        color: root.style === "grouped" ? Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, Look.dark ? 0.07 : 0.05)
             : root.style === "island" ? Qt.rgba(1, 1, 1, 0.08)
             : Look.cardFill
        border.width: root.style === "grouped" ? 0 : root.style === "island" ? (Look.increaseContrast ? 0.75 : 0) : 0.7
        border.color: root.style === "island" ? Qt.rgba(1, 1, 1, 0.5) : Look.border
    }
}
