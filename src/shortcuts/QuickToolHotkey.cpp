#include "shortcuts/QuickToolHotkey.h"

#include "platform/Platform.h"
#include "platform/core/MainQueue.h"
#include "shortcuts/ShortcutsLog.h"
#include "shortcuts/SystemShortcutTakeover.h"

#include <QtCore/QPointer>
#include <map>

namespace {
// The slots by id: one slot per id, entered before each registration attempt.
std::map<quint32, QuickToolHotkey*>& instances() {
    static std::map<quint32, QuickToolHotkey*> slots;
    return slots;
}

// The hot-key services the shared handler listens to, each once.
QList<QPointer<platform::GlobalHotkeys>>& handledServices() {
    static QList<QPointer<platform::GlobalHotkeys>> services;
    return services;
}
} // namespace

std::optional<quint32> QuickToolHotkey::commandBarRowID(int n) {
    if (n < 0 || n >= commandBarRowLimit)
        return std::nullopt;
    return commandBarRowBase + static_cast<quint32>(n);
}

QuickToolHotkey::QuickToolHotkey(quint32 id, platform::GlobalHotkeys* hotkeys, SystemShortcutTakeover* takeover)
    : m_id(id), m_hotkeys(hotkeys ? hotkeys : &platform::Platform::shared().globalHotkeys()),
      m_takeover(takeover ? takeover : &SystemShortcutTakeover::shared()) {}

QuickToolHotkey::~QuickToolHotkey() {
    unregister();
    const auto it = instances().find(m_id);
    if (it != instances().end() && it->second == this)
        instances().erase(it);
}

// One handler for all slots of a service: it takes presses of its own family only and runs the
// slot's action (looked up when it runs) on the next turn of the main loop.
void QuickToolHotkey::connectHandler() {
    for (const auto& service : handledServices()) {
        if (service == m_hotkeys)
            return;
    }
    handledServices().append(m_hotkeys);
    QObject::connect(m_hotkeys, &platform::GlobalHotkeys::pressed, m_hotkeys,
                     [](platform::GlobalHotkeys::HotKeyID id) {
                         if (id.signature != signature || !instances().count(id.id))
                             return;
                         platform::MainQueue::post([slotId = id.id] {
                             const auto it = instances().find(slotId);
                             if (it != instances().end() && it->second->onPress)
                                 it->second->onPress();
                         });
                     });
}

bool QuickToolHotkey::sync(bool enabled, const GlobalShortcut& shortcut, const QString& storageKey) {
    if (!enabled) {
        unregister();
        return true;
    }
    // The claim follows the key as well: the same shortcut under another key is a new registration.
    if (m_handle && m_registeredShortcut == shortcut && m_claimedKey == storageKey)
        return true;
    unregister();
    connectHandler();
    instances()[m_id] = this;
    // An out-of-range code must not register as some other key.
    if (!shortcut.hasUsableKeyCode()) {
        qCInfo(lcShortcuts).noquote() << "refused a hot key without a usable key code:" << shortcut.storageValue();
        return false;
    }
    const auto registered = m_hotkeys->registerHotKey(shortcut.keyCode, shortcut.hotKeyModifiers(),
                                                      platform::GlobalHotkeys::HotKeyID{signature, m_id});
    if (!registered) {
        m_registeredShortcut.reset();
        return false;
    }
    m_handle = registered.value();
    m_registeredShortcut = shortcut;
    m_claimedKey = storageKey;
    m_takeover->claim(storageKey, shortcut);
    return true;
}

void QuickToolHotkey::unregister() {
    if (m_handle)
        m_hotkeys->unregisterHotKey(*m_handle);
    if (m_claimedKey)
        m_takeover->release(*m_claimedKey);
    m_handle.reset();
    m_claimedKey.reset();
    m_registeredShortcut.reset();
    const auto it = instances().find(m_id);
    if (it != instances().end() && it->second == this)
        instances().erase(it);
}

void QuickToolHotkey::unregisterAll() {
    // Unregistering removes the slot from the map: walk a copy.
    std::vector<QuickToolHotkey*> slots;
    for (const auto& [id, slot] : instances())
        slots.push_back(slot);
    for (QuickToolHotkey* slot : slots)
        slot->unregister();
}
