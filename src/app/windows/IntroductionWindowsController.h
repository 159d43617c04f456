#pragma once

#include "app/windows/IntroductionChainSupport.h"
#include "hub/OnboardingMode.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <optional>

class AppWindow;
class AppWindowsContext;
class QQuickItem;
class SettingsWindowController;

// The first-run onboarding and the introductions after an update (highlights, support, showcase,
// update preview), with the introduction chain that opens at most one at a time and the one-time
// brightness question. Each first collapses the island and closes the popover; closing an
// introduction stores its marker and runs the chain again, unless the application is terminating.
class IntroductionWindowsController : public QObject {
    Q_OBJECT
public:
    IntroductionWindowsController(AppWindowsContext& context, SettingsWindowController& settings,
                                  QObject* parent = nullptr);
    ~IntroductionWindowsController() override;

    // As AppWindows describes them.
    void showOnboarding(OnboardingMode mode);
    void showUpdateHighlights(bool isReview);
    void showUpdatePreview();
    void openSettingsFromHighlights();
    void considerBrightnessPrompt(const std::optional<QString>& previousVersion);
    void runIntroductionChain();
    void applyLanguage();

    AppWindow* onboardingWindow() const { return m_onboardingWindow; }
    AppWindow* supportIntroWindow() const { return m_supportIntroWindow; }
    AppWindow* updateHighlightsWindow() const { return m_updateHighlightsWindow; }
    AppWindow* updateShowcaseWindow() const { return m_updateShowcaseWindow; }
    AppWindow* updatePreviewWindow() const { return m_updatePreviewWindow; }

private:
    using Field = QPointer<AppWindow> IntroductionWindowsController::*;

    bool canOpen(IntroductionChainSupport::Window window) const;
    bool showSupportUpdateIntro(bool isReview);
    bool showUpdateShowcaseIntro();
    void showBrightnessUpdatePrompt();
    bool brightnessSetupNeeded() const;
    void markOnboardingComplete();
    void markUpdateHighlightsSeen();

    AppWindow* makeIntroWindow(QQuickItem* view, bool locked, const QString& title, bool floating);
    void centerIntroWindow(AppWindow* window);
    void placeAgainNextTurn(Field field, AppWindow* window);
    void closeField(Field field);
    void windowWillClose(AppWindow* window);
    void continueChainNextTurn();

    AppWindowsContext& m_context;
    SettingsWindowController& m_settings;
    QPointer<AppWindow> m_onboardingWindow;
    OnboardingMode m_onboardingMode = OnboardingMode::full;
    QPointer<AppWindow> m_supportIntroWindow;
    QPointer<AppWindow> m_updateHighlightsWindow;
    bool m_supportIntroCanClose = false;
    bool m_supportIntroIsReview = false;
    bool m_updateHighlightsIsReview = false;
    QPointer<AppWindow> m_updateShowcaseWindow;
    QPointer<AppWindow> m_updatePreviewWindow;
};
