import QtQuick
import Quorvelle.Look

// A section's small upper-case caption.
Text {
    property string title

    text: title.toUpperCase()
    textFormat: Text.PlainText
    font.pixelSize: 10
    font.weight: Font.DemiBold
    font.letterSpacing: 0.5
    color: Look.secondary
    elide: Text.ElideRight
}
