#include "platform/settings/SimUserDefaults.h"

#include "platform/core/Paths.h"

#include <QtCore/QFileInfo>

namespace platform {

SimUserDefaults::SimUserDefaults(QObject* parent) : UserDefaults(parent) {}

void SimUserDefaults::storeFromOutside(const QVariantMap& domain) {
    // As a file would give it back.
    m_stored = Plist::normalized(domain).toMap();
    takeOutsideDomain(m_stored);
}

Result<QVariantMap, UserDefaults::SaveError> SimUserDefaults::save(const QVariantMap& domain,
                                                                   const QSet<QString>& changedKeys) {
    if (m_savesFail) {
        // The folder the real store would have written.
        return Result<QVariantMap, SaveError>::failure(
            {QFileInfo(Paths::preferencesFile()).path(), QStringLiteral("the simulated disk refused the write")});
    }
    ++m_saves;
    for (const QString& key : changedKeys) {
        if (domain.contains(key))
            m_stored.insert(key, domain.value(key));
        else
            m_stored.remove(key);
    }
    return m_stored;
}

} // namespace platform
