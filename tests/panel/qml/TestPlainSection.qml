import QtQuick

// A section's view with a fixed height and nothing else, for the sections a test does not look into.
Item {
    property bool notchPresentation: false

    implicitHeight: 150
}
