import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Window
import Quorvelle.Look
import Quorvelle.Controls
import Quorvelle.Hud
import Quorvelle.Hub

// The first-run wizard: the page of the current step in a scroll area above the navigation bar,
// whose forward button Return presses.
Item {
    id: root

    required property OnboardingWizardModel model

    implicitWidth: 540
    implicitHeight: 600
    focus: true
    Keys.onReturnPressed: root.model.forward()
    Keys.onEnterPressed: root.model.forward()

    Binding {
        target: root.model
        property: "onScreen"
        value: root.visible && root.Window.window !== null && root.Window.window.visible
    }

    Component.onDestruction: {
        if (root.model)
            root.model.onScreen = false
    }

    Rectangle {
        anchors.fill: parent
        color: Look.windowBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: pages

            WheelScrolling {
                flickable: pages
            }

            objectName: "wizardPages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: page.height
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: pages.contentHeight > pages.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            Loader {
                id: page

                objectName: "wizardPage:" + root.model.step
                width: pages.width
                sourceComponent: root.model.step === "welcome" ? welcome
                               : root.model.step === "purpose" ? purpose
                               : root.model.step === "permissions" ? permissions
                               : done
                onLoaded: {
                    pages.contentY = 0
                    // The page that held the focus is gone: Return goes to the wizard again.
                    root.forceActiveFocus()
                }
            }
        }

        Divider {}

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16

            PushButton {
                objectName: "wizardBack"
                controlSize: "small"
                text: root.model.backTitle
                enabled: root.model.backEnabled
                focusPolicy: Qt.StrongFocus
                onClicked: root.model.back()
            }

            Item {
                Layout.fillWidth: true
            }

            Row {
                objectName: "pageIndicator"
                spacing: 6
                Accessible.ignored: true

                Repeater {
                    model: root.model.pageCount

                    Rectangle {
                        required property int index
                        readonly property bool current: index === root.model.index

                        width: current ? 18 : 7
                        height: 7
                        radius: 3.5
                        color: current ? Look.accent : Qt.rgba(Look.primary.r, Look.primary.g, Look.primary.b, 0.15)

                        Behavior on width {
                            SpringAnimation {
                                spring: 4
                                damping: 0.4
                            }
                        }
                    }
                }
            }

            Item {
                Layout.fillWidth: true
            }

            PushButton {
                objectName: "wizardForward"
                controlSize: "small"
                prominent: true
                text: root.model.forwardTitle
                font.pixelSize: 13
                leftPadding: 16
                rightPadding: 16
                topPadding: 6
                bottomPadding: 6
                focusPolicy: Qt.StrongFocus
                onClicked: root.model.forward()
            }
        }
    }

    Component {
        id: welcome

        WelcomeStep {
            model: root.model
        }
    }

    Component {
        id: purpose

        PurposeStep {
            model: root.model
        }
    }

    Component {
        id: permissions

        SelectedPermissionsStep {
            model: root.model.permissionsStep
        }
    }

    Component {
        id: done

        DoneStep {
            model: root.model
        }
    }
}
