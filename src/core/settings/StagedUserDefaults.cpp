#include "core/settings/StagedUserDefaults.h"

StagedUserDefaults::StagedUserDefaults(platform::UserDefaults& target) : m_target(target) {
    registerDefaults(target.registeredDefaults());
}

QVariant StagedUserDefaults::persistentValue(const QString& key) const {
    const auto staged = m_set.constFind(key);
    if (staged != m_set.constEnd())
        return *staged;
    if (m_removed.contains(key))
        return {};
    return m_target.persistentValue(key);
}

QVariantMap StagedUserDefaults::persistentDomain() const {
    QVariantMap domain = m_target.persistentDomain();
    for (const QString& key : m_removed)
        domain.remove(key);
    for (auto it = m_set.constBegin(); it != m_set.constEnd(); ++it)
        domain.insert(it.key(), it.value());
    return domain;
}

void StagedUserDefaults::registerInBoth(const QVariantMap& defaults) {
    m_target.registerDefaults(defaults);
    registerDefaults(defaults);
}

bool StagedUserDefaults::commit() {
    if (m_set.isEmpty() && m_removed.isEmpty())
        return true;
    const bool applied = m_target.applyChanges(m_set, QStringList(m_removed.begin(), m_removed.end()));
    m_set.clear();
    m_removed.clear();
    return applied;
}

void StagedUserDefaults::writePersistent(const QVariantMap& set, const QStringList& remove) {
    for (const QString& key : remove) {
        m_set.remove(key);
        if (m_target.isStored(key))
            m_removed.insert(key);
    }
    for (auto it = set.constBegin(); it != set.constEnd(); ++it) {
        m_removed.remove(it.key());
        m_set.insert(it.key(), it.value());
    }
}
