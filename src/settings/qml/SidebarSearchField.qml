import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Settings

// The search field above the sidebar: a capsule with a magnifier, the text and, while there is
// text, a button that clears it. Up, Down, Return and Enter act on the results while the text
// cursor stays here; Escape clears the text.
Item {
    id: root

    required property SettingsViewModel model

    implicitHeight: capsule.height + 8 + 4

    Rectangle {
        id: capsule

        x: 10
        y: 8
        width: root.width - 20
        height: field.implicitHeight + 10
        radius: height / 2
        color: Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, Look.dark ? 0.1 : 0.07)

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 7
            anchors.rightMargin: 7
            spacing: 5

            Image {
                Layout.preferredWidth: 13
                Layout.preferredHeight: 13
                sourceSize: Qt.size(26, 26)
                source: Look.symbol("magnifyingglass", 13, "regular", Look.secondary)
            }

            TextField {
                id: field

                objectName: "searchField"
                Layout.fillWidth: true
                padding: 0
                background: null
                font.pixelSize: 13
                color: Look.primary
                placeholderText: root.model.searchPlaceholder
                placeholderTextColor: Look.secondary
                selectByMouse: true
                onTextEdited: root.model.searchQuery = text
                Keys.onPressed: event => {
                    if (root.model.handleSearchKey(event.key, event.modifiers, field.inputMethodComposing))
                        event.accepted = true
                }
                Keys.onEscapePressed: root.model.clearSearch()
            }

            AbstractButton {
                objectName: "clearSearchButton"
                visible: field.text !== ""
                Layout.preferredWidth: 14
                Layout.preferredHeight: 14
                focusPolicy: Qt.NoFocus
                Accessible.name: root.model.clearFieldLabel
                onClicked: root.model.clearSearch()

                contentItem: Image {
                    sourceSize: Qt.size(28, 28)
                    source: Look.symbol("xmark.circle.fill", 14, "regular", Look.secondary)
                }
            }
        }
    }

    // The model clears the query too (Escape, a request from elsewhere).
    Connections {
        target: root.model

        function onSearchChanged() {
            if (field.text !== root.model.searchQuery)
                field.text = root.model.searchQuery
        }
    }
}
