#pragma once

#include "platform/input/GlobalHotkeys.h"
#include "shortcuts/GlobalShortcut.h"

#include <QtCore/QObject>
#include <functional>
#include <optional>

class SystemShortcutTakeover;
namespace platform {
class UserDefaults;
}

// The keep-awake hot key: one system-wide hot key under the family signature "QUTL" with id 1,
// read from "keepAwakeShortcut" and switched by "hotkeyEnabled". A refused registration is
// published for the settings page. Main thread only.
class KeepAwakeHotkey : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool registrationFailed READ registrationFailed NOTIFY registrationFailedChanged)
public:
    static constexpr quint32 signature = platform::GlobalHotkeys::signature("QUTL");
    static constexpr quint32 hotKeyID = 1;

    KeepAwakeHotkey(platform::UserDefaults& defaults, platform::GlobalHotkeys& hotkeys, SystemShortcutTakeover& takeover,
                  QObject* parent = nullptr);
    ~KeepAwakeHotkey() override;

    static KeepAwakeHotkey& shared();

    // Off while the keep-awake feature is not installed, else as "hotkeyEnabled" says.
    void syncWithPreferences();
    // Registers the stored shortcut (or its default), or unregisters.
    void setEnabled(bool enabled);

    bool registrationFailed() const { return m_registrationFailed; }
    std::optional<GlobalShortcut> registeredShortcut() const { return m_registeredShortcut; }

    // Run on a later turn of the main loop after each press.
    std::function<void()> onActivate;

Q_SIGNALS:
    void registrationFailedChanged();

private:
    void unregisterLive();
    void setRegistrationFailed(bool failed);

    platform::UserDefaults& m_defaults;
    platform::GlobalHotkeys& m_hotkeys;
    SystemShortcutTakeover& m_takeover;
    std::optional<platform::GlobalHotkeys::Handle> m_handle;
    std::optional<GlobalShortcut> m_registeredShortcut;
    bool m_registrationFailed = false;
    bool m_handlerInstalled = false;
};
