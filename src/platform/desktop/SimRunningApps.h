#pragma once

#include "platform/desktop/RunningApps.h"

#include <QtCore/QMutex>

namespace platform {

// Running applications that a test or a demo sets.
class SimRunningApps final : public RunningApps {
public:
    QList<App> runningApplications() override;
    void setApplications(const QList<App>& apps);

private:
    QMutex m_mutex;
    QList<App> m_apps;
};

} // namespace platform
