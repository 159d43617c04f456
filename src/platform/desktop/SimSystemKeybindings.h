#pragma once

#include "platform/desktop/SystemKeybindings.h"

#include <QtCore/QMap>

namespace platform {

// A shortcut table a test or demo sets; empty until then.
class SimSystemKeybindings final : public SystemKeybindings {
public:
    bool canRead() const override { return m_readable; }
    bool canChange() const override { return m_changeable; }
    std::optional<Value> value(qint32 id) const override;
    bool isEnabled(qint32 id) const override { return m_enabled.value(id, false); }
    bool setEnabled(qint32 id, bool on) override;

    void setEntry(qint32 id, Value value, bool enabled);
    void setReadable(bool readable) { m_readable = readable; }
    void setChangeable(bool changeable) { m_changeable = changeable; }
    // Makes reading the id fail.
    void setUnreadable(qint32 id) { m_unreadable.insert(id, true); }

private:
    QMap<qint32, Value> m_values;
    QMap<qint32, bool> m_enabled;
    QMap<qint32, bool> m_unreadable;
    bool m_readable = true;
    bool m_changeable = true;
};

} // namespace platform
