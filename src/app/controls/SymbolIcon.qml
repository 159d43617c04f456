import QtQuick
import Quorvelle.Look

// One of our symbols at a point size and weight, in one colour, sized as the symbol asks; nothing
// for an empty or unknown name.
Image {
    id: root

    property string name
    property real pointSize: 13
    // "regular", "semibold" or "bold"
    property string weight: "regular"
    property color color: Look.primary
    readonly property size symbolSize: root.name === "" ? Qt.size(0, 0)
                                                         : Look.symbolSize(root.name, root.pointSize, root.weight)

    visible: root.name !== "" && status === Image.Ready
    width: symbolSize.width
    height: symbolSize.height
    fillMode: Image.PreserveAspectFit
    source: root.name === "" ? "" : Look.symbol(root.name, root.pointSize, root.weight, root.color)
    sourceSize: Qt.size(Math.ceil(width * 2), Math.ceil(height * 2))
    smooth: true
    Accessible.ignored: true
}
