import QtQuick

// A shortcut as its keys side by side, one cap each, in the given order.
Row {
    id: root

    property list<string> keys

    spacing: 3

    Repeater {
        model: root.keys

        delegate: KeyCap {
            required property string modelData

            label: modelData
        }
    }
}
