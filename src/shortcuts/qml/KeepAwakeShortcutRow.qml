import QtQuick
import Quorvelle.Shortcuts

// The keep-awake shortcut's row under the General page's shortcut switch: the recorder with its
// reset, usable while the switch is on. recorded() follows every change the row stored, so the
// page can register the hot key again.
ShortcutPreferenceRow {
    id: root

    signal recorded

    objectName: "keepAwakeShortcutRow"

    row: ShortcutPreferenceRowModel {
        role: "keepAwakeShortcut"
        enabled: root.enabled
        onStored: root.recorded()
    }
}
