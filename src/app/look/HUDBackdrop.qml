import QtQuick
import Quorvelle.Look

// The background floating panels put behind their content.
Item {
    id: root

    property real cornerRadius: 0
    // The high contrast adds a tinted plate.
    property bool highContrast: false
    // Of the material in the classic look.
    property real materialOpacity: 1.0

    HUDBackdropStyle {
        id: style

        dark: Look.dark
        reduceTransparency: Look.reduceTransparency
        liquidGlassEnabled: Look.liquidGlassEnabled
        highContrast: root.highContrast
        materialOpacity: root.materialOpacity
    }

    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: Look.hudMaterial
        opacity: style.materialAlpha
    }

    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: style.plateColor
    }

    Rectangle {
        anchors.fill: parent
        visible: style.outlineWidth > 0
        radius: root.cornerRadius
        color: "transparent"
        border.width: style.outlineWidth
        border.color: style.outlineColor
    }
}
