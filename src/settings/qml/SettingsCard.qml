import QtQuick
import Quorvelle.Controls

// A group of related settings under an optional heading, as wide as the page. `sectionAnchor`
// marks the card as a section that requests can bring into view.
Card {
    property string sectionAnchor

    style: "grouped"
}
