#include "app/windows/AppWindows.h"

#include "app/look/ViewEngine.h"
#include "app/look/WindowUtilities.h"
#include "app/services/AppInfo.h"
#include "app/services/Notifier.h"
#include "app/services/WindowActivationPolicy.h"
#include "app/statusitem/PopoverController.h"
#include "app/windows/AboutPanel.h"
#include "app/windows/AppWindow.h"
#include "app/windows/AppWindowsSupport.h"
#include "app/windows/AppWindowsViews.h"
#include "app/windows/BrightnessUpdatePromptInfo.h"
#include "app/windows/UpdateShowcaseInfo.h"
#include "core/features/AppFeature.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/settings/UserDefaults.h"
#include "settings/SettingsWindowSupport.h"

#include <QtCore/QtMath>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <utility>

using IntroductionChainSupport::Window;
using platform::Rect;
using platform::Screen;
using platform::Size;

namespace {

template <class Hook, class... Args>
void run(const Hook& hook, Args&&... args) {
    if (hook)
        hook(std::forward<Args>(args)...);
}

// The largest side Qt allows a window.
constexpr int largestWindowSide = (1 << 24) - 1;

double overlapArea(const Rect& a, const Rect& b) {
    const double w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const double h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return w > 0 && h > 0 ? w * h : 0;
}

} // namespace

