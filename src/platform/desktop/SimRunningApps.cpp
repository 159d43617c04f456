#include "platform/desktop/SimRunningApps.h"

namespace platform {

QList<RunningApps::App> SimRunningApps::runningApplications() {
    QMutexLocker lock(&m_mutex);
    return m_apps;
}

void SimRunningApps::setApplications(const QList<App>& apps) {
    QMutexLocker lock(&m_mutex);
    m_apps = apps;
}

} // namespace platform
