#pragma once

#include "platform/input/GlobalHotkeys.h"

#include <map>
#include <optional>

namespace platform {

// The registrations of one hot-key service. A combination belongs to one registration at a time:
// the window system would let us take it twice and then deliver each press once, to one of them.
class HotkeyRegistry {
public:
    struct Entry {
        qint64 virtualKeyCode = 0;
        quint32 modifiers = 0;
        GlobalHotkeys::HotKeyID id;
    };

    bool holds(qint64 virtualKeyCode, quint32 modifiers) const;
    GlobalHotkeys::Handle add(const Entry& entry);
    std::optional<Entry> take(GlobalHotkeys::Handle handle);
    std::optional<GlobalHotkeys::HotKeyID> find(qint64 virtualKeyCode, quint32 modifiers) const;
    const std::map<GlobalHotkeys::Handle, Entry>& entries() const { return m_entries; }

private:
    std::map<GlobalHotkeys::Handle, Entry> m_entries;
    GlobalHotkeys::Handle m_next = 1;
};

} // namespace platform
