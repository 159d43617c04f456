#include "platform/settings/SimUserDefaults.h"

#include "platform/core/MainQueue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

namespace platform {

SimUserDefaults::SimUserDefaults(QObject* parent) : UserDefaults(parent) {}

void SimUserDefaults::writePersistent(const QVariantMap& set, const QStringList& remove) {
    for (const QString& key : remove)
        m_domain.remove(key);
    for (auto it = set.begin(); it != set.end(); ++it)
        m_domain.insert(it.key(), it.value());
    m_dirty = true;
}

void SimUserDefaults::persistentDomainChanged() {
    // Saved like the real store: once per turn of the event loop, or at once without one.
    if (!QCoreApplication::instance()) {
        synchronize();
        return;
    }
    if (m_saveScheduled)
        return;
    m_saveScheduled = true;
    QPointer<SimUserDefaults> self(this);
    MainQueue::post([self] {
        if (!self)
            return;
        self->m_saveScheduled = false;
        self->synchronize();
    });
}

bool SimUserDefaults::synchronize() {
    if (!m_dirty)
        return true;
    if (m_savesFail)
        return false;
    ++m_saves;
    m_dirty = false;
    return true;
}

} // namespace platform
