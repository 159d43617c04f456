#include "app/windows/IntroductionWindowsController.h"

#include "app/look/WindowUtilities.h"
#include "app/windows/AppWindow.h"
#include "app/windows/AppWindowsContext.h"
#include "app/windows/AppWindowsSupport.h"
#include "app/windows/BrightnessUpdatePromptInfo.h"
#include "app/windows/SettingsWindowController.h"
#include "app/windows/UpdateShowcaseInfo.h"
#include "core/features/AppFeature.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/settings/UserDefaults.h"

#include <QtQuick/QQuickItem>
#include <utility>

using IntroductionChainSupport::Window;
using platform::Rect;
using platform::Screen;
using platform::Size;

IntroductionWindowsController::IntroductionWindowsController(AppWindowsContext& context, SettingsWindowController& settings,
                                                             QObject* parent)
    : QObject(parent), m_context(context), m_settings(settings) {}

IntroductionWindowsController::~IntroductionWindowsController() {
    for (QPointer<AppWindow>* field : {&m_onboardingWindow, &m_supportIntroWindow, &m_updateHighlightsWindow,
                                       &m_updateShowcaseWindow, &m_updatePreviewWindow}) {
        if (AppWindow* window = field->data()) {
            window->disconnect(this);
            delete window;
        }
    }
}

void IntroductionWindowsController::applyLanguage() {
    const Strings& s = L10n::shared().s();
    if (m_onboardingWindow)
        m_onboardingWindow->setTitle(OnboardingModeSupport::title(m_onboardingMode, s));
    if (m_updateHighlightsWindow)
        m_updateHighlightsWindow->setTitle(s.highlightsTitle);
    if (m_supportIntroWindow)
        m_supportIntroWindow->setTitle(s.supportIntroTitle);
    if (m_updateShowcaseWindow)
        m_updateShowcaseWindow->setTitle(s.updateShowcaseTitle);
    if (m_updatePreviewWindow)
        m_updatePreviewWindow->setTitle(s.tabReleaseNotes);
}

// Introduction windows.

AppWindow* IntroductionWindowsController::makeIntroWindow(QQuickItem* view, bool locked, const QString& title, bool floating) {
    auto* window = new AppWindow(locked ? AppWindow::Style::lockedIntro : AppWindow::Style::intro);
    window->setFloating(floating);
    window->setTitle(title);
    window->setMovableByBackground(true);
    window->setContentView(view);
    connect(window, &AppWindow::willClose, this, [this, window] { windowWillClose(window); });
    return window;
}

void IntroductionWindowsController::centerIntroWindow(AppWindow* window) {
    std::optional<Screen> screen = m_context.screenOf(window->frame());
    if (!screen)
        screen = m_context.popoverWindowScreen();
    const Rect visible = screen ? screen->visibleFrame : m_context.screens.pointerVisibleFrame();

    QQuickItem* view = window->contentView();
    if (view && window == m_updateHighlightsWindow) {
        const QSizeF available(visible.width(), visible.height());
        const QVariant current = view->property("availableSize");
        if (current.isValid() && current.toSizeF() != available)
            view->setProperty("availableSize", available);
    }
    const QSizeF fitting = WindowUtilities::fittingSize(view);
    if (fitting.width() > 0 && fitting.height() > 0)
        window->setContentSize(Size{fitting.width(), fitting.height()});
    const Size size = window->contentSize();
    const platform::Point origin = AppWindowsSupport::introOrigin(size, visible);
    window->setFrame(Rect(origin.x, origin.y, size.width, size.height));
}

void IntroductionWindowsController::placeAgainNextTurn(Field field, AppWindow* window) {
    QPointer<IntroductionWindowsController> self(this);
    QPointer<AppWindow> placed(window);
    platform::MainQueue::post([self, placed, field] {
        if (self && placed && (self->*field).data() == placed.data())
            self->centerIntroWindow(placed);
    });
}

