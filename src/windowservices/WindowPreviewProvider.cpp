#include "windowservices/WindowPreviewProvider.h"

#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/core/MemoryPressure.h"
#include "platform/settings/UserDefaults.h"
#include "platform/windows/WindowCapture.h"
#include "windowservices/SwitcherSupport.h"
#include "windowservices/WindowEnumerator.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

using platform::WindowID;

namespace {
QSet<WindowID> idsOf(const QList<WindowPreviewProvider::PreviewTarget>& targets) {
    QSet<WindowID> ids;
    for (const auto& target : targets)
        ids.insert(target.id);
    return ids;
}
} // namespace

// What a refresh and a warm-up share: the capture waiting in the queue, and how to stop.
struct CaptureRun {
    QPointer<WindowPreviewProvider> provider;
    bool cancelled = false;
    std::shared_ptr<WindowServerCaptureQueue::Request> pending;

    void cancel() {
        cancelled = true;
        if (pending)
            pending->cancel();
    }

    // A picture of the window (or of its content alone) through the queue, fitted on the way.
    template <typename Then>
    void captureFitted(bool waiting, bool contentOnly, WindowID id, platform::Size windowSize, double maxPixelSize,
                       Then then) {
        platform::WindowCapture* capture = provider->m_services.capture;
        pending = provider->m_services.captureQueue->capture<WindowPreviewProvider::Fitted>(
            waiting,
            [capture, id, windowSize, maxPixelSize, contentOnly]() -> std::optional<WindowPreviewProvider::Fitted> {
                const std::optional<QImage> image =
                    contentOnly ? capture->captureWindowContent(id) : capture->captureWindow(id);
                if (!image)
                    return std::nullopt;
                return WindowPreviewProvider::fit(*image, windowSize, maxPixelSize);
            },
            provider, std::move(then));
    }
};

// One refresh: the window server's pass over every target, then the content pass over the
// targets it did not serve. Each step runs on the main thread; the captures and their fitting
// run on the capture queue.
class WindowPreviewProvider::Refresh : public CaptureRun, public std::enable_shared_from_this<Refresh> {
public:
    QList<PreviewTarget> targets;
    double maxPixelSize = defaultMaxPixelSize;
    std::function<void(WindowID, const QImage&)> onUpdate;
    qsizetype index = 0;
    bool inContentPass = false;
    QList<PreviewTarget> fallback;
    QList<platform::WindowInfo> contentWindows;

    void end() {
        if (provider && provider->m_refresh.get() == this)
            provider->m_refresh.reset();
    }

    // A capture of a target, as the fit test takes it.
    void take(const PreviewTarget& target, const Fitted& fitted, bool coverageCounts) {
        WindowPreviewProvider& p = *provider;
        if (fitted.transformed) {
            // A distorted picture never replaces a thumbnail, and one that cannot be
            // straightened is given up for this pass.
            if (p.m_cache.contains(target.id) || fitted.image.isNull())
                return;
        } else if (coverageCounts && !target.isMinimized && !fitted.coversWindow) {
            fallback.append(target);
            return;
        }
        if (cancelled)
            return;
        p.store(fitted.image, target.id);
        if (onUpdate)
            onUpdate(target.id, fitted.image);
    }

    void step() {
        if (cancelled || !provider)
            return end();
        WindowPreviewProvider& p = *provider;
        if (!inContentPass && index >= targets.size()) {
            inContentPass = true;
            index = 0;
            if (fallback.isEmpty())
                return end();
            if (p.captureIsPaused() || !p.m_services.windowSystem->isAvailable())
                return end();
            contentWindows = p.m_services.windowSystem->windows();
        }
        const QList<PreviewTarget>& list = inContentPass ? fallback : targets;
        if (index >= list.size())
            return end();
        if (p.captureIsPaused())
            return end();
        const PreviewTarget target = list[index++];
        platform::WindowCapture* capture = p.m_services.capture;
        auto self = shared_from_this();
        if (!inContentPass) {
            if (!capture->isAvailable()) {
                fallback.append(target);
                return step();
            }
            captureFitted(true, false, target.id, target.frame.size, maxPixelSize,
                          [self, target](std::optional<Fitted> fitted) {
                    self->pending.reset();
                    if (self->cancelled || !self->provider)
                        return self->end();
                    if (fitted)
                        self->take(target, *fitted, true);
                    else
                        self->fallback.append(target);
                    self->step();
                });
            return;
        }
        std::optional<platform::WindowInfo> found;
        for (const platform::WindowInfo& window : std::as_const(contentWindows)) {
            if (window.id == target.id) {
                found = window;
                break;
            }
        }
        if (!found)
            found = bestWindowMatch(target, contentWindows);
        if (!found)
            return step();
        captureFitted(true, true, found->id, {}, maxPixelSize, [self, target](std::optional<Fitted> fitted) {
                self->pending.reset();
                if (self->cancelled || !self->provider)
                    return self->end();
                if (fitted)
                    self->take(target, *fitted, false);
                self->step();
            });
    }
};

