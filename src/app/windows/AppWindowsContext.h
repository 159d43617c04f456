#pragma once

#include "app/windows/IntroductionChainSupport.h"
#include "hub/OnboardingMode.h"
#include "platform/core/Bundle.h"
#include "platform/core/Geometry.h"
#include "platform/ui/Screens.h"
#include "settings/feedback/FeedbackKind.h"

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

// Each makes a new view for its window; the window takes it over.
struct AppWindowsContent {
    std::function<QQuickItem*()> settings;
    std::function<QQuickItem*(FeedbackKind kind, AppWindowsClosure onClose)> feedback;
    // The feedback catalog's window title.
    std::function<QString()> feedbackTitle;
    std::function<QQuickItem*(OnboardingMode mode, AppWindowsClosure onFinish)> onboarding;
    // The view lays itself out for `availableSize`; it may have an "availableSize" property
    // (QSizeF) that follows the screen.
    std::function<QQuickItem*(platform::Size availableSize, AppWindowsClosure onFinish)> updateHighlights;
    std::function<QQuickItem*(AppWindowsClosure onFinish)> supportIntro;
    std::function<QQuickItem*(AppWindowsClosure onClose)> updateShowcase;
    std::function<QQuickItem*(const QString& version, const QString& notes, AppWindowsClosure onUpdate,
                              AppWindowsClosure onCancel)>
        updatePreview;
};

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

// What the controllers of the window families share: the stores and screens, the views and
// services the application hands in, and the rules every window follows.
class AppWindowsContext {
public:
    AppWindowsContext(platform::UserDefaults& defaults, platform::Screens& screens, const platform::Bundle& bundle,
                      QQmlEngine* engine)
        : defaults(defaults), screens(screens), bundle(bundle), engine(engine) {}

    platform::UserDefaults& defaults;
    platform::Screens& screens;
    const platform::Bundle& bundle;
    QQmlEngine* engine;
    AppWindowsContent views;
    AppWindowsServices services;

    // A service that is missing answers "no" and does nothing.
    template <class Hook, class... Args>
    static void run(const Hook& hook, Args&&... args) {
        if (hook)
            hook(std::forward<Args>(args)...);
    }

    bool isTerminating() const;
    PopoverController* popover() const;
    IntroductionChainSupport::Build build() const;
    // Before a window other than settings and about opens.
    void collapseIslandAndClosePopover();

    // The screen a frame lies on most; the popover's screen while it is shown.
    std::optional<platform::Screen> screenOf(const platform::Rect& frame) const;
    std::optional<platform::Screen> popoverWindowScreen() const;
};
