#include "monitor/ProcessUsageService.h"

#include "core/apps/ResponsibleProcess.h"
#include "monitor/NetworkProcessSupport.h"
#include "monitor/ProcessUsageReaders.h"
#include "platform/Platform.h"
#include "platform/desktop/RunningApps.h"
#include "windowservices/WindowActivator.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QThread>
#include <memory>
#include <mutex>
#include <thread>

namespace {

QSet<qint32> windowPids() {
    QSet<qint32> pids;
    for (const auto& app : platform::Platform::shared().runningApps().runningApplications())
        pids.insert(qint32(app.pid));
    return pids;
}

} // namespace

ProcessUsageService::Sources ProcessUsageService::linuxSources() {
    const platform::SystemRoot root = platform::SystemRoot::current();
    auto owners = std::make_shared<std::pair<std::mutex, ProcessUsageReaders::Owners>>(std::piecewise_construct,
                                                                                       std::tuple<>{}, std::tuple{root});
    Sources sources;
    sources.uptime = [] { return platform::Platform::shared().clock().uptime(); };
    sources.processorCount = std::max(1, int(std::thread::hardware_concurrency()));
    sources.cpuTimes = [root] { return ProcessUsageReaders::cpuTimes(root); };
    sources.gpuTimes = [root] { return ProcessUsageReaders::gpuTimes(root); };
    sources.memoryRows = [root](int maxRows) { return ProcessUsageReaders::memoryRows(root, maxRows); };
    sources.networkSamples = [root] { return NetworkProcessSupport::currentActivitySamples(root); };
    sources.owners = [owners](const QList<qint32>& pids) {
        const QSet<qint32> windows = windowPids();
        std::lock_guard lock(owners->first);
        return owners->second.resolve(pids, windows);
    };
    sources.displayName = [](qint32 pid, const QString& fallback) {
        return ResponsibleProcess::shared().displayName(pid, fallback);
    };
    sources.canActivate = [](qint32 pid) { return windowPids().contains(pid); };
    sources.activate = [](qint32 pid, const QString& name) {
        // The window manager is asked from the main thread.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [pid, name] {
            WindowActivator::shared().activate(pid, std::nullopt, name, false);
        });
    };
    return sources;
}