void IntroductionWindowsController::showOnboarding(OnboardingMode mode) {
    m_context.collapseIslandAndClosePopover();
    if (m_onboardingWindow) {
        m_onboardingWindow->bringForward();
        return;
    }
    if (!m_context.hasView(WindowID::onboarding))
        return;
    QPointer<IntroductionWindowsController> self(this);
    QQuickItem* view = m_context.makeView(
        WindowID::onboarding,
        [self] {
            if (!self)
                return;
            self->markOnboardingComplete();
            if (self->m_onboardingWindow)
                self->m_onboardingWindow->closeWindow();
        },
        rawValue(mode));
    // A first-run wizard can only be left through its own finish.
    const bool hasOnboarded = m_context.defaults.boolValue(DefaultsKey::hasOnboarded);
    m_onboardingMode = mode;
    AppWindow* window =
        makeIntroWindow(view, !hasOnboarded, OnboardingModeSupport::title(mode, L10n::shared().s()), false);
    centerIntroWindow(window);
    m_onboardingWindow = window;
    window->bringForward();
    placeAgainNextTurn(&IntroductionWindowsController::m_onboardingWindow, window);
}

void IntroductionWindowsController::showUpdateHighlights(bool isReview) {
    m_context.collapseIslandAndClosePopover();
    if (m_updateHighlightsWindow) {
        centerIntroWindow(m_updateHighlightsWindow);
        m_updateHighlightsWindow->bringForward();
        return;
    }
    if (!m_context.hasView(WindowID::updateHighlights))
        return;
    QPointer<IntroductionWindowsController> self(this);
    const Rect pointerVisible = m_context.screens.pointerVisibleFrame();
    WindowViewRequest request;
    request.availableSize = pointerVisible.size;
    request.done = [self] {
        if (self && self->m_updateHighlightsWindow)
            self->m_updateHighlightsWindow->closeWindow();
    };
    QQuickItem* view = m_context.views.make(WindowID::updateHighlights, request);
    AppWindow* window = makeIntroWindow(view, false, L10n::shared().s().highlightsTitle, true);
    m_updateHighlightsWindow = window; // centring asks whether this is the highlights window
    centerIntroWindow(window);
    m_updateHighlightsIsReview = isReview;
    window->bringForward();
    placeAgainNextTurn(&IntroductionWindowsController::m_updateHighlightsWindow, window);
}

void IntroductionWindowsController::openSettingsFromHighlights() {
    m_settings.open();
    QPointer<IntroductionWindowsController> self(this);
    platform::MainQueue::post([self] {
        if (!self || !self->m_updateHighlightsWindow || !self->m_updateHighlightsWindow->isVisible())
            return;
        self->m_settings.positionTourBeside(self->m_updateHighlightsWindow);
        // They float above the settings window.
        self->m_updateHighlightsWindow->bringForward();
    });
}

bool IntroductionWindowsController::showSupportUpdateIntro(bool isReview) {
    if (m_context.isTerminating() || (!isReview && m_context.build().isBeta))
        return false;
    m_context.collapseIslandAndClosePopover();
    if (m_supportIntroWindow) {
        m_supportIntroWindow->bringForward();
        return true;
    }
    if (!m_context.hasView(WindowID::supportIntro))
        return false;
    QPointer<IntroductionWindowsController> self(this);
    QQuickItem* view = m_context.makeView(
        WindowID::supportIntro,
        [self] {
            if (!self)
                return;
            self->m_supportIntroCanClose = true;
            if (self->m_supportIntroWindow)
                self->m_supportIntroWindow->closeWindow();
        });
    AppWindow* window = makeIntroWindow(view, true, L10n::shared().s().supportIntroTitle, true);
    // Only its own finish button closes it, unless the application is quitting.
    window->shouldClose = [self] { return !self || self->m_supportIntroCanClose || self->m_context.isTerminating(); };
    m_supportIntroCanClose = false;
    m_supportIntroIsReview = isReview;
    centerIntroWindow(window);
    m_supportIntroWindow = window;
    window->bringForward();
    QPointer<AppWindow> placed(window);
    platform::MainQueue::post([self, placed] {
        if (!self || !placed || self->m_supportIntroWindow.data() != placed.data())
            return;
        self->centerIntroWindow(placed);
        self->m_settings.positionTourBeside(placed);
    });
    return true;
}

