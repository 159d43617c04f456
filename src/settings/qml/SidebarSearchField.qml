import QtQuick
import Quorvelle.Controls
import Quorvelle.Settings

// The search field above the sidebar. Up, Down, Return and Enter act on the results while the
// text cursor stays here; Escape clears the text.
Item {
    id: root

    required property SettingsViewModel model

    implicitHeight: search.height + 8 + 4

    SearchField {
        id: search

        x: 10
        y: 8
        width: root.width - 20
        fieldObjectName: "searchField"
        placeholderText: root.model.searchPlaceholder
        clearLabel: root.model.clearFieldLabel
        onTextEdited: root.model.searchQuery = text
        onCleared: root.model.clearSearch()
        onKeyPressed: event => {
            if (root.model.handleSearchKey(event.key, event.modifiers, search.field.inputMethodComposing)) {
                event.accepted = true
            } else if (event.key === Qt.Key_Escape) {
                root.model.clearSearch()
                event.accepted = true
            }
        }
    }

    // The model clears the query too (Escape, a request from elsewhere).
    Connections {
        target: root.model

        function onSearchChanged() {
            if (search.text !== root.model.searchQuery)
                search.text = root.model.searchQuery
        }
    }
}
