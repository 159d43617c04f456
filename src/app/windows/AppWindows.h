#pragma once

#include "app/windows/AppWindow.h"
#include "app/windows/IntroductionChainSupport.h"
#include "hub/OnboardingMode.h"
#include "platform/core/Bundle.h"
#include "platform/desktop/Notifications.h"
#include "platform/ui/Screens.h"
#include "settings/feedback/FeedbackKind.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>
#include <functional>
#include <optional>

class PopoverController;
class QQmlEngine;
class QQuickItem;

namespace platform {
class UserDefaults;
}

// The application's ordinary windows: settings, feedback, about, the first-run onboarding and the
// introductions after an update (highlights, support, showcase, update preview), plus the
// one-time brightness question and the answers to notifications.
//
// Each window is made once and reused while it exists; asking for an open one brings it forward.
// Every window except settings and about first collapses the island and closes the popover. The
// settings window holds the regular activation policy while it is open. Closing an introduction
// stores its marker and runs the introduction chain again, unless the application is terminating.
//
// What the windows show belongs to other features and comes through Views; a window whose view is
// missing is not opened (the settings window, which sizes itself, opens empty). What they need of
// other services comes through Services; a missing service answers "no" and does nothing.
class AppWindows : public QObject {
    Q_OBJECT
public:
    using Closure = std::function<void()>;

    // Each makes a new view for its window; the window takes it over.
    struct Views {
        std::function<QQuickItem*()> settings;
        std::function<QQuickItem*(FeedbackKind kind, Closure onClose)> feedback;
        // The feedback catalog's window title.
        std::function<QString()> feedbackTitle;
        std::function<QQuickItem*(OnboardingMode mode, Closure onFinish)> onboarding;
        // The view lays itself out for `availableSize`; it may have an "availableSize" property
        // (QSizeF) that follows the screen.
        std::function<QQuickItem*(platform::Size availableSize, Closure onFinish)> updateHighlights;
        std::function<QQuickItem*(Closure onFinish)> supportIntro;
        std::function<QQuickItem*(Closure onClose)> updateShowcase;
        std::function<QQuickItem*(const QString& version, const QString& notes, Closure onUpdate, Closure onCancel)>
            updatePreview;
    };

    struct Services {
        std::function<bool()> isTerminating;
        std::function<PopoverController*()> popover;
        // The island collapses when it is on.
        Closure collapseIslandIfEnabled;
        // The secure-input monitor polls only while the settings window is open.
        std::function<void(bool open)> setSettingsWindowOpen;
        // The self-update service: the version of an available update, its notes, installing it.
        std::function<std::optional<QString>()> availableUpdateVersion;
        std::function<QString()> availableUpdateNotes;
        Closure downloadAndInstallUpdate;
        // Asks the brightness question in a modal alert; true when the user chose to open settings.
        std::function<bool()> runBrightnessPrompt;
        // Makes the settings window open on the display brightness page next time.
        Closure requestBrightnessSettings;
        // The downloads organizer's undo of one run.
        std::function<void(const QUuid& transactionID)> undoWhatsAppOrganizerRun;
    };

    AppWindows(platform::UserDefaults& defaults, platform::Screens& screens,
               const platform::Bundle& bundle = platform::Bundle::main(), QQmlEngine* engine = nullptr,
               QObject* parent = nullptr);
    ~AppWindows() override;

    Views& views() { return m_views; }
    Services& services() { return m_services; }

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
    AppWindow* settingsWindow() const { return m_settingsWindow; }
    AppWindow* feedbackWindow() const { return m_feedbackWindow; }
    AppWindow* aboutWindow() const { return m_aboutWindow; }
    AppWindow* onboardingWindow() const { return m_onboardingWindow; }
    AppWindow* supportIntroWindow() const { return m_supportIntroWindow; }
    AppWindow* updateHighlightsWindow() const { return m_updateHighlightsWindow; }
    AppWindow* updateShowcaseWindow() const { return m_updateShowcaseWindow; }
    AppWindow* updatePreviewWindow() const { return m_updatePreviewWindow; }
    bool settingsKeepsAppRegular() const { return m_settingsKeepsAppRegular; }

private:
    using Field = QPointer<AppWindow> AppWindows::*;

    bool isTerminating() const;
    PopoverController* popover() const;
    IntroductionChainSupport::Build build() const;
    bool canOpen(IntroductionChainSupport::Window window) const;

    // Before a window other than settings and about opens.
    void collapseIslandAndClosePopover();
    void requestedPopoverClose();

    bool showSupportUpdateIntro(bool isReview);
    bool showUpdateShowcaseIntro();
    void showBrightnessUpdatePrompt();
    bool brightnessSetupNeeded() const;
    void markOnboardingComplete();
    void markUpdateHighlightsSeen();

    AppWindow* makeIntroWindow(QQuickItem* view, bool locked, const QString& title, bool floating);
    // The about panel's texts, title and size in the current language.
    void applyAboutTexts();
    // A change of interface language: every open window takes the new texts.
    void followLanguage();
    void positionSettingsWindow(AppWindow* window, bool force, const std::optional<platform::Screen>& screen);
    void saveSettingsWindowSize(AppWindow* window);
    void centerIntroWindow(AppWindow* window);
    void positionTourBesideSettings(AppWindow* tour);
    void placeAgainNextTurn(Field field, AppWindow* window);
    void closeField(Field field);
    void windowWillClose(AppWindow* window);
    void continueChainNextTurn();

    std::optional<platform::Screen> screenOf(const platform::Rect& frame) const;
    std::optional<platform::Screen> popoverWindowScreen() const;

    platform::UserDefaults& m_defaults;
    platform::Screens& m_screens;
    const platform::Bundle& m_bundle;
    QQmlEngine* m_engine;
    Views m_views;
    Services m_services;

    QPointer<AppWindow> m_settingsWindow;
    bool m_settingsKeepsAppRegular = false;
    QPointer<AppWindow> m_feedbackWindow;
    QPointer<AppWindow> m_onboardingWindow;
    OnboardingMode m_onboardingMode = OnboardingMode::full;
    QPointer<AppWindow> m_supportIntroWindow;
    QPointer<AppWindow> m_updateHighlightsWindow;
    bool m_supportIntroCanClose = false;
    bool m_supportIntroIsReview = false;
    bool m_updateHighlightsIsReview = false;
    QPointer<AppWindow> m_updateShowcaseWindow;
    QPointer<AppWindow> m_updatePreviewWindow;
    QPointer<AppWindow> m_aboutWindow;
};