// One warm-up: an application's windows, captured only when no other capture is pending.
class WindowPreviewProvider::Warm : public CaptureRun, public std::enable_shared_from_this<Warm> {
public:
    QList<SwitcherItem> items;
    qsizetype index = 0;

    void end() {
        if (provider && provider->m_warm.get() == this)
            provider->m_warm.reset();
    }

    void step() {
        if (!provider)
            return;
        WindowPreviewProvider& p = *provider;
        while (index < items.size() && !cancelled && !items[index].previewWindowID())
            ++index;
        if (cancelled)
            return end();
        if (index >= items.size()) {
            p.pruneCache({});
            return end();
        }
        if (p.captureIsPaused())
            return end();
        const SwitcherItem item = items[index++];
        platform::WindowCapture* capture = p.m_services.capture;
        if (!capture->isAvailable())
            return step();
        auto self = shared_from_this();
        const WindowID id = *item.previewWindowID();
        captureFitted(false, false, id, item.frame.size, defaultMaxPixelSize, [self, item, id](std::optional<Fitted> fitted) {
                self->pending.reset();
                if (self->cancelled || !self->provider)
                    return self->end();
                WindowPreviewProvider& p = *self->provider;
                if (fitted) {
                    const bool accepted = fitted->transformed
                                              ? !p.m_cache.contains(id) && !fitted->image.isNull()
                                              : item.isMinimized || fitted->coversWindow;
                    if (accepted)
                        p.store(fitted->image, id);
                }
                self->step();
            });
    }
};

