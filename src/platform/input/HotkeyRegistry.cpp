#include "platform/input/HotkeyRegistry.h"

#include "platform/input/KeyModifiers.h"

namespace platform {

bool HotkeyRegistry::holds(qint64 virtualKeyCode, quint32 modifiers) const {
    return find(virtualKeyCode, modifiers).has_value();
}

GlobalHotkeys::Handle HotkeyRegistry::add(const Entry& entry) {
    const GlobalHotkeys::Handle handle = m_next++;
    Entry stored = entry;
    stored.modifiers &= KeyModifier::all;
    m_entries.emplace(handle, stored);
    return handle;
}

std::optional<HotkeyRegistry::Entry> HotkeyRegistry::take(GlobalHotkeys::Handle handle) {
    const auto it = m_entries.find(handle);
    if (it == m_entries.end())
        return std::nullopt;
    Entry entry = it->second;
    m_entries.erase(it);
    return entry;
}

std::optional<GlobalHotkeys::HotKeyID> HotkeyRegistry::find(qint64 virtualKeyCode, quint32 modifiers) const {
    modifiers &= KeyModifier::all;
    for (const auto& [handle, entry] : m_entries) {
        if (entry.virtualKeyCode == virtualKeyCode && entry.modifiers == modifiers)
            return entry.id;
    }
    return std::nullopt;
}

} // namespace platform
