import QtQuick
import QtQuick.Layouts
import Quorvelle.Look

// A hairline between parts of a card or list, across the width of its column or layout.
Rectangle {
    Layout.fillWidth: true
    implicitWidth: 1
    implicitHeight: 1
    color: Look.border
}
