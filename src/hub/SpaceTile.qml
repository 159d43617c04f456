import QtQuick
import Quorvelle.Look
import Quorvelle.Permissions

// A rounded rectangle filled with the brand gradient; with `symbol`, that symbol in white in its
// middle. (The gradient's stops are near-black greys, so it runs top to bottom.)
Rectangle {
    id: root

    property string symbol
    property real symbolSize: 13

    antialiasing: true
    gradient: Gradient {
        GradientStop { position: 0; color: Look.spaceGradientStart }
        GradientStop { position: 0.5; color: Look.spaceGradientMiddle }
        GradientStop { position: 1; color: Look.spaceGradientEnd }
    }

    PermissionSymbol {
        anchors.centerIn: parent
        visible: root.symbol !== "" && source !== ""
        name: root.symbol
        pointSize: root.symbolSize
        weight: "semibold"
        tint: "white"
        Accessible.ignored: true
    }
}
