#include "app/windows/BrightnessUpdatePromptInfo.h"
#include "app/windows/IntroductionChainSupport.h"
#include "app/windows/SupportUpdateIntroInfo.h"
#include "app/windows/UpdateHighlightsInfo.h"
#include "core/settings/DefaultsKey.h"
#include "platform/core/Bundle.h"
#include "platform/settings/SimUserDefaults.h"
#include "update/UpdateServiceSupport.h"

#include <gtest/gtest.h>
#include <ostream>

using IntroductionChainSupport::Build;
using IntroductionChainSupport::Markers;
using IntroductionChainSupport::Window;
using UpdateServiceSupport::SemanticVersion;

namespace {

const char* name(Window w) {
    switch (w) {
    case Window::updateHighlights:
        return "highlights";
    case Window::supportIntro:
        return "support";
    case Window::updateShowcase:
        return "showcase";
    case Window::brightnessPrompt:
        return "brightness";
    case Window::none:
        break;
    }
    return "none";
}

QString text(const std::optional<QString>& value) { return value ? *value : QStringLiteral("-"); }

// The markers as one line: highlights, support, showcase, brightness state ("-" when absent).
QString line(const Markers& m) {
    return text(m.updateHighlightsSeenVersion) + QLatin1Char(' ') + text(m.supportUpdateIntroVersion) +
           QLatin1Char(' ') + text(m.updateShowcaseIntroVersion) + QLatin1Char(' ') +
           text(m.brightnessUpdatePromptState);
}

Markers markers(const QString& highlights, const QString& support, const QString& showcase, const QString& brightness) {
    auto opt = [](const QString& t) { return t == QLatin1String("-") ? std::nullopt : std::optional<QString>(t); };
    return Markers{opt(highlights), opt(support), opt(showcase), opt(brightness)};
}

struct Launch {
    std::vector<Window> opened;
    Markers after;
    bool cleansShowcaseCache = false;
};

// One launch: the chain runs, each window opens, is seen and closed (storing its marker), and the
// chain runs again after it, as it does when the user finishes each window in turn.
Launch runLaunch(const Build& build, Markers m, bool setupNeeded,
                 const std::function<bool(Window)>& canOpen = {}) {
    Launch launch;
    for (int guard = 0; guard < 10; ++guard) {
        const auto step = IntroductionChainSupport::next(build, m, setupNeeded, canOpen);
        m.apply(step.stores);
        launch.cleansShowcaseCache = launch.cleansShowcaseCache || step.cleansShowcaseCache;
        if (step.opens == Window::none)
            break;
        launch.opened.push_back(step.opens);
        m.apply(IntroductionChainSupport::storedOnClose(step.opens, build));
        if (step.opens == Window::brightnessPrompt)
            break; // the prompt ends the chain
    }
    launch.after = m;
    return launch;
}

struct ChainCase {
    const char* version;
    bool beta;
    bool developer;
    Markers before;
    bool brightnessSetupNeeded;
    std::vector<Window> opened;
    const char* after; // line() of the markers after the launch
};

void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.version << (c.beta ? " beta" : "") << (c.developer ? " developer" : "") << " from "
        << qPrintable(line(c.before));
}

class IntroductionChainTable : public ::testing::TestWithParam<ChainCase> {};

} // namespace

TEST_P(IntroductionChainTable, OpensTheseWindowsInTurnAndStoresTheseMarkers) {
    const ChainCase& c = GetParam();
    const Build build{QString::fromUtf8(c.version), c.beta, c.developer};
    const Launch launch = runLaunch(build, c.before, c.brightnessSetupNeeded);
    std::vector<std::string> expected, actual;
    for (Window w : c.opened)
        expected.emplace_back(name(w));
    for (Window w : launch.opened)
        actual.emplace_back(name(w));
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(line(launch.after), QString::fromUtf8(c.after));

    // A second launch of the same build shows nothing again.
    EXPECT_TRUE(runLaunch(build, launch.after, c.brightnessSetupNeeded).opened.empty());
}

const Markers noMarkers = markers("-", "-", "-", "-");
using W = Window;

