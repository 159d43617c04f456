import QtQuick
import QtQuick.Layouts
import Quorvelle.Panel
import Quorvelle.QuickTools

// The quick toggles section of the panel: the list with edit mode, hiding and a reset.
PanelSection {
    id: section

    property bool notchPresentation: false

    sectionId: "toggles"
    title: heading.title
    supportsEditing: true
    hasReset: true
    onReset: list.reset()

    QuickTogglesTexts {
        id: heading
    }

    QuickTogglesList {
        id: list

        Layout.fillWidth: true
        editing: section.isEditing
        notchPresentation: section.notchPresentation
    }
}
