#include "hub/OnboardingSupport.h"

#include <QtCore/QLocale>
#include <gtest/gtest.h>

using namespace OnboardingSupport;

namespace {

QSet<AppFeature> essentials() { return FeaturePresetSupport::features(FeaturePreset::essential); }

} // namespace

TEST(OnboardingSupport, StartsFromTheEssentialsUntilTheChoiceWasLeft) {
    const QSet<AppFeature> installed{AppFeature::switcher, AppFeature::clipboardHistory};
    const auto isAvailable = [&](AppFeature feature) { return installed.contains(feature); };
    struct Case {
        bool hasOnboarded;
        qint64 storedStep;
        Selection expected;
    };
    const Case cases[] = {
        {false, 0, {essentials(), FeaturePreset::essential}},
        {false, 1, {essentials(), FeaturePreset::essential}},
        {false, -3, {essentials(), FeaturePreset::essential}},
        {false, 2, {installed, std::nullopt}},
        {false, 3, {installed, std::nullopt}},
        {false, 9, {installed, std::nullopt}},
        {true, 0, {installed, std::nullopt}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(initialSelection(c.hasOnboarded, c.storedStep, isAvailable), c.expected)
            << "onboarded " << c.hasOnboarded << ", step " << c.storedStep;
    }
}

TEST(OnboardingSupport, StoredPageIndexIsClampedAndOutOfRangeStartsOver) {
    struct Case {
        qint64 stored;
        int shown;
        bool outOfRange;
    };
    for (const Case& c : {Case{-1, 0, true}, Case{0, 0, false}, Case{2, 2, false}, Case{3, 3, false},
                          Case{4, 3, true}, Case{1000, 3, true}}) {
        EXPECT_EQ(clampedIndex(c.stored, 4), c.shown) << c.stored;
        EXPECT_EQ(isOutOfRange(c.stored, 4), c.outOfRange) << c.stored;
    }
}

TEST(OnboardingSupport, CardsEditTheChoiceAndBundlesReplaceIt) {
    // A bundle replaces whatever was picked by hand.
    Selection picked = toggling(choosing(FeaturePreset::essential), AppFeature::shelf);
    EXPECT_EQ(picked.preset, std::nullopt);
    EXPECT_TRUE(picked.features.contains(AppFeature::shelf));
    EXPECT_EQ(choosing(FeaturePreset::windows),
              (Selection{FeaturePresetSupport::features(FeaturePreset::windows), FeaturePreset::windows}));

    // The island comes and goes with its extensions; one extension alone comes alone.
    const QList<AppFeature> extensions = dynamicIslandExtensions();
    Selection island = toggling({}, AppFeature::notch);
    EXPECT_EQ(island.features.size(), extensions.size() + 1);
    EXPECT_TRUE(toggling(island, AppFeature::notch).features.isEmpty());
    EXPECT_EQ(toggling({}, AppFeature::notchTimer).features, QSet<AppFeature>{AppFeature::notchTimer});

    // Any card clears the bundle highlight, even when the result equals a bundle.
    const Selection battery = choosing(FeaturePreset::battery);
    const Selection again = toggling(toggling(battery, AppFeature::monitorCPU), AppFeature::monitorCPU);
    EXPECT_EQ(again.features, battery.features);
    EXPECT_EQ(again.preset, std::nullopt);

    // Removing the last feature leaves nothing.
    EXPECT_TRUE(toggling({{AppFeature::shelf}, std::nullopt}, AppFeature::shelf).features.isEmpty());
}

TEST(OnboardingSupport, AsksForAccessibilityAndScreenRecordingOfTheChosenFeatures) {
    using P = AppPermission;
    // Of the essentials' monitors nothing needs either permission.
    EXPECT_TRUE(permissionsToAsk({AppFeature::monitorCPU, AppFeature::monitorMemory}).isEmpty());
    EXPECT_TRUE(permissionsToAsk({}).isEmpty());
    // The mixer's accessibility is asked for when it is used, not here.
    EXPECT_TRUE(permissionsToAsk({AppFeature::mixer, AppFeature::keepAwake}).isEmpty());
    EXPECT_EQ(permissionsToAsk({AppFeature::screenshot}), QList<P>{P::screenRecording});
    // The recorder lists screen recording first; the wizard still asks for accessibility first.
    EXPECT_EQ(permissionsToAsk({AppFeature::screenRecorder}), (QList<P>{P::accessibility, P::screenRecording}));

    const QList<P> others = otherPermissions({P::screenRecording});
    EXPECT_EQ(others.size(), 12);
    EXPECT_EQ(others.first(), P::accessibility);
    EXPECT_FALSE(others.contains(P::screenRecording));
    EXPECT_EQ(otherPermissions({}).size(), 13);
}

TEST(OnboardingSupport, NamesTheUsersOfAPermissionAsAFileBrowserSorts) {
    const QHash<AppFeature, QString> titles{{AppFeature::switcher, QStringLiteral("window 10")},
                                            {AppFeature::windowLayout, QStringLiteral("Window 9")},
                                            {AppFeature::scrollInverter, QStringLiteral("apps")},
                                            {AppFeature::screenshot, QStringLiteral("Zoom")}};
    const auto title = [&](AppFeature feature) { return titles.value(feature); };
    const QSet<AppFeature> chosen{AppFeature::switcher, AppFeature::windowLayout, AppFeature::scrollInverter,
                                  AppFeature::screenshot};
    ASSERT_TRUE(onboardingPermissions(AppFeature::scrollInverter).contains(AppPermission::accessibility));
    // Upper and lower case sort together and numbers compare by value; only the switcher and the
    // screenshot ask for screen recording.
    EXPECT_EQ(featureNames(AppPermission::accessibility, chosen, title, QLocale(QLocale::English)),
              QStringLiteral("apps, Window 9, window 10"));
    EXPECT_EQ(featureNames(AppPermission::screenRecording, chosen, title, QLocale(QLocale::English)),
              QStringLiteral("window 10, Zoom"));
}
