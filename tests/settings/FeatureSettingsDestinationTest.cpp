#include "settings/FeatureSettingsDestination.h"
#include "settings/FeatureVisibilitySupport.h"

#include <QtCore/QSet>
#include <gtest/gtest.h>

namespace {

TEST(FeatureSettingsDestination, EveryFeatureHasAPlaceOnAPageItBelongsTo) {
    QSet<SettingsSectionAnchor> usedAnchors;
    for (AppFeature feature : allAppFeatures) {
        const FeatureSettingsDestination destination = settingsDestination(feature);
        const QList<AppFeature> onPage = FeatureVisibilitySupport::features(destination.page);
        EXPECT_TRUE(destination.hasValidSectionAnchor()) << rawValue(feature).toStdString();
        EXPECT_TRUE(onPage.contains(feature) || onPage.isEmpty()) << rawValue(feature).toStdString();
        if (destination.sectionAnchor)
            usedAnchors.insert(*destination.sectionAnchor);
        EXPECT_EQ(hasNavigableSettingsDestination(feature), feature != AppFeature::diskImageInstaller);
    }
    // Every anchor but two is some feature's own.
    EXPECT_EQ(usedAnchors.size(), int(settingsSectionAnchorCount) - 2);
    EXPECT_FALSE(usedAnchors.contains(SettingsSectionAnchor::panelConfiguration));
    EXPECT_FALSE(usedAnchors.contains(SettingsSectionAnchor::keyboardBrightnessShortcuts));
    EXPECT_EQ(settingsDestination(AppFeature::scrollHorizontal),
              (FeatureSettingsDestination{SettingsPage::mouse, SettingsSectionAnchor::scrollDirection}));
    EXPECT_EQ(settingsDestination(AppFeature::musicBlock),
              (FeatureSettingsDestination{SettingsPage::general, SettingsSectionAnchor::musicBlocking}));
}

TEST(FeatureSettingsDestination, AnchorsAndPagesByTheirRawValues) {
    EXPECT_EQ(allSettingsPages.size(), 34u);
    EXPECT_EQ(settingsSectionAnchorFromRaw(QStringLiteral("scrollDirection")), SettingsSectionAnchor::scrollDirection);
    EXPECT_EQ(settingsSectionAnchorFromRaw(QStringLiteral("ScrollDirection")), std::nullopt);
    EXPECT_EQ(settingsPageFromRaw(QStringLiteral("releaseNotes")), SettingsPage::releaseNotes);
    EXPECT_FALSE((FeatureSettingsDestination{SettingsPage::mouse, SettingsSectionAnchor::dock}).hasValidSectionAnchor());
    EXPECT_TRUE((FeatureSettingsDestination{SettingsPage::dock, std::nullopt}).hasValidSectionAnchor());
    EXPECT_NE(qHash(FeatureSettingsDestination{SettingsPage::dock, std::nullopt}),
              qHash(FeatureSettingsDestination{SettingsPage::dock, SettingsSectionAnchor::dock}));

    const FeatureSettingsDestination dock{SettingsPage::dock, std::nullopt};
    EXPECT_NE((SettingsDestinationRequest{QUuid::createUuid(), dock}), (SettingsDestinationRequest{QUuid::createUuid(), dock}));
}

TEST(FeatureVisibilitySupport, PagesShowWhileOneOfTheirFeaturesIsInstalled) {
    const auto visibleWith = [](QList<AppFeature> installed) {
        QSet<SettingsPage> pages;
        for (SettingsPage page : allSettingsPages) {
            if (FeatureVisibilitySupport::isPageVisible(page, [&](AppFeature f) { return installed.contains(f); }))
                pages.insert(page);
        }
        return pages;
    };
    using P = SettingsPage;
    const QSet<SettingsPage> always{P::general, P::features, P::shortcuts, P::advanced, P::about, P::releaseNotes, P::support};
    EXPECT_EQ(visibleWith({}), always);
    EXPECT_EQ(visibleWith({AppFeature::finderCutPaste}), (always + QSet<SettingsPage>{P::cutPaste, P::clipboard}));
    EXPECT_EQ(visibleWith({AppFeature::fanControl}), always + QSet<SettingsPage>{P::monitor});
    EXPECT_EQ(visibleWith({AppFeature::notchAgents}), always + QSet<SettingsPage>{P::notch});
    EXPECT_EQ((visibleWith({AppFeature::mixer, AppFeature::diskImageInstaller})), always);

    // Every feature but five has a page of its own.
    int pageless = 0;
    for (AppFeature feature : allAppFeatures) {
        bool listed = false;
        for (SettingsPage page : allSettingsPages)
            listed = listed || FeatureVisibilitySupport::features(page).contains(feature);
        pageless += listed ? 0 : 1;
    }
    EXPECT_EQ(pageless, 5);
    EXPECT_EQ(FeatureVisibilitySupport::monitorFeatures().size(), 8);
}

TEST(FeatureVisibilitySupport, APermissionNoteNeedsAnActiveFeatureOfThePage) {
    EXPECT_TRUE(FeatureVisibilitySupport::isPermissionNeeded(SettingsPage::dock, {AppFeature::dockClick}));
    EXPECT_FALSE(FeatureVisibilitySupport::isPermissionNeeded(SettingsPage::dock, {}));
    EXPECT_FALSE(FeatureVisibilitySupport::isPermissionNeeded(SettingsPage::general, {AppFeature::mixer}));
}

} // namespace