bool IntroductionWindowsController::showUpdateShowcaseIntro() {
    m_context.collapseIslandAndClosePopover();
    if (m_updateShowcaseWindow) {
        m_updateShowcaseWindow->bringForward();
        return true;
    }
    if (!m_context.hasView(WindowID::updateShowcase))
        return false;
    QPointer<IntroductionWindowsController> self(this);
    QQuickItem* view = m_context.makeView(
        WindowID::updateShowcase,
        [self] {
            if (!self)
                return;
            self->m_context.defaults.setValue(DefaultsKey::updateShowcaseIntroVersion, UpdateShowcaseInfo::releaseVersion);
            if (self->m_updateShowcaseWindow)
                self->m_updateShowcaseWindow->closeWindow();
        });
    AppWindow* window = makeIntroWindow(view, false, L10n::shared().s().updateShowcaseTitle, false);
    centerIntroWindow(window);
    m_updateShowcaseWindow = window;
    window->bringForward();
    placeAgainNextTurn(&IntroductionWindowsController::m_updateShowcaseWindow, window);
    return true;
}

void IntroductionWindowsController::showUpdatePreview() {
    const std::optional<QString> version =
        m_context.services.availableUpdateVersion ? m_context.services.availableUpdateVersion() : std::nullopt;
    if (!version)
        return;
    m_context.collapseIslandAndClosePopover();
    if (m_updatePreviewWindow) {
        m_updatePreviewWindow->bringForward();
        return;
    }
    if (!m_context.hasView(WindowID::updatePreview))
        return;
    QPointer<IntroductionWindowsController> self(this);
    const QString notes = m_context.services.availableUpdateNotes ? m_context.services.availableUpdateNotes() : QString();
    WindowViewRequest request;
    request.values = {{QStringLiteral("version"), *version}, {QStringLiteral("notes"), notes}};
    request.done = [self] {
        if (!self)
            return;
        if (self->m_updatePreviewWindow)
            self->m_updatePreviewWindow->closeWindow();
        AppWindowsContext::run(self->m_context.services.downloadAndInstallUpdate);
    };
    request.cancel = [self] {
        if (self && self->m_updatePreviewWindow)
            self->m_updatePreviewWindow->closeWindow();
    };
    QQuickItem* view = m_context.views.make(WindowID::updatePreview, request);
    AppWindow* window = makeIntroWindow(view, false, L10n::shared().s().tabReleaseNotes, false);
    centerIntroWindow(window);
    m_updatePreviewWindow = window;
    window->bringForward();
    placeAgainNextTurn(&IntroductionWindowsController::m_updatePreviewWindow, window);
}

// The introduction chain.

bool IntroductionWindowsController::canOpen(Window window) const {
    if (m_context.isTerminating())
        return false;
    switch (window) {
    case Window::updateHighlights:
        return m_context.views.has(WindowID::updateHighlights) || m_updateHighlightsWindow;
    case Window::supportIntro:
        return m_context.views.has(WindowID::supportIntro) || m_supportIntroWindow;
    case Window::updateShowcase:
        return m_context.views.has(WindowID::updateShowcase) || m_updateShowcaseWindow;
    case Window::brightnessPrompt:
        return bool(m_context.services.runBrightnessPrompt);
    case Window::none:
        break;
    }
    return false;
}

void IntroductionWindowsController::runIntroductionChain() {
    const auto step = IntroductionChainSupport::next(m_context.build(), IntroductionChainSupport::Markers::read(m_context.defaults),
                                                     brightnessSetupNeeded(),
                                                     [this](Window window) { return canOpen(window); });
    if (step.cleansShowcaseCache)
        UpdateShowcaseInfo::cleanupCache();
    if (!step.stores.isEmpty())
        m_context.defaults.applyChanges(step.stores);
    switch (step.opens) {
    case Window::updateHighlights:
        showUpdateHighlights(false);
        break;
    case Window::supportIntro:
        showSupportUpdateIntro(false);
        break;
    case Window::updateShowcase:
        showUpdateShowcaseIntro();
        break;
    case Window::brightnessPrompt:
        showBrightnessUpdatePrompt();
        break;
    case Window::none:
        break;
    }
}

void IntroductionWindowsController::continueChainNextTurn() {
    QPointer<IntroductionWindowsController> self(this);
    platform::MainQueue::post([self] {
        if (self)
            self->runIntroductionChain();
    });
}

