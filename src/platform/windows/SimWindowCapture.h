#pragma once

#include "platform/windows/WindowCapture.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>

namespace platform {

// Window pictures a test sets per window. As on the real window server, only a window that the
// window system knows and draws (isViewable) gives a picture, and pictures smaller than 2 × 2
// pixels count as none. Safe to use from any thread.
class SimWindowCapture final : public WindowCapture {
public:
    explicit SimWindowCapture(const WindowSystem& windowSystem);

    void setAvailable(bool available);
    // The frame picture and the content picture of a window; a null image takes it away.
    void setImage(WindowID id, const QImage& image);
    void setContentImage(WindowID id, const QImage& image);
    // Every capture takes this long, as a busy server does.
    void setCaptureDelay(double seconds);
    // Captures asked for so far (both kinds), in order, as "window 12" / "content 12".
    QStringList captureLog() const;

    bool isAvailable() const override;
    std::optional<QImage> captureWindow(WindowID id) override;
    std::optional<QImage> captureWindowContent(WindowID id) override;

private:
    std::optional<QImage> capture(WindowID id, const QHash<WindowID, QImage>& images, const char* kind);

    const WindowSystem& m_windowSystem;
    mutable QMutex m_lock;
    bool m_available = true;
    double m_delay = 0;
    QHash<WindowID, QImage> m_images;
    QHash<WindowID, QImage> m_contentImages;
    QStringList m_log;
};

} // namespace platform