INSTANTIATE_TEST_SUITE_P(
    Launches, IntroductionChainTable,
    ::testing::Values(
        // The highlighted release: what's new, then the support introduction.
        ChainCase{"3.4.0", false, false, noMarkers, false, {W::updateHighlights, W::supportIntro},
                  "3.4.0 3.4.0-support - -"},
        ChainCase{"3.4.2", false, false, noMarkers, false, {W::updateHighlights, W::supportIntro},
                  "3.4.0 3.4.0-support - -"},
        ChainCase{"3.4.2", false, false, markers("3.4.0", "3.4.0-support", "-", "-"), false, {},
                  "3.4.0 3.4.0-support - -"},
        // A pre-release shows the highlights once for all its pre-releases, and never the support.
        ChainCase{"3.4.0-beta.2", true, false, noMarkers, false, {W::updateHighlights}, "3.4.0-beta.1 - - -"},
        ChainCase{"3.4.0-beta.3", true, false, markers("3.4.0-beta.1", "-", "-", "-"), false, {},
                  "3.4.0-beta.1 - - -"},
        // ... and the release after it shows them again.
        ChainCase{"3.4.0", false, false, markers("3.4.0-beta.1", "-", "-", "-"), false,
                  {W::updateHighlights, W::supportIntro}, "3.4.0 3.4.0-support - -"},
        // Pre-releases that are not betas of the release, and other versions: nothing.
        ChainCase{"3.4.0-rc.1", true, false, noMarkers, false, {}, "- - - -"},
        ChainCase{"3.4.1-beta.1", true, false, noMarkers, false, {}, "- - - -"},
        ChainCase{"3.5.0", false, false, noMarkers, false, {}, "- - - -"},
        ChainCase{"dev", false, true, noMarkers, false, {}, "- - - -"},
        // A development build that looks like a pre-release takes the pre-release path.
        ChainCase{"3.4.0", true, true, noMarkers, false, {W::updateHighlights}, "3.4.0 - - -"},
        // The showcase belongs to 3.1.4 alone.
        ChainCase{"3.1.4", false, false, noMarkers, false, {W::updateShowcase}, "- - 3.1.4 -"},
        ChainCase{"3.1.4", false, false, markers("-", "-", "3.1.4", "-"), false, {}, "- - 3.1.4 -"},
        // The brightness question comes last, once, when it is pending and needed ...
        ChainCase{"3.4.0", false, false, markers("-", "-", "-", "pending"), true,
                  {W::updateHighlights, W::supportIntro, W::brightnessPrompt}, "3.4.0 3.4.0-support - handled"},
        ChainCase{"3.5.0", false, false, markers("-", "-", "-", "pending"), true, {W::brightnessPrompt},
                  "- - - handled"},
        ChainCase{"3.4.0-beta.2", true, false, markers("3.4.0-beta.1", "-", "-", "pending"), true,
                  {W::brightnessPrompt}, "3.4.0-beta.1 - - handled"},
        // ... and is settled without asking when the setup is not needed.
        ChainCase{"3.5.0", false, false, markers("-", "-", "-", "pending"), false, {}, "- - - handled"},
        ChainCase{"3.5.0", false, false, markers("-", "-", "-", "handled"), true, {}, "- - - handled"}));

TEST(IntroductionChain, AWindowThatCannotOpenIsPassedOverAndKeepsItsMarkerUnset) {
    const Build build{QStringLiteral("3.4.0"), false, false};
    const Launch launch = runLaunch(build, noMarkers, false, [](Window w) { return w != Window::updateHighlights; });
    ASSERT_EQ(launch.opened, std::vector<Window>{Window::supportIntro});
    EXPECT_EQ(line(launch.after), QStringLiteral("- 3.4.0-support - -"));

    // A needed prompt that cannot be asked stays pending.
    const Markers pending = markers("-", "-", "-", "pending");
    const auto step = IntroductionChainSupport::next(Build{QStringLiteral("3.5.0"), false, false}, pending, true,
                                                     [](Window w) { return w != Window::brightnessPrompt; });
    EXPECT_EQ(step.opens, Window::none);
    EXPECT_TRUE(step.stores.isEmpty());
}

TEST(IntroductionChain, TheShowcaseCacheGoesWhenTheChainPassesTheShowcaseWithoutShowingIt) {
    auto cleans = [](const char* version, const Markers& m) {
        return IntroductionChainSupport::next(Build{QString::fromUtf8(version), false, false}, m, false)
            .cleansShowcaseCache;
    };
    EXPECT_TRUE(cleans("3.5.0", noMarkers));
    EXPECT_TRUE(cleans("3.1.4", markers("-", "-", "3.1.4", "-")));
    EXPECT_FALSE(cleans("3.1.4", noMarkers));                                  // it shows
    EXPECT_FALSE(cleans("3.4.0", noMarkers));                                  // the highlights open first
    EXPECT_FALSE(IntroductionChainSupport::next(Build{QStringLiteral("3.5.0-beta.1"), true, false}, noMarkers, false)
                     .cleansShowcaseCache);                               // pre-releases stop before it
}

