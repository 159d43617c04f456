#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Geometry.h"
#include "platform/windows/WindowSystem.h"
#include "windowservices/SwitcherItem.h"
#include "windowservices/WindowServerCaptureQueue.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtGui/QImage>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace platform {
class MemoryPressure;
class UserDefaults;
class WindowCapture;
class WindowWatch;
} // namespace platform
class WindowEnumerator;
struct CaptureRun;

// Thumbnails of windows, captured in the background and kept in memory by window number, so
// that the switcher and the Dock previews show a picture the moment they open and replace it
// when a fresh one arrives. A refresh takes each listed window from the window server (the
// composited frame, or the screen), and the application's own content for the windows that did
// not serve. While warming is on, the windows of an application that comes to the front are
// captured 0.9 s later. The cache keeps at most 48 pictures and 64 MiB besides the windows
// being refreshed and is emptied on critical memory pressure. Nothing is captured without the
// screen-recording permission or while the frontmost application is one the user excluded.
// Main thread.
class WindowPreviewProvider : public QObject {
    Q_OBJECT
public:
    struct PreviewTarget {
        platform::WindowID id = 0;
        qint32 pid = 0; // the window's owner
        QString title;
        QString appName;
        platform::Rect frame;
        bool isMinimized = false;
    };

    static constexpr double defaultMaxPixelSize = 640;
    static constexpr int cacheLimit = 48;
    static constexpr qint64 cacheByteBudget = 64 * 1024 * 1024;
    static constexpr int alphaGridSize = 8;
    static constexpr double warmDelay = 0.9;
    static constexpr int warmWindowLimit = 12;

    struct Services {
        platform::WindowSystem* windowSystem = nullptr;
        platform::WindowCapture* capture = nullptr;
        platform::UserDefaults* defaults = nullptr;
        platform::Clock* clock = nullptr;
        WindowServerCaptureQueue* captureQueue = nullptr;
        // Lists an application's windows for the warm-up; none turns the warm-up's list empty.
        std::function<QList<SwitcherItem>(qint32 pid)> listWindows;
        std::function<bool()> screenRecordingGranted; // none: granted
        std::unique_ptr<platform::MemoryPressure> memoryPressure;
    };

    explicit WindowPreviewProvider(Services services, QObject* parent = nullptr);
    ~WindowPreviewProvider() override;

    // Over the platform's services; lives for the rest of the process.
    static WindowPreviewProvider& shared();

    std::optional<QImage> cachedPreview(platform::WindowID id);
    void refreshPreviews(const QList<SwitcherItem>& items, double maxPixelSize = defaultMaxPixelSize,
                         std::function<void(platform::WindowID, const QImage&)> onUpdate = nullptr);
    void cancel();
    void startWarming();
    void stopWarming();
    bool isWarming() const { return m_watch != nullptr; }
    bool captureIsPaused() const;
    bool isRefreshing() const { return m_refresh != nullptr; }

    // The cached windows and their last touch (uptime seconds).
    QList<platform::WindowID> cachedWindows() const { return m_cache.keys(); }
    void store(const QImage& image, platform::WindowID id);
    void pruneCache(const QSet<platform::WindowID>& active);

    // --- fitting a capture into a thumbnail (pure, any thread)

    // A copy reduced to `maxPixelSize` on its longer side (never enlarged).
    static QImage bitmapCopy(const QImage& image, double maxPixelSize);
    // A capture whose window was drawn as a distorted four-cornered shape, straightened and, when
    // small, enlarged towards 900 pixels and sharpened; none when it cannot be.
    static std::optional<QImage> rectifiedStripCapture(const QImage& image);
    // The window among `windows` that stands for the target when the numbers do not match: the
    // same title, else the closest in place and size.
    static std::optional<platform::WindowInfo> bestWindowMatch(const PreviewTarget& target,
                                                               const QList<platform::WindowInfo>& windows);

    // What the fit test makes of one capture, worked out on the capture thread.
    struct Fitted {
        bool transformed = false;
        bool coversWindow = true;
        QImage image; // reduced, or straightened at full size; null when a transformed capture
                      // could not be straightened
    };
    static Fitted fit(const QImage& capture, const platform::Size& windowSize, double maxPixelSize);

private:
    friend struct CaptureRun;
    class Refresh;
    class Warm;

    void scheduleWarm(qint32 pid);
    void activeWindowChanged();

    Services m_services;
    QHash<platform::WindowID, QImage> m_cache;
    QHash<platform::WindowID, double> m_lastTouched;
    std::shared_ptr<Refresh> m_refresh;
    std::shared_ptr<Warm> m_warm;
    std::unique_ptr<platform::WindowWatch> m_watch;
    std::optional<qint32> m_activePid;
    std::optional<qint32> m_pendingWarmPid;
    platform::TimerId m_warmTimer = 0;
};
