#include "platform/core/LinuxMemoryPressure.h"

#include "platform/core/Log.h"

#include <QtCore/QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

LinuxMemoryPressure::LinuxMemoryPressure(const SystemRoot& root, QObject* parent) : MemoryPressure(parent) {
    const QByteArray path = root.path(QStringLiteral("/proc/pressure/memory")).toLocal8Bit();
    m_fd = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    // The kernel takes the trigger with its terminating zero.
    const size_t length = std::strlen(criticalTrigger) + 1;
    if (m_fd < 0 || ::write(m_fd, criticalTrigger, length) != static_cast<ssize_t>(length)) {
        qCInfo(lcPlatform) << "memory pressure: not reported here:" << std::strerror(errno);
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        return;
    }
    // A trigger that fires shows as an exceptional condition (POLLPRI) on the file.
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Exception, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &MemoryPressure::critical);
}

LinuxMemoryPressure::~LinuxMemoryPressure() {
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace platform
