#include "core/system/HotkeyManager.h"

#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "core/system/SystemShortcutTakeover.h"
#include "platform/Platform.h"
#include "platform/core/MainQueue.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

HotkeyManager::HotkeyManager(platform::UserDefaults& defaults, platform::GlobalHotkeys& hotkeys,
                             SystemShortcutTakeover& takeover, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_hotkeys(hotkeys), m_takeover(takeover) {}

HotkeyManager::~HotkeyManager() {
    if (m_handle)
        m_hotkeys.unregisterHotKey(*m_handle);
}

HotkeyManager& HotkeyManager::shared() {
    static HotkeyManager* manager = [] {
        platform::Platform& p = platform::Platform::shared();
        auto* made = new HotkeyManager(p.userDefaults(), p.globalHotkeys(), SystemShortcutTakeover::shared());
        if (auto* app = QCoreApplication::instance())
            made->moveToThread(app->thread());
        return made;
    }();
    return *manager;
}

void HotkeyManager::syncWithPreferences() {
    if (!isAvailable(AppFeature::keepAwake, m_defaults)) {
        setEnabled(false);
        return;
    }
    setEnabled(m_defaults.boolValue(DefaultsKey::hotkeyEnabled));
}

void HotkeyManager::unregisterLive() {
    if (!m_handle)
        return;
    m_hotkeys.unregisterHotKey(*m_handle);
    m_handle.reset();
    m_takeover.release(DefaultsKey::keepAwakeShortcut);
}

void HotkeyManager::setEnabled(bool enabled) {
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
        QPointer<HotkeyManager> self(this);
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

void HotkeyManager::setRegistrationFailed(bool failed) {
    if (m_registrationFailed == failed)
        return;
    m_registrationFailed = failed;
    Q_EMIT registrationFailedChanged();
}
