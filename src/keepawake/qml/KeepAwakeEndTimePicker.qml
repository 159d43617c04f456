pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Panel
import Quorvelle.KeepAwake

// The clock time a session ends at: the time on a button that opens the editor (a field and the
// hour and minute grids), and beside it the day the session would end on.
RowLayout {
    id: root

    property date selection
    readonly property KeepAwakeEndTimePickerModel model: picker

    signal picked(date time)

    spacing: 8

    KeepAwakeEndTimePickerModel {
        id: picker

        selection: root.selection
        // Hidden with its window too (the popover closing): the editor is closed when it comes back.
        // A window that is going away is no hiding: closing the editor then would touch a dying window.
        shown: root.visible && (root.Window.window === null || root.Window.window.visible)
        onSelectionChanged: root.picked(picker.selection)
    }

    PanelSymbol {
        Layout.preferredWidth: symbolSize.width
        Layout.preferredHeight: symbolSize.height
        name: "clock"
        pointSize: 12
        color: Look.secondary
    }

    MenuButton {
        id: timeButton

        objectName: "timeButton"
        controlSize: "small"
        text: picker.timeText
        Accessible.name: picker.untilLabel
        Accessible.description: picker.timeText
        onClicked: picker.togglePresented()

        Popup {
            objectName: "timeEditor"
            y: timeButton.height + 4
            width: 224
            padding: 10
            visible: picker.isPresented
            // With the keyboard, so that Escape closes the editor alone.
            focus: true
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
            onClosed: picker.isPresented = false

            background: Rectangle {
                radius: 8
                color: Look.windowBackground
                border.width: 0.5
                border.color: Look.border
            }

            contentItem: ColumnLayout {
                spacing: 8

                RowLayout {
                    Layout.fillWidth: true

                    Text {
                        text: picker.untilLabel
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: Look.primary
                    }

                    Item {
                        Layout.fillWidth: true
                    }

                    EntryField {
                        objectName: "timeField"
                        implicitWidth: 64
                        font.pixelSize: 11
                        text: picker.timeText
                        Accessible.name: picker.untilLabel
                        onEditingFinished: {
                            if (!picker.typeTime(text))
                                text = Qt.binding(() => picker.timeText)
                        }
                    }
                }

                TimeGrid {
                    Layout.fillWidth: true
                    title: picker.hourTitle
                    cells: picker.hourCells
                    selected: picker.hour
                    onChosen: value => picker.chooseHour(value)
                }

                Divider {}

                TimeGrid {
                    Layout.fillWidth: true
                    title: picker.minuteTitle
                    cells: picker.minuteCells
                    selected: picker.minute
                    onChosen: value => picker.chooseMinute(value)
                }
            }
        }
    }

    Item {
        Layout.fillWidth: true
    }

    Text {
        objectName: "endSummary"
        text: picker.summary
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignRight
        font.pixelSize: 10
        color: Look.secondary
    }
}
