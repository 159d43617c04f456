#pragma once

#include "platform/desktop/SystemKeybindings.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <functional>

namespace platform {

// A shortcut table a test or demo sets; empty until then. Like the real table it can be
// unreadable as a whole, fail to read one id, and refuse to switch the whole table or one id.
class SimSystemKeybindings final : public SystemKeybindings {
public:
    bool canRead() const override { return m_readable; }
    bool canChange() const override { return m_changeable; }
    QString ownerName() const override { return QStringLiteral("GNOME"); }
    std::optional<Value> value(qint32 id) const override;
    bool isEnabled(qint32 id) const override { return m_enabled.value(id, false); }
    bool setEnabled(qint32 id, bool on) override;

    void setEntry(qint32 id, Value value, bool enabled);
    void setReadable(bool readable) { m_readable = readable; }
    void setChangeable(bool changeable) { m_changeable = changeable; }
    // Makes reading the id fail.
    void setUnreadable(qint32 id) { m_unreadable.insert(id, true); }
    // Refuses to switch the id on or off.
    void setRefusesChange(qint32 id, bool refuses);
    // Called at each setEnabled before the change, as a desktop would see it.
    void setChangeObserver(std::function<void(qint32 id, bool on)> observer) { m_observer = std::move(observer); }
    // setEnabled calls so far, as (id, on).
    const QList<QPair<qint32, bool>>& changes() const { return m_changes; }

private:
    QMap<qint32, Value> m_values;
    QMap<qint32, bool> m_enabled;
    QMap<qint32, bool> m_unreadable;
    QSet<qint32> m_refused;
    QList<QPair<qint32, bool>> m_changes;
    std::function<void(qint32, bool)> m_observer;
    bool m_readable = true;
    bool m_changeable = true;
};

} // namespace platform
