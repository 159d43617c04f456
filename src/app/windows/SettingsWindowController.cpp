#include "app/windows/SettingsWindowController.h"

#include "app/look/ViewMemory.h"
#include "app/services/WindowActivationPolicy.h"
#include "app/statusitem/PopoverController.h"
#include "app/windows/AppWindow.h"
#include "app/windows/AppWindowsContext.h"
#include "app/windows/AppWindowsSupport.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "platform/core/MainQueue.h"
#include "platform/settings/UserDefaults.h"
#include "settings/SettingsWindowSupport.h"

using platform::Rect;
using platform::Screen;
using platform::Size;

SettingsWindowController::SettingsWindowController(AppWindowsContext& context, QObject* parent)
    : QObject(parent), m_context(context) {}

SettingsWindowController::~SettingsWindowController() {
    if (AppWindow* window = m_window.data()) {
        window->disconnect(this);
        delete window;
    }
    if (m_keepsAppRegular)
        WindowActivationPolicy::release();
}

void SettingsWindowController::open() {
    platform::Screens& screens = m_context.screens;
    std::optional<Screen> target;
    if (PopoverController* p = m_context.popover(); p && p->isShown()) {
        if (const auto anchor = p->popoverAnchor(); anchor && anchor->screen)
            target = anchor->screen;
        else
            target = m_context.popoverWindowScreen();
    }
    if (!target)
        target = screens.withMouse();

    const bool created = !m_window;
    if (created) {
        auto* window = new AppWindow(AppWindow::Style::standard);
        window->setMinimumSize(
            QSize(int(SettingsWindowSupport::minContentWidth), int(SettingsWindowSupport::minContentHeight)));
        const Rect available = target ? target->visibleFrame : screens.pointerVisibleFrame();
        window->setContentSize(SettingsWindowSupport::initialContentSize(
            m_context.defaults.doubleValue(DefaultsKey::settingsWindowWidth),
            m_context.defaults.doubleValue(DefaultsKey::settingsWindowHeight), available.height() - 40));
        connect(window, &AppWindow::willClose, this, [this, window] { windowWillClose(window); });
        // The frame stays for the next opening; the view, the window's largest part, goes.
        window->releaseWhenClosedFor(m_context.closedViewLifetimeMs, [window] {
            window->setContentView(nullptr);
            ViewMemory::releaseSoon();
        });
        // Saved as the user resizes: the window system tells no end of a resize.
        connect(window, &AppWindow::userResized, this, [this, window] { saveSize(window); });
        m_window = window;
    }
    AppWindow* window = m_window;
    if (!window->contentView())
        window->setContentView(m_context.views.make(WindowID::settings, {}));
    window->setTitle(L10n::shared().s().settingsTitle);
    position(window, created, target);
    if (!m_keepsAppRegular) {
        m_keepsAppRegular = true;
        WindowActivationPolicy::retain();
    }
    window->bringForward();
    AppWindowsContext::run(m_context.services.setSettingsWindowOpen, true);

    QPointer<SettingsWindowController> self(this);
    platform::MainQueue::post([self, target] {
        if (self && self->m_window)
            self->position(self->m_window, false, target);
    });
}

void SettingsWindowController::position(AppWindow* window, bool force, const std::optional<Screen>& screen) {
    platform::Screens& screens = m_context.screens;
    std::optional<Rect> popoverFrame;
    if (PopoverController* p = m_context.popover(); p && p->isShown())
        popoverFrame = p->window().frame();

    std::optional<Screen> chosen;
    if (screen && screens.isStillAttached(*screen))
        chosen = screens.screenWithID(screen->displayID).value_or(*screen);
    else if (popoverFrame)
        chosen = m_context.screenOf(*popoverFrame);
    if (!chosen)
        chosen = m_context.screenOf(window->frame());

    const std::optional<Screen> windowScreen = m_context.screenOf(window->frame());
    AppWindowsSupport::SettingsPlacementRequest request;
    request.current = window->frame();
    request.minimumFrame = Size{SettingsWindowSupport::minContentWidth, SettingsWindowSupport::minContentHeight};
    request.force = force;
    request.hasChosenScreen = chosen.has_value();
    request.visibleFrame = chosen ? chosen->visibleFrame : screens.pointerVisibleFrame();
    request.windowHasScreen = windowScreen.has_value();
    request.windowOnOtherDisplay = windowScreen && chosen && windowScreen->displayID != chosen->displayID;
    request.popoverFrame = popoverFrame;

    const auto placement = AppWindowsSupport::settingsPlacement(request);
    if (placement.closesPopover)
        m_context.collapseIslandAndClosePopover();
    window->setFrame(placement.frame);
}

void SettingsWindowController::saveSize(AppWindow* window) {
    const Size size = window->contentSize();
    if (!SettingsWindowSupport::isValidContentSize(size.width, size.height))
        return;
    m_context.defaults.applyChanges(
        {{DefaultsKey::settingsWindowWidth, size.width}, {DefaultsKey::settingsWindowHeight, size.height}});
}

void SettingsWindowController::positionTourBeside(AppWindow* tour) {
    if (!tour || !m_window || !m_window->isVisible())
        return;
    const std::optional<Screen> screen = m_context.screenOf(tour->frame());
    const Rect visible = screen ? screen->visibleFrame : m_context.screens.pointerVisibleFrame();
    const auto placement = SettingsWindowSupport::tourPlacement(m_window->contentSize(), tour->contentSize(), visible);
    m_window->setFrame(placement.settings);
    tour->setFrame(placement.tour);
}

void SettingsWindowController::applyLanguage() {
    if (m_window)
        m_window->setTitle(L10n::shared().s().settingsTitle);
}

void SettingsWindowController::windowWillClose(AppWindow* window) {
    saveSize(window);
    if (m_keepsAppRegular) {
        m_keepsAppRegular = false;
        WindowActivationPolicy::release();
    }
    AppWindowsContext::run(m_context.services.setSettingsWindowOpen, false);
}
