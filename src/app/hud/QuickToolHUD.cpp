#include "app/hud/QuickToolHUD.h"

#include "app/hud/HudViews.h"
#include "app/hud/OverlayPanel.h"
#include "app/hud/QuickToolCountdownModel.h"
#include "app/hud/QuickToolToastModel.h"
#include "app/hud/ScrollingCaptureHUDModel.h"
#include "app/look/ViewEngine.h"
#include "app/look/WindowUtilities.h"
#include "platform/Platform.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/Screens.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPropertyAnimation>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <cmath>

namespace {
QuickToolHUD* g_shared = nullptr;

// Runs `call` on the main thread: at once when already there, else queued after earlier calls.
template <class Call>
bool hopToMain(QuickToolHUD* hud, Call call) {
    if (platform::MainQueue::isMainThread())
        return false;
    platform::MainQueue::post([hud = QPointer<QuickToolHUD>(hud), call = std::move(call)]() mutable {
        if (hud)
            call(*hud);
    });
    return true;
}
} // namespace

QuickToolHUD::QuickToolHUD(platform::Clock& clock, platform::Screens& screens, QQmlEngine* engine, QObject* parent)
    : QObject(parent), m_clock(clock), m_screens(screens), m_engine(engine) {}

QuickToolHUD::~QuickToolHUD() {
    if (m_dismissWork)
        m_clock.cancel(m_dismissWork);
    if (g_shared == this)
        g_shared = nullptr;
}

QuickToolHUD& QuickToolHUD::shared() {
    static QuickToolHUD* instance = [] {
        Q_ASSERT_X(platform::MainQueue::isMainThread(), "QuickToolHUD::shared", "first use must be on the main thread");
        platform::Platform& platform = platform::Platform::shared();
        auto* hud = new QuickToolHUD(platform.clock(), platform.screens());
        g_shared = hud;
        // Panels must go before the window system does.
        qAddPostRoutine([] { delete g_shared; });
        return hud;
    }();
    return *instance;
}

platform::Rect QuickToolHUD::panelFrame(const platform::Rect& visible, platform::Size size) {
    return platform::Rect(visible.midX() - size.width / 2, visible.maxY() - size.height - topMargin, size.width,
                          size.height);
}

void QuickToolHUD::show(const QString& icon, const QString& message, std::optional<QColor> swatch) {
    if (hopToMain(this, [icon, message, swatch](QuickToolHUD& hud) { hud.show(icon, message, swatch); }))
        return;
    QQuickItem* view = makeView(QStringLiteral("QuickToolToast"), new QuickToolToastModel(icon, message, swatch));
    if (view)
        present(view, toastDuration, true);
}

void QuickToolHUD::showCountdown(int seconds) {
    if (hopToMain(this, [seconds](QuickToolHUD& hud) { hud.showCountdown(seconds); }))
        return;
    QQuickItem* view = makeView(QStringLiteral("QuickToolCountdown"), new QuickToolCountdownModel(m_clock, seconds));
    if (view)
        present(view, countdownDuration, false);
}

void QuickToolHUD::showScrollingCapture(const QString& message, const QString& finishTitle, const QString& cancelTitle,
                                        std::function<void()> onFinish, std::function<void()> onCancel) {
    if (hopToMain(this, [=](QuickToolHUD& hud) {
            hud.showScrollingCapture(message, finishTitle, cancelTitle, onFinish, onCancel);
        }))
        return;
    auto* model = new ScrollingCaptureHUDModel(message, finishTitle, cancelTitle, std::move(onFinish),
                                               std::move(onCancel));
    QQuickItem* view = makeView(QStringLiteral("ScrollingCaptureHUD"), model);
    if (!view)
        return;
    m_scrollingModel = model;
    if (!m_scrollingPanel)
        m_scrollingPanel = std::make_unique<OverlayPanel>(OverlayPanel::Options{.canBecomeKey = true});
    m_scrollingPanel->setView(view);
    const platform::Size size = fittingSize(view);
    m_scrollingPanel->setFrame(panelFrame(m_screens.pointerVisibleFrame(), size));
    m_scrollingPanel->makeKeyAndOrderFront();
}

