#pragma once

#include "app/services/WindowViews.h"
#include "app/windows/IntroductionChainSupport.h"
#include "platform/core/Bundle.h"
#include "platform/core/Geometry.h"
#include "platform/ui/Screens.h"

#include <QtCore/QString>
#include <functional>
#include <optional>
#include <utility>

class PopoverController;
class QQmlEngine;
class QQuickItem;

namespace platform {
class UserDefaults;
}

using AppWindowsClosure = std::function<void()>;

struct AppWindowsServices {
    std::function<bool()> isTerminating;
    std::function<PopoverController*()> popover;
    // The island collapses when it is on.
    AppWindowsClosure collapseIslandIfEnabled;
    // The secure-input monitor polls only while the settings window is open.
    std::function<void(bool open)> setSettingsWindowOpen;
    // The self-update service: the version of an available update, its notes, installing it.
    std::function<std::optional<QString>()> availableUpdateVersion;
    std::function<QString()> availableUpdateNotes;
    AppWindowsClosure downloadAndInstallUpdate;
    // Asks the brightness question in a modal alert; true when the user chose to open settings.
    std::function<bool()> runBrightnessPrompt;
    // Makes the settings window open on the display brightness page next time.
    AppWindowsClosure requestBrightnessSettings;
};

// What the controllers of the window families share: the stores and screens, the views the
// areas provide, the services the application hands in, and the rules every window follows.
class AppWindowsContext {
public:
    AppWindowsContext(platform::UserDefaults& defaults, platform::Screens& screens, const platform::Bundle& bundle,
                      QQmlEngine* engine, WindowViews& views)
        : defaults(defaults), screens(screens), bundle(bundle), engine(engine), views(views) {}

    platform::UserDefaults& defaults;
    platform::Screens& screens;
    const platform::Bundle& bundle;
    QQmlEngine* engine;
    WindowViews& views;
    AppWindowsServices services;
    // How long a closed window keeps its view for a quick reopening before it gives it back.
    int closedViewLifetimeMs = 15000;

    // A service that is missing answers "no" and does nothing.
    template <class Hook, class... Args>
    static void run(const Hook& hook, Args&&... args) {
        if (hook)
            hook(std::forward<Args>(args)...);
    }

    bool isTerminating() const;
    // Whether an area provides the window's view; a window without one is not opened (logged).
    bool hasView(const QString& windowID) const;
    // A new view of the window in the form `variant`; `done` runs once the view is finished.
    QQuickItem* makeView(const QString& windowID, std::function<void()> done, const QString& variant = {}) const;
    PopoverController* popover() const;
    IntroductionChainSupport::Build build() const;
    // Before a window other than settings and about opens.
    void collapseIslandAndClosePopover();

    // The screen a frame lies on most; the popover's screen while it is shown.
    std::optional<platform::Screen> screenOf(const platform::Rect& frame) const;
    std::optional<platform::Screen> popoverWindowScreen() const;
};
