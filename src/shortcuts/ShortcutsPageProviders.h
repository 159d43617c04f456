#pragma once

#include "shortcuts/GlobalShortcut.h"

#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <functional>
#include <optional>

// What other feature areas lend the Shortcuts settings page; each sets its part from its module.
// Until one does, the page goes without: no keyboard light, no super key, no layout actions, no
// per-app sheet of the command bar, no registration warnings of the brightness hot keys. Main
// thread only.
class ShortcutsPageProviders : public QObject {
    Q_OBJECT
public:
    static ShortcutsPageProviders& shared();

    // The machine has a keyboard light the application drives (display brightness).
    std::function<bool()> keyboardLightIsSupported;
    // The system refused the keyboard or display brightness hot keys (display brightness).
    std::function<bool()> keyboardBrightnessRegistrationFailed;
    std::function<bool()> displayBrightnessRegistrationFailed;

    // The super key is mapped, and the chord it produces (keyboard tools).
    std::function<bool()> superKeyIsRunning;
    std::function<GlobalShortcutModifiers()> superKeyModifiers;

    // The window layout's action shortcuts (window layout).
    struct WindowLayout {
        // How many actions have a shortcut row.
        int actionCount = 0;
        // Layout shortcuts are on and some action keeps a shortcut.
        std::function<bool()> hasActiveShortcut;
        // The title of the action or directional shortcut that already uses a shortcut.
        std::function<std::optional<QString>(const GlobalShortcut&)> conflictTitle;
        // The view of the action rows, shown above the entry's role rows.
        QUrl actionRows;
    };
    std::optional<WindowLayout> windowLayout;

    // The command bar's table of per-app shortcuts, shown in a sheet (command bar).
    QUrl appShortcutsView;

    // A provider's answer changed (the super key's chord, a registration failure ...): the pages
    // shown read everything again.
    void notifyChanged() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
};
