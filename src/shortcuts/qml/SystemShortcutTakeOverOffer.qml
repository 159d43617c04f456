import QtQuick
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Settings
import Quorvelle.Shortcuts

// The offer under a recorder whose new shortcut the desktop uses itself: take it over while the
// application runs, or leave it. The owner removes the offer on either answer.
Column {
    id: root

    // The captured shortcut, stored form.
    property string shortcut

    signal accepted
    signal dismissed

    spacing: 6

    TakeOverOfferTexts {
        id: texts

        shortcut: root.shortcut
    }

    Text {
        width: root.width
        text: texts.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: Look.primary
    }

    RowLayout {
        width: root.width

        Item {
            Layout.fillWidth: true
        }

        PushButton {
            objectName: "dismissTakeOver"
            text: texts.dismissTitle
            onClicked: root.dismissed()
        }

        PushButton {
            objectName: "acceptTakeOver"
            text: texts.acceptTitle
            prominent: true
            onClicked: root.accepted()
        }
    }

    Text {
        width: root.width
        text: texts.caption
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: Look.secondary
    }
}
