#pragma once

#include "app/windows/AboutWindowController.h"
#include "app/windows/AppWindow.h"
#include "app/windows/AppWindowsContext.h"
#include "app/windows/FeedbackWindowController.h"
#include "app/windows/IntroductionWindowsController.h"
#include "app/windows/SettingsWindowController.h"
#include "hub/OnboardingMode.h"
#include "platform/desktop/Notifications.h"
#include "settings/feedback/FeedbackKind.h"

#include <QtCore/QObject>
#include <optional>

// The application's ordinary windows: settings, feedback, about, the first-run onboarding and the
// introductions after an update (highlights, support, showcase, update preview), plus the
// one-time brightness question and the answers to notifications.
//
// Each window is made once and reused while it exists; asking for an open one brings it forward.
// Every window except settings and about first collapses the island and closes the popover. The
// settings window holds the regular activation policy while it is open. Closing an introduction
// stores its marker and runs the introduction chain again, unless the application is terminating.
//
// What the windows show belongs to other areas, which provide it by window id (WindowViews); a
// window whose view is missing is not opened (the settings window, which sizes itself, opens empty).
// What they need of other services comes through Services; a missing service answers "no" and does
// nothing.
//
// Each window family has its controller (settings, feedback, about, the introductions); this
// class is their front, which the application and its modules use.
class AppWindows : public QObject {
    Q_OBJECT
public:
    using Closure = AppWindowsClosure;
    using Services = AppWindowsServices;

    AppWindows(platform::UserDefaults& defaults, platform::Screens& screens,
               const platform::Bundle& bundle = platform::Bundle::main(), QQmlEngine* engine = nullptr,
               WindowViews& views = WindowViews::shared(), QObject* parent = nullptr);
    ~AppWindows() override;

    WindowViews& views() { return m_context.views; }
    Services& services() { return m_context.services; }
    // How long a closed window keeps its view (tests shorten it).
    void setClosedViewLifetime(int ms) { m_context.closedViewLifetimeMs = ms; }

    void openSettingsWindow();
    void openFeedbackWindow(FeedbackKind kind);
    // The about panel; it does not touch the island or the popover.
    void showAbout();
    void showOnboarding(OnboardingMode mode);
    void showUpdateHighlights(bool isReview);
    // The highlights' "set up" path: settings beside the highlights, which stay in front.
    void openSettingsFromHighlights();
    void showUpdatePreview();

    // At launch after an update (before the launch stores its version): whether to ask the
    // brightness question later in the chain.
    void considerBrightnessPrompt(const std::optional<QString>& previousVersion);
    // At most one introduction opens; the next follows when it closes.
    void runIntroductionChain();

    // Answers to notifications from `center` go to didReceive().
    void becomeNotificationDelegate(platform::Notifications& center);
    void didReceive(const platform::Notifications::Response& response);

    // The windows while they exist.
    AppWindow* settingsWindow() const { return m_settings->window(); }
    AppWindow* feedbackWindow() const { return m_feedback->window(); }
    AppWindow* aboutWindow() const { return m_about->window(); }
    AppWindow* onboardingWindow() const { return m_introductions->onboardingWindow(); }
    AppWindow* supportIntroWindow() const { return m_introductions->supportIntroWindow(); }
    AppWindow* updateHighlightsWindow() const { return m_introductions->updateHighlightsWindow(); }
    AppWindow* updateShowcaseWindow() const { return m_introductions->updateShowcaseWindow(); }
    AppWindow* updatePreviewWindow() const { return m_introductions->updatePreviewWindow(); }
    bool settingsKeepsAppRegular() const { return m_settings->keepsAppRegular(); }

private:
    // A change of interface language: every open window takes the new texts.
    void followLanguage();

    AppWindowsContext m_context;
    // Children of this object, made with it.
    SettingsWindowController* m_settings;
    FeedbackWindowController* m_feedback;
    AboutWindowController* m_about;
    IntroductionWindowsController* m_introductions;
};