AppWindows::AppWindows(platform::UserDefaults& defaults, platform::Screens& screens, const platform::Bundle& bundle,
                       QQmlEngine* engine, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_screens(screens), m_bundle(bundle), m_engine(engine) {
    connect(&L10n::shared(), &L10n::languageChanged, this, &AppWindows::followLanguage);
}

AppWindows::~AppWindows() {
    for (QPointer<AppWindow>* field : {&m_settingsWindow, &m_feedbackWindow, &m_onboardingWindow, &m_supportIntroWindow,
                                       &m_updateHighlightsWindow, &m_updateShowcaseWindow, &m_updatePreviewWindow,
                                       &m_aboutWindow}) {
        if (AppWindow* window = field->data()) {
            window->disconnect(this);
            delete window;
        }
    }
    if (m_settingsKeepsAppRegular)
        WindowActivationPolicy::release();
}

// Services.

bool AppWindows::isTerminating() const { return m_services.isTerminating && m_services.isTerminating(); }

PopoverController* AppWindows::popover() const { return m_services.popover ? m_services.popover() : nullptr; }

IntroductionChainSupport::Build AppWindows::build() const {
    return IntroductionChainSupport::Build::current(m_bundle, m_defaults);
}

void AppWindows::collapseIslandAndClosePopover() {
    run(m_services.collapseIslandIfEnabled);
    requestedPopoverClose();
}

void AppWindows::requestedPopoverClose() {
    PopoverController* p = popover();
    if (p && p->isShown())
        p->closePopoverNow(true);
}

// Screens.

std::optional<Screen> AppWindows::screenOf(const Rect& frame) const {
    std::optional<Screen> best;
    double bestArea = 0;
    for (const Screen& screen : m_screens.screens()) {
        const double area = overlapArea(frame, screen.frame);
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

std::optional<Screen> AppWindows::popoverWindowScreen() const {
    PopoverController* p = popover();
    if (!p || !p->isShown())
        return std::nullopt;
    return screenOf(p->window().frame());
}

// Settings.

void AppWindows::openSettingsWindow() {
    std::optional<Screen> target;
    if (PopoverController* p = popover(); p && p->isShown()) {
        if (const auto anchor = p->popoverAnchor(); anchor && anchor->screen)
            target = anchor->screen;
        else
            target = popoverWindowScreen();
    }
    if (!target)
        target = m_screens.withMouse();

    const bool created = !m_settingsWindow;
    if (created) {
        auto* window = new AppWindow(AppWindow::Style::standard);
        window->setMinimumSize(
            QSize(int(SettingsWindowSupport::minContentWidth), int(SettingsWindowSupport::minContentHeight)));
        const Rect available = target ? target->visibleFrame : m_screens.pointerVisibleFrame();
        window->setContentSize(SettingsWindowSupport::initialContentSize(
            m_defaults.doubleValue(DefaultsKey::settingsWindowWidth),
            m_defaults.doubleValue(DefaultsKey::settingsWindowHeight), available.height() - 40));
        window->setContentView(m_views.settings ? m_views.settings() : nullptr);
        connect(window, &AppWindow::willClose, this, [this, window] { windowWillClose(window); });
        // Saved as the user resizes: the window system tells no end of a resize.
        connect(window, &AppWindow::userResized, this, [this, window] { saveSettingsWindowSize(window); });
        m_settingsWindow = window;
    }
    AppWindow* window = m_settingsWindow;
    window->setTitle(L10n::shared().s().settingsTitle);
    positionSettingsWindow(window, created, target);
    if (!m_settingsKeepsAppRegular) {
        m_settingsKeepsAppRegular = true;
        WindowActivationPolicy::retain();
    }
    window->bringForward();
    run(m_services.setSettingsWindowOpen, true);

    QPointer<AppWindows> self(this);
    platform::MainQueue::post([self, target] {
        if (self && self->m_settingsWindow)
            self->positionSettingsWindow(self->m_settingsWindow, false, target);
    });
}

void AppWindows::positionSettingsWindow(AppWindow* window, bool force, const std::optional<Screen>& screen) {
    std::optional<Rect> popoverFrame;
    if (PopoverController* p = popover(); p && p->isShown())
        popoverFrame = p->window().frame();

    std::optional<Screen> chosen;
    if (screen && m_screens.isStillAttached(*screen))
        chosen = m_screens.screenWithID(screen->displayID).value_or(*screen);
    else if (popoverFrame)
        chosen = screenOf(*popoverFrame);
    if (!chosen)
        chosen = screenOf(window->frame());

    const std::optional<Screen> windowScreen = screenOf(window->frame());
    AppWindowsSupport::SettingsPlacementRequest request;
    request.current = window->frame();
    request.minimumFrame = Size{SettingsWindowSupport::minContentWidth, SettingsWindowSupport::minContentHeight};
    request.force = force;
    request.hasChosenScreen = chosen.has_value();
    request.visibleFrame = chosen ? chosen->visibleFrame : m_screens.pointerVisibleFrame();
    request.windowHasScreen = windowScreen.has_value();
    request.windowOnOtherDisplay = windowScreen && chosen && windowScreen->displayID != chosen->displayID;
    request.popoverFrame = popoverFrame;

    const auto placement = AppWindowsSupport::settingsPlacement(request);
    if (placement.closesPopover)
        collapseIslandAndClosePopover();
    window->setFrame(placement.frame);
}

void AppWindows::saveSettingsWindowSize(AppWindow* window) {
    const Size size = window->contentSize();
    if (!SettingsWindowSupport::isValidContentSize(size.width, size.height))
        return;
    m_defaults.applyChanges(
        {{DefaultsKey::settingsWindowWidth, size.width}, {DefaultsKey::settingsWindowHeight, size.height}});
}

// Feedback and about.

void AppWindows::openFeedbackWindow(FeedbackKind kind) {
    collapseIslandAndClosePopover();
    if (!m_views.feedback) {
        qCInfo(lcApp) << "feedback form not in this build";
        return;
    }
    QPointer<AppWindows> self(this);
    QQuickItem* view = m_views.feedback(kind, [self] {
        if (self && self->m_feedbackWindow)
            self->m_feedbackWindow->closeWindow();
    });
    if (!m_feedbackWindow) {
        auto* window = new AppWindow(AppWindow::Style::dialog);
        window->setContentView(view);
        const QSizeF fitting = WindowUtilities::fittingSize(view);
        if (fitting.width() > 0 && fitting.height() > 0)
            window->setContentSize(Size{fitting.width(), fitting.height()});
        // Centred on the screen it opens on, as the platform centres a new dialog.
        const Size size = window->contentSize();
        const Rect visible = m_screens.pointerVisibleFrame();
        window->setFrame(
            Rect(visible.midX() - size.width / 2, visible.midY() - size.height / 2, size.width, size.height));
        connect(window, &AppWindow::willClose, this, [this, window] { windowWillClose(window); });
        m_feedbackWindow = window;
    } else {
        // A fresh form every time.
        m_feedbackWindow->setContentView(view);
    }
    m_feedbackWindow->setTitle(m_views.feedbackTitle ? m_views.feedbackTitle() : QString());
    m_feedbackWindow->bringForward();
}

void AppWindows::showAbout() {
    if (!m_aboutWindow) {
        QQmlEngine& engine = m_engine ? *m_engine : ViewEngine::shared();
        QQmlComponent component(&engine, AppWindowsViews::url(QStringLiteral("AboutView")));
        QObject* made = component.create();
        auto* view = qobject_cast<QQuickItem*>(made);
        if (!view) {
            qCWarning(lcApp).noquote() << "about view not made:" << component.errorString();
            delete made;
            return;
        }
        QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
        auto* window = new AppWindow(AppWindow::Style::dialog);
        window->setContentView(view);
        m_aboutWindow = window;
        applyAboutTexts();
        // Centred on the pointer's screen, where the platform puts its about panel.
        const Size size = window->contentSize();
        const platform::Point origin = AppWindowsSupport::introOrigin(size, m_screens.pointerVisibleFrame());
        window->setFrame(Rect(origin.x, origin.y, size.width, size.height));
    } else {
        applyAboutTexts();
    }
    m_aboutWindow->bringForward();
}

void AppWindows::applyAboutTexts() {
    AppWindow* window = m_aboutWindow;
    QQuickItem* view = window ? window->contentView() : nullptr;
    if (!view)
        return;
    window->setTitle(L10n::shared().s().menuAbout);
    const AboutPanel::Content content = AboutPanel::content(m_bundle, L10n::shared().s());
    bool changed = false;
    for (const auto& [name, text] : {std::pair{"appName", content.appName}, std::pair{"versionText", content.versionText},
                                     std::pair{"credits", content.credits}, std::pair{"copyrightText", content.copyrightText}}) {
        if (view->property(name).toString() != text) {
            view->setProperty(name, text);
            changed = true;
        }
    }
    if (!changed)
        return;
    // The panel is as large as its texts; its top edge stays where it is.
    const QSizeF fitting = WindowUtilities::fittingSize(view);
    const QSize fixed(qCeil(fitting.width()), qCeil(fitting.height()));
    if (window->minimumSize() == fixed && window->maximumSize() == fixed)
        return;
    const bool shown = window->isVisible();
    const Rect frame = shown ? window->frame() : Rect();
    if (!window->minimumSize().isEmpty()) {
        // Loosen the former fixed size first, whichever way the panel grows.
        window->setMinimumSize(QSize(0, 0));
        window->setMaximumSize(QSize(largestWindowSide, largestWindowSide));
    }
    window->setContentSize(Size{double(fixed.width()), double(fixed.height())});
    window->setMinimumSize(fixed);
    window->setMaximumSize(fixed);
    if (shown)
        window->setFrame(Rect(frame.minX(), frame.maxY() - fixed.height(), fixed.width(), fixed.height()));
}

void AppWindows::followLanguage() {
    const Strings& s = L10n::shared().s();
    applyAboutTexts();
    if (m_settingsWindow)
        m_settingsWindow->setTitle(s.settingsTitle);
    if (m_feedbackWindow && m_views.feedbackTitle)
        m_feedbackWindow->setTitle(m_views.feedbackTitle());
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

AppWindow* AppWindows::makeIntroWindow(QQuickItem* view, bool locked, const QString& title, bool floating) {
    auto* window = new AppWindow(locked ? AppWindow::Style::lockedIntro : AppWindow::Style::intro);
    window->setFloating(floating);
    window->setTitle(title);
    window->setMovableByBackground(true);
    window->setContentView(view);
    connect(window, &AppWindow::willClose, this, [this, window] { windowWillClose(window); });
    return window;
}

void AppWindows::centerIntroWindow(AppWindow* window) {
    std::optional<Screen> screen = screenOf(window->frame());
    if (!screen)
        screen = popoverWindowScreen();
    const Rect visible = screen ? screen->visibleFrame : m_screens.pointerVisibleFrame();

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

void AppWindows::positionTourBesideSettings(AppWindow* tour) {
    if (!tour || !m_settingsWindow || !m_settingsWindow->isVisible())
        return;
    const std::optional<Screen> screen = screenOf(tour->frame());
    const Rect visible = screen ? screen->visibleFrame : m_screens.pointerVisibleFrame();
    const auto placement =
        SettingsWindowSupport::tourPlacement(m_settingsWindow->contentSize(), tour->contentSize(), visible);
    m_settingsWindow->setFrame(placement.settings);
    tour->setFrame(placement.tour);
}

void AppWindows::placeAgainNextTurn(Field field, AppWindow* window) {
    QPointer<AppWindows> self(this);
    QPointer<AppWindow> placed(window);
    platform::MainQueue::post([self, placed, field] {
        if (self && placed && (self->*field).data() == placed.data())
            self->centerIntroWindow(placed);
    });
}

void AppWindows::showOnboarding(OnboardingMode mode) {
    collapseIslandAndClosePopover();
    if (m_onboardingWindow) {
        m_onboardingWindow->bringForward();
        return;
    }
    if (!m_views.onboarding) {
        qCInfo(lcApp) << "onboarding not in this build";
        return;
    }
    QPointer<AppWindows> self(this);
    QQuickItem* view = m_views.onboarding(mode, [self] {
        if (!self)
            return;
        self->markOnboardingComplete();
        if (self->m_onboardingWindow)
            self->m_onboardingWindow->closeWindow();
    });
    // A first-run wizard can only be left through its own finish.
    const bool hasOnboarded = m_defaults.boolValue(DefaultsKey::hasOnboarded);
    m_onboardingMode = mode;
    AppWindow* window =
        makeIntroWindow(view, !hasOnboarded, OnboardingModeSupport::title(mode, L10n::shared().s()), false);
    centerIntroWindow(window);
    m_onboardingWindow = window;
    window->bringForward();
    placeAgainNextTurn(&AppWindows::m_onboardingWindow, window);
}

void AppWindows::showUpdateHighlights(bool isReview) {
    collapseIslandAndClosePopover();
    if (m_updateHighlightsWindow) {
        centerIntroWindow(m_updateHighlightsWindow);
        m_updateHighlightsWindow->bringForward();
        return;
    }
    if (!m_views.updateHighlights) {
        qCInfo(lcApp) << "update highlights not in this build";
        return;
    }
    QPointer<AppWindows> self(this);
    const Rect pointerVisible = m_screens.pointerVisibleFrame();
    QQuickItem* view = m_views.updateHighlights(pointerVisible.size, [self] {
        if (self && self->m_updateHighlightsWindow)
            self->m_updateHighlightsWindow->closeWindow();
    });
    AppWindow* window = makeIntroWindow(view, false, L10n::shared().s().highlightsTitle, true);
    m_updateHighlightsWindow = window; // centring asks whether this is the highlights window
    centerIntroWindow(window);
    m_updateHighlightsIsReview = isReview;
    window->bringForward();
    placeAgainNextTurn(&AppWindows::m_updateHighlightsWindow, window);
}

void AppWindows::openSettingsFromHighlights() {
    openSettingsWindow();
    QPointer<AppWindows> self(this);
    platform::MainQueue::post([self] {
        if (!self || !self->m_updateHighlightsWindow || !self->m_updateHighlightsWindow->isVisible())
            return;
        self->positionTourBesideSettings(self->m_updateHighlightsWindow);
        // They float above the settings window.
        self->m_updateHighlightsWindow->bringForward();
    });
}

bool AppWindows::showSupportUpdateIntro(bool isReview) {
    if (isTerminating() || (!isReview && build().isBeta))
        return false;
    collapseIslandAndClosePopover();
    if (m_supportIntroWindow) {
        m_supportIntroWindow->bringForward();
        return true;
    }
    if (!m_views.supportIntro) {
        qCInfo(lcApp) << "support introduction not in this build";
        return false;
    }
    QPointer<AppWindows> self(this);
    QQuickItem* view = m_views.supportIntro([self] {
        if (!self)
            return;
        self->m_supportIntroCanClose = true;
        if (self->m_supportIntroWindow)
            self->m_supportIntroWindow->closeWindow();
    });
    AppWindow* window = makeIntroWindow(view, true, L10n::shared().s().supportIntroTitle, true);
    // Only its own finish button closes it, unless the application is quitting.
    window->shouldClose = [self] { return !self || self->m_supportIntroCanClose || self->isTerminating(); };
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
        self->positionTourBesideSettings(placed);
    });
    return true;
}

bool AppWindows::showUpdateShowcaseIntro() {
    collapseIslandAndClosePopover();
    if (m_updateShowcaseWindow) {
        m_updateShowcaseWindow->bringForward();
        return true;
    }
    if (!m_views.updateShowcase) {
        qCInfo(lcApp) << "update showcase not in this build";
        return false;
    }
    QPointer<AppWindows> self(this);
    QQuickItem* view = m_views.updateShowcase([self] {
        if (!self)
            return;
        self->m_defaults.setValue(DefaultsKey::updateShowcaseIntroVersion, UpdateShowcaseInfo::releaseVersion);
        if (self->m_updateShowcaseWindow)
            self->m_updateShowcaseWindow->closeWindow();
    });
    AppWindow* window = makeIntroWindow(view, false, L10n::shared().s().updateShowcaseTitle, false);
    centerIntroWindow(window);
    m_updateShowcaseWindow = window;
    window->bringForward();
    placeAgainNextTurn(&AppWindows::m_updateShowcaseWindow, window);
    return true;
}

void AppWindows::showUpdatePreview() {
    const std::optional<QString> version =
        m_services.availableUpdateVersion ? m_services.availableUpdateVersion() : std::nullopt;
    if (!version)
        return;
    collapseIslandAndClosePopover();
    if (m_updatePreviewWindow) {
        m_updatePreviewWindow->bringForward();
        return;
    }
    if (!m_views.updatePreview) {
        qCInfo(lcApp) << "update preview not in this build";
        return;
    }
    QPointer<AppWindows> self(this);
    const QString notes = m_services.availableUpdateNotes ? m_services.availableUpdateNotes() : QString();
    QQuickItem* view = m_views.updatePreview(
        *version, notes,
        [self] {
            if (!self)
                return;
            if (self->m_updatePreviewWindow)
                self->m_updatePreviewWindow->closeWindow();
            run(self->m_services.downloadAndInstallUpdate);
        },
        [self] {
            if (self && self->m_updatePreviewWindow)
                self->m_updatePreviewWindow->closeWindow();
        });
    AppWindow* window = makeIntroWindow(view, false, L10n::shared().s().tabReleaseNotes, false);
    centerIntroWindow(window);
    m_updatePreviewWindow = window;
    window->bringForward();
    placeAgainNextTurn(&AppWindows::m_updatePreviewWindow, window);
}

// The introduction chain.

bool AppWindows::canOpen(Window window) const {
    if (isTerminating())
        return false;
    switch (window) {
    case Window::updateHighlights:
        return bool(m_views.updateHighlights) || m_updateHighlightsWindow;
    case Window::supportIntro:
        return bool(m_views.supportIntro) || m_supportIntroWindow;
    case Window::updateShowcase:
        return bool(m_views.updateShowcase) || m_updateShowcaseWindow;
    case Window::brightnessPrompt:
        return bool(m_services.runBrightnessPrompt);
    case Window::none:
        break;
    }
    return false;
}

void AppWindows::runIntroductionChain() {
    const auto step = IntroductionChainSupport::next(build(), IntroductionChainSupport::Markers::read(m_defaults),
                                                     brightnessSetupNeeded(),
                                                     [this](Window window) { return canOpen(window); });
    if (step.cleansShowcaseCache)
        UpdateShowcaseInfo::cleanupCache();
    if (!step.stores.isEmpty())
        m_defaults.applyChanges(step.stores);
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

void AppWindows::continueChainNextTurn() {
    QPointer<AppWindows> self(this);
    platform::MainQueue::post([self] {
        if (self)
            self->runIntroductionChain();
    });
}

void AppWindows::showBrightnessUpdatePrompt() {
    if (isTerminating() || !m_services.runBrightnessPrompt)
        return;
    const bool openSettings = m_services.runBrightnessPrompt();
    m_defaults.applyChanges(IntroductionChainSupport::storedOnClose(Window::brightnessPrompt, build()));
    if (openSettings) {
        run(m_services.requestBrightnessSettings);
        openSettingsWindow();
    }
}

bool AppWindows::brightnessSetupNeeded() const {
    return BrightnessUpdatePromptInfo::needsSetup(
        isAvailable(AppFeature::notch, m_defaults), isAvailable(AppFeature::brightness, m_defaults),
        m_defaults.boolValue(DefaultsKey::notchEnabled), m_defaults.boolValue(DefaultsKey::notchBrightness),
        m_defaults.boolValue(DefaultsKey::brightnessControlEnabled));
}

void AppWindows::considerBrightnessPrompt(const std::optional<QString>& previousVersion) {
    const QString key = DefaultsKey::brightnessUpdatePromptState;
    const std::optional<QString> stored =
        m_defaults.isStored(key) ? std::optional<QString>(m_defaults.stringValue(key).value_or(QString())) : std::nullopt;
    const auto state =
        IntroductionChainSupport::brightnessStateAtLaunch(build(), previousVersion, stored, brightnessSetupNeeded());
    if (state)
        m_defaults.setValue(key, *state);
}

void AppWindows::markOnboardingComplete() {
    m_defaults.applyChanges(IntroductionChainSupport::storedOnOnboardingComplete(build()));
}

void AppWindows::markUpdateHighlightsSeen() {
    const QVariantMap marker = IntroductionChainSupport::storedOnClose(Window::updateHighlights, build());
    if (!marker.isEmpty())
        m_defaults.applyChanges(marker);
}

// Closing.

void AppWindows::closeField(Field field) {
    if (AppWindow* window = (this->*field).data()) {
        (this->*field) = nullptr;
        window->disconnect(this);
        window->deleteLater();
    }
}

void AppWindows::windowWillClose(AppWindow* window) {
    if (window == m_settingsWindow) {
        saveSettingsWindowSize(window);
        if (m_settingsKeepsAppRegular) {
            m_settingsKeepsAppRegular = false;
            WindowActivationPolicy::release();
        }
        run(m_services.setSettingsWindowOpen, false);
        return;
    }
    if (window == m_onboardingWindow) {
        closeField(&AppWindows::m_onboardingWindow);
        // Closing the wizard by any means completes it.
        if (!isTerminating())
            markOnboardingComplete();
        return;
    }
    if (window == m_supportIntroWindow) {
        closeField(&AppWindows::m_supportIntroWindow);
        m_supportIntroCanClose = false;
        const bool wasReview = std::exchange(m_supportIntroIsReview, false);
        if (isTerminating() || wasReview)
            return;
        m_defaults.applyChanges(IntroductionChainSupport::storedOnClose(Window::supportIntro, build()));
        continueChainNextTurn();
        return;
    }
    if (window == m_updateShowcaseWindow) {
        closeField(&AppWindows::m_updateShowcaseWindow);
        if (isTerminating())
            return;
        m_defaults.applyChanges(IntroductionChainSupport::storedOnClose(Window::updateShowcase, build()));
        continueChainNextTurn();
        return;
    }
    if (window == m_updateHighlightsWindow) {
        closeField(&AppWindows::m_updateHighlightsWindow);
        const bool wasReview = std::exchange(m_updateHighlightsIsReview, false);
        if (isTerminating())
            return;
        if (wasReview) {
            // A review of the highlights leads into the support introduction, also in a beta.
            QPointer<AppWindows> self(this);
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
        closeField(&AppWindows::m_updatePreviewWindow);
}

// Notifications.

void AppWindows::becomeNotificationDelegate(platform::Notifications& center) {
    connect(&center, &platform::Notifications::didReceive, this, &AppWindows::didReceive, Qt::UniqueConnection);
}

void AppWindows::didReceive(const platform::Notifications::Response& response) {
    const std::optional<QUuid> transaction = Notifier::whatsAppOrganizerTransactionID(response);
    if (!transaction)
        return;
    QPointer<AppWindows> self(this);
    const QUuid id = *transaction;
    platform::MainQueue::post([self, id] {
        if (self)
            run(self->m_services.undoWhatsAppOrganizerRun, id);
    });
}
