import QtQuick
import Quorvelle.Look

// One of our symbols at a point size, in a colour; nothing for a name without a symbol.
Image {
    id: root

    property string name
    property real pointSize: 13
    property string weight: "regular"
    property color tint: Look.primary
    readonly property size symbolSize: Look.symbolSize(name, pointSize, weight)

    visible: source !== ""
    width: symbolSize.width
    height: symbolSize.height
    source: name === "" ? "" : Look.symbol(name, pointSize, weight, tint)
}
