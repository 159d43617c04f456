#include "platform/windows/SimWindowCapture.h"

#include <QtCore/QThread>

namespace platform {

SimWindowCapture::SimWindowCapture(const WindowSystem& windowSystem) : m_windowSystem(windowSystem) {}

void SimWindowCapture::setAvailable(bool available) {
    QMutexLocker lock(&m_lock);
    m_available = available;
}

void SimWindowCapture::setImage(WindowID id, const QImage& image) {
    QMutexLocker lock(&m_lock);
    if (image.isNull())
        m_images.remove(id);
    else
        m_images.insert(id, image);
}

void SimWindowCapture::setContentImage(WindowID id, const QImage& image) {
    QMutexLocker lock(&m_lock);
    if (image.isNull())
        m_contentImages.remove(id);
    else
        m_contentImages.insert(id, image);
}

void SimWindowCapture::setCaptureDelay(double seconds) {
    QMutexLocker lock(&m_lock);
    m_delay = seconds;
}

QStringList SimWindowCapture::captureLog() const {
    QMutexLocker lock(&m_lock);
    return m_log;
}

bool SimWindowCapture::isAvailable() const {
    QMutexLocker lock(&m_lock);
    return m_available;
}

std::optional<QImage> SimWindowCapture::capture(WindowID id, const QHash<WindowID, QImage>& images, const char* kind) {
    double delay = 0;
    QImage image;
    {
        QMutexLocker lock(&m_lock);
        if (!m_available)
            return std::nullopt;
        m_log.append(QString::fromLatin1(kind) + QLatin1Char(' ') + QString::number(id));
        delay = m_delay;
        image = images.value(id);
    }
    if (delay > 0)
        QThread::usleep(static_cast<unsigned long>(delay * 1e6));
    const std::optional<WindowInfo> info = m_windowSystem.window(id);
    if (!info || !info->isViewable || image.width() < 2 || image.height() < 2)
        return std::nullopt;
    return image;
}

std::optional<QImage> SimWindowCapture::captureWindow(WindowID id) { return capture(id, m_images, "window"); }

std::optional<QImage> SimWindowCapture::captureWindowContent(WindowID id) {
    return capture(id, m_contentImages, "content");
}

} // namespace platform