void QuickToolHUD::updateScrollingCapture(int height) {
    if (hopToMain(this, [height](QuickToolHUD& hud) { hud.updateScrollingCapture(height); }))
        return;
    if (m_scrollingModel)
        m_scrollingModel->setHeight(height);
}

void QuickToolHUD::markScrollingCaptureFinishing() {
    if (hopToMain(this, [](QuickToolHUD& hud) { hud.markScrollingCaptureFinishing(); }))
        return;
    if (m_scrollingModel)
        m_scrollingModel->markFinishing();
}

void QuickToolHUD::dismissScrollingCapture() {
    if (hopToMain(this, [](QuickToolHUD& hud) { hud.dismissScrollingCapture(); }))
        return;
    if (m_scrollingPanel) {
        m_scrollingPanel->orderOut();
        m_scrollingPanel->removeView();
    }
    m_scrollingModel = nullptr;
}

std::optional<quint32> QuickToolHUD::currentWindowNumber() const {
    if (m_panel && m_panel->isVisible())
        return m_panel->windowNumber();
    return std::nullopt;
}

std::optional<quint32> QuickToolHUD::currentScrollingWindowNumber() const {
    if (m_scrollingPanel && m_scrollingPanel->isVisible())
        return m_scrollingPanel->windowNumber();
    return std::nullopt;
}

QQuickItem* QuickToolHUD::makeView(const QString& name, QObject* model) {
    return ViewEngine::makeView(m_engine ? *m_engine : ViewEngine::shared(), HudViews::url(name), model, QStringLiteral("hud view ") + name);
}

platform::Size QuickToolHUD::fittingSize(QQuickItem* view) const {
    const QSizeF size = WindowUtilities::fittingSize(view);
    return platform::Size{std::ceil(size.width()), std::ceil(size.height())};
}

void QuickToolHUD::present(QQuickItem* view, double dismissAfter, bool windowShadow) {
    if (!m_panel)
        m_panel = std::make_unique<OverlayPanel>(OverlayPanel::Options{.ignoresMouseEvents = true});
    m_panel->setHasShadow(windowShadow);
    m_panel->setView(view);
    const platform::Size size = fittingSize(view);
    m_panel->setFrame(panelFrame(m_screens.pointerVisibleFrame(), size));
    ++m_generation;
    if (m_fade)
        m_fade->stop();
    m_panel->setOpacity(0);
    m_panel->orderFrontRegardless();
    animateAlpha(1, fadeInDuration);

    if (m_dismissWork)
        m_clock.cancel(m_dismissWork);
    m_dismissWork = m_clock.schedule(dismissAfter, [this] {
        m_dismissWork = 0;
        dismiss();
    });
}

void QuickToolHUD::dismiss() {
    if (!m_panel)
        return;
    const qint64 generation = m_generation;
    animateAlpha(0, fadeOutDuration);
    // The generation, not the animation, decides: a presentation during the fade keeps the panel.
    m_clock.schedule(fadeOutDuration, [self = QPointer<QuickToolHUD>(this), generation] {
        if (!self || generation != self->m_generation || !self->m_panel)
            return;
        self->m_panel->orderOut();
        self->m_panel->removeView();
        if (self->m_dismissWork)
            self->m_clock.cancel(self->m_dismissWork);
        self->m_dismissWork = 0;
    });
}

void QuickToolHUD::animateAlpha(double to, double seconds) {
    if (m_fade)
        m_fade->stop();
    auto* fade = new QPropertyAnimation(m_panel.get(), "opacity", m_panel.get());
    fade->setDuration(int(seconds * 1000));
    fade->setStartValue(m_panel->opacity());
    fade->setEndValue(to);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    m_fade = fade;
}
