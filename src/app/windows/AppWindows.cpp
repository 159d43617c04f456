#include "app/windows/AppWindows.h"

#include "app/services/NotificationActions.h"
#include "core/localization/L10n.h"
#include "platform/core/MainQueue.h"

AppWindows::AppWindows(platform::UserDefaults& defaults, platform::Screens& screens, const platform::Bundle& bundle,
                       QQmlEngine* engine, WindowViews& views, QObject* parent)
    : QObject(parent), m_context(defaults, screens, bundle, engine, views),
      m_settings(new SettingsWindowController(m_context, this)), m_feedback(new FeedbackWindowController(m_context, this)),
      m_about(new AboutWindowController(m_context, this)),
      m_introductions(new IntroductionWindowsController(m_context, *m_settings, this)) {
    connect(&L10n::shared(), &L10n::languageChanged, this, &AppWindows::followLanguage);
}

// The controllers, and with them their windows, go first: they use the context.
AppWindows::~AppWindows() {
    delete m_introductions;
    delete m_about;
    delete m_feedback;
    delete m_settings;
}

void AppWindows::openSettingsWindow() { m_settings->open(); }
void AppWindows::openFeedbackWindow(FeedbackKind kind) { m_feedback->open(kind); }
void AppWindows::showAbout() { m_about->show(); }
void AppWindows::showOnboarding(OnboardingMode mode) { m_introductions->showOnboarding(mode); }
void AppWindows::showUpdateHighlights(bool isReview) { m_introductions->showUpdateHighlights(isReview); }
void AppWindows::openSettingsFromHighlights() { m_introductions->openSettingsFromHighlights(); }
void AppWindows::showUpdatePreview() { m_introductions->showUpdatePreview(); }
void AppWindows::considerBrightnessPrompt(const std::optional<QString>& previousVersion) {
    m_introductions->considerBrightnessPrompt(previousVersion);
}
void AppWindows::runIntroductionChain() { m_introductions->runIntroductionChain(); }

void AppWindows::followLanguage() {
    m_about->applyLanguage();
    m_settings->applyLanguage();
    m_feedback->applyLanguage();
    m_introductions->applyLanguage();
}

// Notifications.

void AppWindows::becomeNotificationDelegate(platform::Notifications& center) {
    connect(&center, &platform::Notifications::didReceive, this, &AppWindows::didReceive, Qt::UniqueConnection);
}

void AppWindows::didReceive(const platform::Notifications::Response& response) {
    // The handler runs a turn later, outside the notification centre's callback.
    platform::MainQueue::post([response] { NotificationActions::shared().handle(response); });
}