TEST(IntroductionChain, FinishingOnboardingStoresEveryMarkerOfTheInstalledRelease) {
    auto stored = [](const char* version) {
        Markers m = noMarkers;
        const QVariantMap values = IntroductionChainSupport::storedOnOnboardingComplete(Build{version, false, false});
        m.apply(values);
        EXPECT_EQ(values.value(DefaultsKey::hasOnboarded), QVariant(true));
        EXPECT_EQ(values.value(DefaultsKey::featuresOnboardingVersion), QVariant(qint64(4)));
        EXPECT_EQ(values.value(DefaultsKey::lastUpdateIntroVersion), QVariant(QString::fromUtf8(version)));
        return line(m);
    };
    EXPECT_EQ(stored("3.4.0"), QStringLiteral("3.4.0 3.4.0-support - handled"));
    EXPECT_EQ(stored("3.4.0-beta.2"), QStringLiteral("3.4.0-beta.1 - - handled"));
    EXPECT_EQ(stored("3.1.4"), QStringLiteral("- - 3.1.4 handled"));
    EXPECT_EQ(stored("3.5.0"), QStringLiteral("- - - handled"));
    // So nothing of that release follows.
    const Markers afterOnboarding = markers("3.4.0", "3.4.0-support", "-", "handled");
    EXPECT_TRUE(runLaunch(Build{QStringLiteral("3.4.0"), false, false}, afterOnboarding, true).opened.empty());
}

TEST(IntroductionChain, TheBrightnessQuestionIsSetPendingOnlyAfterAnUpgradeOfAReleaseBuild) {
    struct Case {
        const char* version;
        bool developer;
        std::optional<QString> previous;
        std::optional<QString> stored;
        bool needed;
        std::optional<QString> expected;
    };
    const QString pending = BrightnessUpdatePromptInfo::pending;
    const QString handled = BrightnessUpdatePromptInfo::handled;
    const Case cases[] = {
        {"3.4.0", false, QStringLiteral("3.3.2"), std::nullopt, true, pending},
        {"3.4.0", false, QStringLiteral("3.3.2"), std::nullopt, false, handled},
        {"3.4.0", false, QStringLiteral("3.4.0-beta.3"), std::nullopt, true, pending}, // a release after its beta
        {"3.4.0", true, QStringLiteral("3.3.2"), std::nullopt, true, std::nullopt},    // development build
        {"3.4.0", false, QStringLiteral("3.3.2"), handled, true, std::nullopt},        // already settled
        {"3.4.0", false, QStringLiteral("3.4.0"), std::nullopt, true, std::nullopt},   // same version
        {"3.4.0", false, QStringLiteral("3.5.0"), std::nullopt, true, std::nullopt},   // a downgrade
        {"3.4.0", false, std::nullopt, std::nullopt, true, std::nullopt},             // no earlier run
        {"dev", false, QStringLiteral("3.3.2"), std::nullopt, true, std::nullopt},    // no version
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntroductionChainSupport::brightnessStateAtLaunch(Build{c.version, false, c.developer}, c.previous,
                                                                    c.stored, c.needed),
                  c.expected)
            << c.version << " after " << qPrintable(c.previous.value_or("none"));
    }
    EXPECT_TRUE(BrightnessUpdatePromptInfo::needsSetup(true, true, true, true, false));
    EXPECT_FALSE(BrightnessUpdatePromptInfo::needsSetup(true, true, true, true, true));
    EXPECT_FALSE(BrightnessUpdatePromptInfo::needsSetup(true, false, true, true, false));
}

TEST(IntroductionChain, TheBuildComesFromTheBundleAndTheBetaLook) {
    platform::SimUserDefaults defaults;
    const platform::Bundle release("com.quorvelle.utils", {{"CFBundleShortVersionString", "3.4.0-RC1"}}, {});
    const platform::Bundle developer("com.quorvelle.utils.dev", {{"CFBundleShortVersionString", "3.4.0"}}, {});
    EXPECT_TRUE(Build::current(release, defaults).isBeta);
    EXPECT_FALSE(Build::current(developer, defaults).isBeta);
    defaults.setValue(DefaultsKey::simulateBetaUI, true);
    EXPECT_TRUE(Build::current(developer, defaults).isBeta);
    EXPECT_TRUE(Build::current(developer, defaults).isDeveloperBuild);

    // Only stored markers count.
    defaults.setValue(DefaultsKey::updateHighlightsSeenVersion, QStringLiteral("3.4.0"));
    EXPECT_EQ(line(Markers::read(defaults)), QStringLiteral("3.4.0 - - -"));
}

