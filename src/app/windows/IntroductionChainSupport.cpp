#include "app/windows/IntroductionChainSupport.h"

#include "app/services/AppInfo.h"
#include "app/windows/BrightnessUpdatePromptInfo.h"
#include "app/windows/OnboardingInfo.h"
#include "app/windows/SupportUpdateIntroInfo.h"
#include "app/windows/UpdateHighlightsInfo.h"
#include "app/windows/UpdateShowcaseInfo.h"
#include "core/settings/DefaultsKey.h"
#include "platform/settings/UserDefaults.h"

namespace IntroductionChainSupport {

Build Build::current(const platform::Bundle& bundle, const platform::UserDefaults& defaults) {
    return Build{AppInfo::version(bundle), AppInfo::isBeta(bundle, defaults.boolValue(DefaultsKey::simulateBetaUI)),
                 AppInfo::isDeveloperBuild(bundle)};
}

Markers Markers::read(const platform::UserDefaults& defaults) {
    auto stored = [&](const QString& key) -> std::optional<QString> {
        // Only what is stored counts, not a registered fallback.
        if (!defaults.isStored(key))
            return std::nullopt;
        return defaults.stringValue(key);
    };
    return Markers{stored(DefaultsKey::updateHighlightsSeenVersion), stored(DefaultsKey::supportUpdateIntroVersion),
                   stored(DefaultsKey::updateShowcaseIntroVersion), stored(DefaultsKey::brightnessUpdatePromptState)};
}

void Markers::apply(const QVariantMap& values) {
    auto take = [&](const QString& key, std::optional<QString>& field) {
        if (values.contains(key))
            field = values.value(key).toString();
    };
    take(DefaultsKey::updateHighlightsSeenVersion, updateHighlightsSeenVersion);
    take(DefaultsKey::supportUpdateIntroVersion, supportUpdateIntroVersion);
    take(DefaultsKey::updateShowcaseIntroVersion, updateShowcaseIntroVersion);
    take(DefaultsKey::brightnessUpdatePromptState, brightnessUpdatePromptState);
}

namespace {
Step brightnessStep(const Markers& markers, bool setupNeeded, const std::function<bool(Window)>& canOpen) {
    Step step;
    if (markers.brightnessUpdatePromptState != BrightnessUpdatePromptInfo::pending)
        return step;
    if (!setupNeeded)
        step.stores.insert(DefaultsKey::brightnessUpdatePromptState, BrightnessUpdatePromptInfo::handled);
    else if (canOpen(Window::brightnessPrompt))
        step.opens = Window::brightnessPrompt;
    return step;
}
} // namespace

Step next(const Build& build, const Markers& markers, bool brightnessSetupNeeded,
          const std::function<bool(Window)>& canOpenWindow) {
    const auto canOpen = [&](Window w) { return !canOpenWindow || canOpenWindow(w); };

    if (UpdateHighlightsInfo::shouldShow(build.version, markers.updateHighlightsSeenVersion) &&
        canOpen(Window::updateHighlights))
        return Step{Window::updateHighlights, false, {}};
    // Pre-releases skip the support introduction and the showcase.
    if (build.isBeta)
        return brightnessStep(markers, brightnessSetupNeeded, canOpen);
    if (SupportUpdateIntroInfo::shouldShow(build.version, markers.supportUpdateIntroVersion) &&
        canOpen(Window::supportIntro))
        return Step{Window::supportIntro, false, {}};

    bool cleansCache = false;
    if (build.version != UpdateShowcaseInfo::releaseVersion) {
        cleansCache = true;
    } else if (markers.updateShowcaseIntroVersion != UpdateShowcaseInfo::releaseVersion) {
        if (canOpen(Window::updateShowcase))
            return Step{Window::updateShowcase, false, {}};
    } else {
        cleansCache = true;
    }
    Step step = brightnessStep(markers, brightnessSetupNeeded, canOpen);
    step.cleansShowcaseCache = cleansCache;
    return step;
}

QVariantMap storedOnClose(Window window, const Build& build) {
    switch (window) {
    case Window::updateHighlights:
        if (const auto marker = UpdateHighlightsInfo::seenVersion(build.version))
            return {{DefaultsKey::updateHighlightsSeenVersion, *marker}};
        return {};
    case Window::supportIntro:
        return {{DefaultsKey::supportUpdateIntroVersion, SupportUpdateIntroInfo::seenVersion}};
    case Window::updateShowcase:
        return {{DefaultsKey::updateShowcaseIntroVersion, UpdateShowcaseInfo::releaseVersion}};
    case Window::brightnessPrompt:
        return {{DefaultsKey::brightnessUpdatePromptState, BrightnessUpdatePromptInfo::handled}};
    case Window::none:
        break;
    }
    return {};
}

QVariantMap storedOnOnboardingComplete(const Build& build) {
    QVariantMap values{{DefaultsKey::hasOnboarded, true},
                       {DefaultsKey::featuresOnboardingVersion, qint64(OnboardingInfo::currentFeatureSet)},
                       {DefaultsKey::lastUpdateIntroVersion, build.version},
                       {DefaultsKey::brightnessUpdatePromptState, BrightnessUpdatePromptInfo::handled}};
    if (SupportUpdateIntroInfo::matchesRelease(build.version))
        values.insert(DefaultsKey::supportUpdateIntroVersion, SupportUpdateIntroInfo::seenVersion);
    if (build.version == UpdateShowcaseInfo::releaseVersion)
        values.insert(DefaultsKey::updateShowcaseIntroVersion, build.version);
    if (const auto marker = UpdateHighlightsInfo::seenVersion(build.version))
        values.insert(DefaultsKey::updateHighlightsSeenVersion, *marker);
    return values;
}

std::optional<QString> brightnessStateAtLaunch(const Build& build, const std::optional<QString>& previousVersion,
                                               const std::optional<QString>& storedState, bool brightnessSetupNeeded) {
    if (storedState || build.isDeveloperBuild || !BrightnessUpdatePromptInfo::isUpgrade(build.version, previousVersion))
        return std::nullopt;
    return brightnessSetupNeeded ? BrightnessUpdatePromptInfo::pending : BrightnessUpdatePromptInfo::handled;
}

} // namespace IntroductionChainSupport
