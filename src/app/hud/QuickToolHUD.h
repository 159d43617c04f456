#pragma once

#include "app/hud/ScrollingCaptureHUDModel.h"
#include "platform/core/Clock.h"
#include "platform/core/Geometry.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <functional>
#include <memory>
#include <optional>

class OverlayPanel;
class QQmlEngine;
class QQuickItem;
class QPropertyAnimation;

namespace platform {
class Screens;
}

// The heads-up display every feature shares: a short toast, the capture countdown, and the banner
// of a running scrolling capture. Toasts and countdowns share one panel, and a newer one replaces
// what it shows at once; the banner has a panel of its own. Both panels are made on first use
// and kept, centred 24 points below the top of the visible area of the pointer's screen.
//
// The show, update, mark and dismiss calls may come from any thread: off the main thread they
// are queued on the main queue, in order, and return at once. The window numbers are for the
// main thread only.
class QuickToolHUD : public QObject {
    Q_OBJECT
public:
    static constexpr double toastDuration = 1.5;
    static constexpr double countdownDuration = 0.92;
    static constexpr double fadeInDuration = 0.12;
    static constexpr double fadeOutDuration = 0.22;
    static constexpr double topMargin = 24;

    // Without `engine`, views use the application's engine, made when the first one shows.
    QuickToolHUD(platform::Clock& clock, platform::Screens& screens, QQmlEngine* engine = nullptr,
                 QObject* parent = nullptr);
    ~QuickToolHUD() override;

    // The application's HUD, made on first use from the shared platform services. Call it first on
    // the main thread (the application does so at start-up); later any thread may use it.
    static QuickToolHUD& shared();

    // A toast for 1.5 s: the symbol `icon` (or `swatch` in its place) beside `message`.
    void show(const QString& icon, const QString& message, std::optional<QColor> swatch = std::nullopt);
    // The countdown ring with `seconds`, for 0.92 s; callers call it once a second.
    void showCountdown(int seconds);
    // The banner, until dismissed. Finish acts once; once finishing has begun Cancel is ignored.
    void showScrollingCapture(const QString& message, const QString& finishTitle, const QString& cancelTitle,
                              std::function<void()> onFinish, std::function<void()> onCancel);
    void updateScrollingCapture(int height);
    void markScrollingCaptureFinishing();
    void dismissScrollingCapture();

    // The window numbers of the two panels while they are on screen, for captures to leave out.
    std::optional<quint32> currentWindowNumber() const;
    std::optional<quint32> currentScrollingWindowNumber() const;

    // Where a panel of `size` goes in a visible frame (global coordinates, y up).
    static platform::Rect panelFrame(const platform::Rect& visibleFrame, platform::Size size);

    // What is on screen, for tests.
    OverlayPanel* panel() const { return m_panel.get(); }
    OverlayPanel* scrollingPanel() const { return m_scrollingPanel.get(); }
    ScrollingCaptureHUDModel* scrollingModel() const { return m_scrollingModel; }
    qint64 generation() const { return m_generation; }

private:
    QQuickItem* makeView(const QString& name, QObject* model);
    void present(QQuickItem* view, double dismissAfter, bool windowShadow);
    void dismiss();
    void animateAlpha(double to, double seconds);
    platform::Size fittingSize(QQuickItem* view) const;

    platform::Clock& m_clock;
    platform::Screens& m_screens;
    QQmlEngine* m_engine;
    std::unique_ptr<OverlayPanel> m_panel;
    std::unique_ptr<OverlayPanel> m_scrollingPanel;
    QPointer<ScrollingCaptureHUDModel> m_scrollingModel;
    qint64 m_generation = 0;
    platform::TimerId m_dismissWork = 0;
    QPointer<QPropertyAnimation> m_fade;
};
