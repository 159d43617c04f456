#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <functional>
#include <optional>

namespace platform {
class Bundle;
class UserDefaults;
} // namespace platform

// Which one-time introduction follows at launch and after another one closes, and the markers
// that keep each from showing twice. Pure: the app windows act on the answers.
namespace IntroductionChainSupport {

enum class Window { none, updateHighlights, supportIntro, updateShowcase, brightnessPrompt };

// The running build.
struct Build {
    QString version;
    bool isBeta = false;
    bool isDeveloperBuild = false;

    // From the bundle, with the settings' request to look like a pre-release.
    static Build current(const platform::Bundle& bundle, const platform::UserDefaults& defaults);
};

// The stored markers; absent is not stored.
struct Markers {
    std::optional<QString> updateHighlightsSeenVersion;
    std::optional<QString> supportUpdateIntroVersion;
    std::optional<QString> updateShowcaseIntroVersion;
    std::optional<QString> brightnessUpdatePromptState;

    static Markers read(const platform::UserDefaults& defaults);
    // Writes the keys of `values` into these markers.
    void apply(const QVariantMap& values);
};

struct Step {
    Window opens = Window::none;
    // The showcase is not shown in this version, or was seen: its cached media goes.
    bool cleansShowcaseCache = false;
    // Stored at once, without a window (a brightness prompt that turned out not to be needed).
    QVariantMap stores;
};

// One run of the chain: at most one window. `canOpen` says whether a window can be shown now
// (its view exists, the application is not terminating); a window that cannot is passed over and
// keeps its marker unset. Without `canOpen` every window can.
Step next(const Build& build, const Markers& markers, bool brightnessSetupNeeded,
          const std::function<bool(Window)>& canOpen = {});

// What a window stores when it closes after being seen (not a review, not while terminating);
// the chain then runs again, except after the brightness prompt.
QVariantMap storedOnClose(Window window, const Build& build);

// What finishing (or closing) onboarding stores: nothing of this release is introduced again.
QVariantMap storedOnOnboardingComplete(const Build& build);

// The brightness prompt's state to store at launch after an update (none: leave it as it is).
std::optional<QString> brightnessStateAtLaunch(const Build& build, const std::optional<QString>& previousVersion,
                                               const std::optional<QString>& storedState, bool brightnessSetupNeeded);

} // namespace IntroductionChainSupport