TEST(ReleaseMarkers, TheHighlightedReleaseAndItsBetas) {
    for (const char* v : {"3.4.0", "3.4.7", "3.4.0-beta.1", "3.4.0-beta.7", "3.4.0-beta.2.1", "v3.4.0-beta.1"})
        EXPECT_TRUE(UpdateHighlightsInfo::matchesRelease(QString::fromUtf8(v))) << v;
    for (const char* v : {"3.4.0-beta.0", "3.4.0-rc.1", "3.4.0-beta", "3.4.1-beta.1", "3.4.0-beta.1.x",
                          "3.4.0-beta.1.2.3", "3.4.0-beta.2.-1", "3.3.9", "3.5.0", "dev"})
        EXPECT_FALSE(UpdateHighlightsInfo::matchesRelease(QString::fromUtf8(v))) << v;
    EXPECT_EQ(UpdateHighlightsInfo::seenVersion(QStringLiteral("3.4.0-beta.5")), QStringLiteral("3.4.0-beta.1"));
    EXPECT_EQ(UpdateHighlightsInfo::seenVersion(QStringLiteral("3.4.2")), QStringLiteral("3.4.0"));
    EXPECT_EQ(UpdateHighlightsInfo::seenVersion(QStringLiteral("3.5.0")), std::nullopt);

    EXPECT_TRUE(SupportUpdateIntroInfo::matchesRelease(QStringLiteral("3.4.9")));
    EXPECT_FALSE(SupportUpdateIntroInfo::matchesRelease(QStringLiteral("3.4.0-beta.1")));
    EXPECT_FALSE(SupportUpdateIntroInfo::shouldShow(QStringLiteral("3.4.1"), QStringLiteral("3.4.0-support")));
    EXPECT_TRUE(SupportUpdateIntroInfo::shouldShow(QStringLiteral("3.4.1"), QStringLiteral("3.4.0")));
}

TEST(SemanticVersion, ParsesLenientlyAndPrintsTheCanonicalForm) {
    const struct {
        const char* raw;
        const char* printed; // nullptr: no version
    } cases[] = {
        {"v3.5", "3.5.0"},           {"V3.5.0 ", "3.5.0"},  {"3", "3.0.0"},
        {"3.5.0+build.7", "3.5.0"},  {"3.5.0-beta.2+build.7", "3.5.0-beta.2"},
        {"1..2", "1.2.0"},           {"1.x.3", "1.3.0"},    {"1.2.3.4", "1.2.3"},
        {"1.0.0-beta-2", "1.0.0-beta-2"}, {"3.5.0-", "3.5.0"}, {"1.0.0-beta.007", "1.0.0-beta.7"},
        {"", nullptr},               {"v", nullptr},        {"beta", nullptr},
        {"release-1.2.3", nullptr},
    };
    for (const auto& c : cases) {
        const auto version = SemanticVersion::fromRaw(QString::fromUtf8(c.raw));
        if (!c.printed) {
            EXPECT_FALSE(version.has_value()) << c.raw;
            continue;
        }
        ASSERT_TRUE(version.has_value()) << c.raw;
        EXPECT_EQ(version->description(), QString::fromUtf8(c.printed)) << c.raw;
    }
    EXPECT_EQ(SemanticVersion::fromRaw(QStringLiteral("1.0.0-beta-2"))->prerelease.size(), 1);
}

TEST(SemanticVersion, OrdersPreReleasesBeforeTheirRelease) {
    auto v = [](const char* raw) { return *SemanticVersion::fromRaw(QString::fromUtf8(raw)); };
    const char* ascending[] = {"1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2",
                               "1.0.0-beta.11", "1.0.0-rc.1",  "1.0.0",            "1.0.1",      "1.1.0"};
    for (size_t i = 0; i + 1 < std::size(ascending); ++i) {
        EXPECT_TRUE(v(ascending[i]) < v(ascending[i + 1])) << ascending[i] << " < " << ascending[i + 1];
        EXPECT_FALSE(v(ascending[i + 1]) < v(ascending[i])) << ascending[i + 1] << " < " << ascending[i];
    }
    EXPECT_TRUE(v("1.0.0-beta2") < v("1.0.0-beta10")); // digit runs by value
    // Texts of the same order are neither less nor equal.
    EXPECT_FALSE(v("1.0.0-rc.1") < v("1.0.0-RC.1"));
    EXPECT_FALSE(v("1.0.0-RC.1") < v("1.0.0-rc.1"));
    EXPECT_FALSE(v("1.0.0-rc.1") == v("1.0.0-RC.1"));

    EXPECT_TRUE(BrightnessUpdatePromptInfo::isUpgrade(QStringLiteral("3.4.0"), QStringLiteral("3.4.0-beta.3")));
    EXPECT_FALSE(BrightnessUpdatePromptInfo::isUpgrade(QStringLiteral("3.4.0"), QStringLiteral("dev")));
}
