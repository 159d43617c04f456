#include "platform/settings/SimUserDefaults.h"

namespace platform {

SimUserDefaults::SimUserDefaults(QObject* parent) : UserDefaults(parent) {}

bool SimUserDefaults::save(const QVariantMap&) {
    if (m_savesFail)
        return false;
    ++m_saves;
    return true;
}

} // namespace platform
