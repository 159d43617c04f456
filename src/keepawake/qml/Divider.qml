import QtQuick
import QtQuick.Layouts
import Quorvelle.Look

// A hairline across the width of its column.
Rectangle {
    Layout.fillWidth: true
    implicitHeight: 1
    color: Look.border
}