void IntroductionWindowsController::showBrightnessUpdatePrompt() {
    if (m_context.isTerminating() || !m_context.services.runBrightnessPrompt)
        return;
    const bool openSettings = m_context.services.runBrightnessPrompt();
    m_context.defaults.applyChanges(IntroductionChainSupport::storedOnClose(Window::brightnessPrompt, m_context.build()));
    if (openSettings) {
        AppWindowsContext::run(m_context.services.requestBrightnessSettings);
        m_settings.open();
    }
}

bool IntroductionWindowsController::brightnessSetupNeeded() const {
    return BrightnessUpdatePromptInfo::needsSetup(
        isAvailable(AppFeature::notch, m_context.defaults), isAvailable(AppFeature::brightness, m_context.defaults),
        m_context.defaults.boolValue(DefaultsKey::notchEnabled), m_context.defaults.boolValue(DefaultsKey::notchBrightness),
        m_context.defaults.boolValue(DefaultsKey::brightnessControlEnabled));
}

void IntroductionWindowsController::considerBrightnessPrompt(const std::optional<QString>& previousVersion) {
    const QString key = DefaultsKey::brightnessUpdatePromptState;
    const std::optional<QString> stored =
        m_context.defaults.isStored(key) ? std::optional<QString>(m_context.defaults.stringValue(key).value_or(QString())) : std::nullopt;
    const auto state =
        IntroductionChainSupport::brightnessStateAtLaunch(m_context.build(), previousVersion, stored, brightnessSetupNeeded());
    if (state)
        m_context.defaults.setValue(key, *state);
}

void IntroductionWindowsController::markOnboardingComplete() {
    m_context.defaults.applyChanges(IntroductionChainSupport::storedOnOnboardingComplete(m_context.build()));
}

void IntroductionWindowsController::markUpdateHighlightsSeen() {
    const QVariantMap marker = IntroductionChainSupport::storedOnClose(Window::updateHighlights, m_context.build());
    if (!marker.isEmpty())
        m_context.defaults.applyChanges(marker);
}

// Closing.

void IntroductionWindowsController::closeField(Field field) {
    if (AppWindow* window = (this->*field).data()) {
        (this->*field) = nullptr;
        window->disconnect(this);
        window->deleteLater();
    }
}

void IntroductionWindowsController::windowWillClose(AppWindow* window) {
    if (window == m_onboardingWindow) {
        closeField(&IntroductionWindowsController::m_onboardingWindow);
        // Closing the wizard by any means completes it.
        if (!m_context.isTerminating())
            markOnboardingComplete();
        return;
    }
    if (window == m_supportIntroWindow) {
        closeField(&IntroductionWindowsController::m_supportIntroWindow);
        m_supportIntroCanClose = false;
        const bool wasReview = std::exchange(m_supportIntroIsReview, false);
        if (m_context.isTerminating() || wasReview)
            return;
        m_context.defaults.applyChanges(IntroductionChainSupport::storedOnClose(Window::supportIntro, m_context.build()));
        continueChainNextTurn();
        return;
    }
    if (window == m_updateShowcaseWindow) {
        closeField(&IntroductionWindowsController::m_updateShowcaseWindow);
        if (m_context.isTerminating())
            return;
        m_context.defaults.applyChanges(IntroductionChainSupport::storedOnClose(Window::updateShowcase, m_context.build()));
        continueChainNextTurn();
        return;
    }
    if (window == m_updateHighlightsWindow) {
        closeField(&IntroductionWindowsController::m_updateHighlightsWindow);
        const bool wasReview = std::exchange(m_updateHighlightsIsReview, false);
        if (m_context.isTerminating())
            return;
        if (wasReview) {
            // A review of the highlights leads into the support introduction, also in a beta.
            QPointer<IntroductionWindowsController> self(this);
            platform::MainQueue::post([self] {
                if (self)
                    self->showSupportUpdateIntro(true);
            });
            return;
        }
        markUpdateHighlightsSeen();
        continueChainNextTurn();
        return;
    }
    if (window == m_updatePreviewWindow)
        closeField(&IntroductionWindowsController::m_updatePreviewWindow);
}
