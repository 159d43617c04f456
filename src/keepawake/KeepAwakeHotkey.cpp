#include "keepawake/KeepAwakeHotkey.h"

#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/core/MainQueue.h"
#include "platform/settings/UserDefaults.h"
#include "shortcuts/ShortcutCapture.h"
#include "shortcuts/SystemShortcutTakeover.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

KeepAwakeHotkey::KeepAwakeHotkey(platform::UserDefaults& defaults, platform::GlobalHotkeys& hotkeys,
                             SystemShortcutTakeover& takeover, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_hotkeys(hotkeys), m_takeover(takeover) {}

KeepAwakeHotkey::~KeepAwakeHotkey() {
    if (m_handle)
        m_hotkeys.unregisterHotKey(*m_handle);
}

KeepAwakeHotkey& KeepAwakeHotkey::shared() {
    static KeepAwakeHotkey* manager = [] {
        platform::Platform& p = platform::Platform::shared();
        auto* made = new KeepAwakeHotkey(p.userDefaults(), p.globalHotkeys(), SystemShortcutTakeover::shared());
        if (auto* app = QCoreApplication::instance())
            made->moveToThread(app->thread());
        // Silent while a shortcut is recorded; the capture's re-sync of keep awake brings it back.
        ShortcutCapture::addParticipant({[made] { made->setEnabled(false); }, {}});
        return made;
    }();
    return *manager;
}

void KeepAwakeHotkey::syncWithPreferences() {
    if (!isAvailable(AppFeature::keepAwake, m_defaults)) {
        setEnabled(false);
        return;
    }
    setEnabled(m_defaults.boolValue(DefaultsKey::hotkeyEnabled));
}

void KeepAwakeHotkey::unregisterLive() {
    if (!m_handle)
        return;
    m_hotkeys.unregisterHotKey(*m_handle);
    m_handle.reset();
    m_takeover.release(DefaultsKey::keepAwakeShortcut);
}

void KeepAwakeHotkey::setEnabled(bool enabled) {
    if (!enabled) {
        unregisterLive();
        m_registeredShortcut.reset();
        setRegistrationFailed(false);
        return;
    }
    const GlobalShortcut shortcut =
        GlobalShortcut::saved(DefaultsKey::keepAwakeShortcut, GlobalShortcut::keepAwakeDefault, m_defaults);
    if (m_handle) {
        if (m_registeredShortcut == shortcut)
            return;
        unregisterLive();
    }
    m_registeredShortcut.reset();
    setRegistrationFailed(false);
    if (!m_handlerInstalled) {
        m_handlerInstalled = true;
        QPointer<KeepAwakeHotkey> self(this);
        connect(&m_hotkeys, &platform::GlobalHotkeys::pressed, this, [self](platform::GlobalHotkeys::HotKeyID id) {
            if (id.signature != signature || id.id != hotKeyID)
                return;
            platform::MainQueue::post([self] {
                if (self && self->onActivate)
                    self->onActivate();
            });
        });
    }
    const auto registered = m_hotkeys.registerHotKey(shortcut.keyCode, shortcut.hotKeyModifiers(),
                                                     platform::GlobalHotkeys::HotKeyID{signature, hotKeyID});
    if (!registered) {
        setRegistrationFailed(true);
        return;
    }
    m_handle = registered.value();
    m_registeredShortcut = shortcut;
    setRegistrationFailed(false);
    m_takeover.claim(DefaultsKey::keepAwakeShortcut, shortcut);
}

void KeepAwakeHotkey::setRegistrationFailed(bool failed) {
    if (m_registrationFailed == failed)
        return;
    m_registrationFailed = failed;
    Q_EMIT registrationFailedChanged();
}
