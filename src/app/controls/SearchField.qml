import QtQuick
import QtQuick.Layouts
import Quorvelle.Look

// A search field: a capsule with a magnifier, the text and, while there is text, a button that
// clears it. The ring shows while it takes typing. `field` is the text field itself, for key
// handling and focus.
Rectangle {
    id: root

    property alias text: entry.text
    property alias placeholderText: entry.placeholderText
    property alias font: entry.font
    // What the clear button is read out as.
    property string clearLabel
    property alias fieldObjectName: entry.objectName
    readonly property alias field: entry

    // The user typed; `cleared` follows a press of the clear button (the text is then empty).
    signal textEdited
    signal cleared
    // Every key the field is given, before the field acts on it; accept it to keep it from the
    // field.
    signal keyPressed(var event)

    implicitWidth: 160
    implicitHeight: entry.implicitHeight + 10
    radius: height / 2
    color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, Look.dark ? 0.1 : 0.07)

    FocusRing {
        shown: entry.activeFocus
        controlRadius: root.radius
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 7
        anchors.rightMargin: 7
        spacing: 5

        SymbolIcon {
            Layout.preferredWidth: 13
            Layout.preferredHeight: 13
            name: "magnifyingglass"
            pointSize: 13
            color: Look.secondary
        }

        EntryField {
            id: entry

            Layout.fillWidth: true
            bare: true
            font.pixelSize: 13
            onTextEdited: root.textEdited()
            Keys.onPressed: event => root.keyPressed(event)
        }

        IconButton {
            objectName: "clearSearchButton"
            visible: entry.text !== ""
            Layout.preferredWidth: 14
            Layout.preferredHeight: 14
            padding: 0
            focusPolicy: Qt.NoFocus
            symbol: "xmark.circle.fill"
            symbolSize: 14
            symbolWeight: "regular"
            title: root.clearLabel
            background: null
            onClicked: {
                entry.clear()
                root.cleared()
            }
        }
    }
}