WindowPreviewProvider::WindowPreviewProvider(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {
    if (m_services.memoryPressure) {
        // A running refresh goes on; only what is cached goes.
        connect(m_services.memoryPressure.get(), &platform::MemoryPressure::critical, this, [this] {
            m_cache.clear();
            m_lastTouched.clear();
        });
    }
}

WindowPreviewProvider::~WindowPreviewProvider() {
    cancel();
    stopWarming();
}

WindowPreviewProvider& WindowPreviewProvider::shared() {
    static WindowPreviewProvider* provider = [] {
        platform::Platform& platform = platform::Platform::shared();
        Services services;
        services.windowSystem = &platform.windowSystem();
        services.capture = &platform.windowCapture();
        services.defaults = &platform.userDefaults();
        services.clock = &platform.clock();
        services.captureQueue = &WindowServerCaptureQueue::shared();
        services.listWindows = [](qint32 pid) {
            return WindowEnumerator::shared().listWindows(pid, warmWindowLimit, false, false);
        };
        services.memoryPressure = platform.makeMemoryPressure();
        auto* made = new WindowPreviewProvider(std::move(services));
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    return *provider;
}

bool WindowPreviewProvider::captureIsPaused() const {
    const QStringList excluded = Defaults::sanitizedBundleIdentifierList(
        m_services.defaults->stringArrayValue(DefaultsKey::windowPreviewExcludedApps).value_or(QStringList()));
    if (excluded.isEmpty())
        return false;
    const std::optional<WindowID> active = m_services.windowSystem->activeWindow();
    const std::optional<platform::WindowInfo> front = active ? m_services.windowSystem->window(*active) : std::nullopt;
    if (!front)
        return false;
    // The frontmost application's identifier, as the window lists name it.
    const QString identifier = !front->applicationId.isEmpty() ? front->applicationId : front->appName;
    return !identifier.isEmpty() && excluded.contains(identifier);
}

std::optional<QImage> WindowPreviewProvider::cachedPreview(WindowID id) {
    const auto it = m_cache.constFind(id);
    if (it == m_cache.constEnd())
        return std::nullopt;
    m_lastTouched.insert(id, m_services.clock->uptime());
    return *it;
}

void WindowPreviewProvider::store(const QImage& image, WindowID id) {
    m_cache.insert(id, image);
    m_lastTouched.insert(id, m_services.clock->uptime());
}

void WindowPreviewProvider::cancel() {
    if (m_refresh) {
        const std::shared_ptr<Refresh> running = std::move(m_refresh);
        running->cancel();
    }
}

void WindowPreviewProvider::refreshPreviews(const QList<SwitcherItem>& items, double maxPixelSize,
                                            std::function<void(WindowID, const QImage&)> onUpdate) {
    const bool granted = !m_services.screenRecordingGranted || m_services.screenRecordingGranted();
    if (!granted || captureIsPaused()) {
        cancel();
        return;
    }
    QList<PreviewTarget> targets;
    QSet<WindowID> taken;
    for (const SwitcherItem& item : items) {
        const std::optional<WindowID> id = item.previewWindowID();
        if (!id || taken.contains(*id))
            continue;
        taken.insert(*id);
        targets.append({*id, item.windowOwnerPID, item.title, item.appName, item.frame, item.isMinimized});
    }
    cancel();
    pruneCache(idsOf(targets));
    auto refresh = std::make_shared<Refresh>();
    refresh->provider = this;
    refresh->targets = targets;
    refresh->maxPixelSize = maxPixelSize;
    refresh->onUpdate = std::move(onUpdate);
    m_refresh = refresh;
    refresh->step();
}

void WindowPreviewProvider::pruneCache(const QSet<WindowID>& active) {
    QSet<WindowID> live;
    if (m_services.windowSystem->isAvailable()) {
        for (const platform::WindowInfo& window : m_services.windowSystem->windows()) {
            if (window.type != platform::WindowType::Desktop)
                live.insert(window.id);
        }
    } else {
        for (auto it = m_cache.constBegin(); it != m_cache.constEnd(); ++it)
            live.insert(it.key());
    }
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        if (live.contains(it.key()))
            ++it;
        else
            it = m_cache.erase(it);
    }
    for (auto it = m_lastTouched.begin(); it != m_lastTouched.end();) {
        if (m_cache.contains(it.key()))
            ++it;
        else
            it = m_lastTouched.erase(it);
    }
    QSet<WindowID> ids;
    for (auto it = m_cache.constBegin(); it != m_cache.constEnd(); ++it)
        ids.insert(it.key());
    for (WindowID victim : SwitcherSupport::staleCacheVictims(ids, active, m_lastTouched, cacheLimit)) {
        m_cache.remove(victim);
        m_lastTouched.remove(victim);
    }
    QHash<WindowID, qint64> sizes;
    for (auto it = m_cache.constBegin(); it != m_cache.constEnd(); ++it)
        sizes.insert(it.key(), static_cast<qint64>(it->bytesPerLine()) * it->height());
    for (WindowID victim : SwitcherSupport::cacheByteBudgetVictims(sizes, active, m_lastTouched, cacheByteBudget)) {
        m_cache.remove(victim);
        m_lastTouched.remove(victim);
    }
}

void WindowPreviewProvider::startWarming() {
    if (m_watch)
        return;
    m_watch = m_services.windowSystem->makeWatch();
    connect(m_watch.get(), &platform::WindowWatch::activeWindowChanged, this,
            &WindowPreviewProvider::activeWindowChanged);
    const std::optional<WindowID> active = m_services.windowSystem->activeWindow();
    m_activePid = active ? m_services.windowSystem->windowPid(*active) : std::nullopt;
    if (m_activePid)
        scheduleWarm(*m_activePid);
}

void WindowPreviewProvider::activeWindowChanged() {
    // Another application's window taking the focus is that application's activation.
    const std::optional<WindowID> active = m_services.windowSystem->activeWindow();
    const std::optional<qint32> pid = active ? m_services.windowSystem->windowPid(*active) : std::nullopt;
    if (!pid || pid == m_activePid)
        return;
    m_activePid = pid;
    scheduleWarm(*pid);
}

void WindowPreviewProvider::stopWarming() {
    m_watch.reset();
    m_activePid.reset();
    m_pendingWarmPid.reset();
    if (m_warmTimer) {
        m_services.clock->cancel(m_warmTimer);
        m_warmTimer = 0;
    }
    if (m_warm) {
        const std::shared_ptr<Warm> running = std::move(m_warm);
        running->cancel();
    }
}

void WindowPreviewProvider::scheduleWarm(qint32 pid) {
    const bool granted = !m_services.screenRecordingGranted || m_services.screenRecordingGranted();
    if (!granted || captureIsPaused())
        return;
    m_pendingWarmPid = pid;
    if (m_warmTimer)
        m_services.clock->cancel(m_warmTimer);
    QPointer<WindowPreviewProvider> self(this);
    m_warmTimer = m_services.clock->schedule(warmDelay, [self, pid] {
        if (!self)
            return;
        self->m_warmTimer = 0;
        if (self->m_pendingWarmPid != pid || !self->isWarming() || self->captureIsPaused())
            return;
        self->m_pendingWarmPid.reset();
        const QList<SwitcherItem> items =
            self->m_services.listWindows ? self->m_services.listWindows(pid) : QList<SwitcherItem>();
        if (items.isEmpty())
            return;
        if (self->m_warm) {
            const std::shared_ptr<Warm> running = std::move(self->m_warm);
            running->cancel();
        }
        auto warm = std::make_shared<Warm>();
        warm->provider = self;
        warm->items = items;
        self->m_warm = warm;
        warm->step();
    });
}
