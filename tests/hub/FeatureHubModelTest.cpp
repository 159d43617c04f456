#include "HubTestSupport.h"
#include "hub/FeatureHubGroupModel.h"
#include "hub/FeatureHubModel.h"
#include "hub/FeatureHubRowModel.h"
#include "permissions/PermissionsModule.h"
#include "settings/SettingsRouter.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

class FeatureHubTest : public ::testing::Test, public HubHarness {
protected:
    FeatureHubModel& hub() {
        if (!m_hub) {
            m_hub = std::make_unique<FeatureHubModel>(FeatureHubModel::Services{
                runtime, userDefaults, router, l10n, clock, *service,
                PermissionsModule::applicationSources(userDefaults), [this] { return reduceMotion; },
                [this] { ++relaunches; }});
        }
        return *m_hub;
    }

    FeatureHubGroupModel* card(FeatureGroup group) {
        if (group == FeatureGroup::dynamicIsland)
            return hub().islandGroup();
        for (QObject* object : hub().groups()) {
            auto* card = static_cast<FeatureHubGroupModel*>(object);
            if (card->featureGroup() == group)
                return card;
        }
        return nullptr;
    }

    // Another part of the application asks the settings window for `feature` on the hub.
    void requestFeature(AppFeature feature) {
        router.request({SettingsPage::features, std::nullopt}, feature);
    }

    std::optional<QString> highlighted() const {
        const auto feature = m_hub->highlightedFeature();
        return feature ? std::optional(rawValue(*feature)) : std::nullopt;
    }

    SettingsRouter router;
    bool reduceMotion = false;
    int relaunches = 0;

private:
    std::unique_ptr<FeatureHubModel> m_hub;
};

QStringList firstArguments(const QSignalSpy& spy) {
    QStringList found;
    for (const QList<QVariant>& call : spy)
        found.append(call.first().toString());
    return found;
}

} // namespace

TEST_F(FeatureHubTest, OfTwoQuickRevealsOnlyTheSecondHighlightsAndClears) {
    installOnly({AppFeature::switcher, AppFeature::shelf});
    hub().setTab(FeatureHubModel::permissionsTab);
    hub().setGroupExpanded(QStringLiteral("clipboardFiles"), false);
    hub().setOnScreen(true);
    QSignalSpy toTop(&hub(), &FeatureHubModel::scrollToTopRequested);
    QSignalSpy centred(&hub(), &FeatureHubModel::centerRequested);

    requestFeature(AppFeature::switcher);
    requestFeature(AppFeature::shelf);
    EXPECT_EQ(router.pendingFeatureTarget(), std::nullopt) << "both requests were taken";
    // The second opened its closed card and switched to the features tab at once.
    EXPECT_EQ(hub().tab(), FeatureHubModel::featuresTab);
    EXPECT_TRUE(card(FeatureGroup::clipboardFiles)->expanded());

    // Next turn: only the newest request scrolls its card to the top.
    clock.advance(0);
    EXPECT_EQ(firstArguments(toTop), QStringList{QStringLiteral("group:clipboardFiles")});
    EXPECT_EQ(highlighted(), std::nullopt);

    // 0.08 s later the row is centred and highlighted, and once more 0.08 s after that.
    clock.advance(FeatureHubModel::revealDelay);
    EXPECT_EQ(highlighted(), QStringLiteral("shelf"));
    EXPECT_TRUE(hub().rowModel(AppFeature::shelf)->highlighted());
    EXPECT_FALSE(hub().rowModel(AppFeature::switcher)->highlighted());
    EXPECT_EQ(hub().highlightDuration(), 300);
    clock.advance(FeatureHubModel::revealAgainDelay);
    EXPECT_EQ(firstArguments(centred), (QStringList{QStringLiteral("feature:shelf"), QStringLiteral("feature:shelf")}));

    // Its own timer clears the highlight about 1.2 s after it came.
    clock.advance(FeatureHubModel::highlightSeconds - FeatureHubModel::revealAgainDelay - 0.01);
    EXPECT_EQ(highlighted(), QStringLiteral("shelf"));
    clock.advance(0.02);
    EXPECT_EQ(highlighted(), std::nullopt);
    EXPECT_FALSE(hub().rowModel(AppFeature::shelf)->highlighted());
    EXPECT_EQ(hub().highlightDuration(), 250);
    clock.advance(5);
    EXPECT_EQ(toTop.count(), 1);
    EXPECT_EQ(centred.count(), 2);
}

TEST_F(FeatureHubTest, ARevealOpensOnlyTheRequestedFeaturesCard) {
    reduceMotion = true;
    hub().setOnScreen(true);
    for (FeatureGroup group : allFeatureGroups)
        hub().setGroupExpanded(rawValue(group), false);
    struct Case {
        AppFeature feature;
        QList<FeatureGroup> open;
        QString scrolledTo;
    };
    const Case cases[] = {
        // The island's row always stands in its card: nothing opens.
        {AppFeature::notch, {}, QStringLiteral("group:dynamicIsland")},
        {AppFeature::notchTimer, {FeatureGroup::dynamicIsland}, QStringLiteral("group:dynamicIsland")},
        {AppFeature::monitorDisk, {FeatureGroup::dynamicIsland, FeatureGroup::monitor}, QStringLiteral("group:monitor")},
    };
    for (const Case& c : cases) {
        QSignalSpy toTop(&hub(), &FeatureHubModel::scrollToTopRequested);
        QSignalSpy centred(&hub(), &FeatureHubModel::centerRequested);
        requestFeature(c.feature);
        clock.advance(FeatureHubModel::revealDelay);
        for (FeatureGroup group : allFeatureGroups)
            EXPECT_EQ(hub().isExpanded(group), c.open.contains(group)) << rawValue(c.feature).toStdString();
        EXPECT_EQ(firstArguments(toTop), QStringList{c.scrolledTo});
        // Less motion: the row is centred and highlighted at once.
        ASSERT_EQ(centred.count(), 1);
        EXPECT_EQ(centred.first().at(1).toInt(), 0);
        EXPECT_EQ(hub().highlightDuration(), 0);
        clock.advance(2);
    }

    // A request made while the page is away waits for it.
    hub().setOnScreen(false);
    requestFeature(AppFeature::shelf);
    clock.advance(2);
    EXPECT_FALSE(hub().isExpanded(FeatureGroup::clipboardFiles));
    hub().setOnScreen(true);
    EXPECT_TRUE(hub().isExpanded(FeatureGroup::clipboardFiles));
    EXPECT_EQ(router.pendingFeatureTarget(), std::nullopt);
}

TEST_F(FeatureHubTest, BundlesApplyThroughTheRuntimeOnlyAfterTheirConfirmation) {
    installOnly({AppFeature::shelf, AppFeature::mixer});
    hub().askToApplyPreset(QStringLiteral("battery"));
    EXPECT_EQ(hub().confirmingPreset(), FeaturePreset::battery);
    const QVariantMap alert = hub().presetAlert();
    EXPECT_TRUE(alert.value(QStringLiteral("shown")).toBool());
    EXPECT_EQ(alert.value(QStringLiteral("title")), QStringLiteral("Battery and quiet"));
    EXPECT_EQ(alert.value(QStringLiteral("message")),
              QStringLiteral("Install the Battery and quiet bundle and uninstall the rest? Nothing is deleted, and "
                             "everything comes back with one click."));
    EXPECT_TRUE(takeCalls().isEmpty()) << "asking changes nothing";

    hub().cancelPendingPreset();
    EXPECT_EQ(hub().confirmingPreset(), std::nullopt);
    EXPECT_EQ(installed(), (QList<AppFeature>{AppFeature::shelf, AppFeature::mixer}));

    hub().askToApplyPreset(QStringLiteral("battery"));
    hub().applyPendingPreset();
    EXPECT_EQ(hub().confirmingPreset(), std::nullopt);
    const QList<AppFeature> battery{AppFeature::monitorCPU, AppFeature::monitorMemory, AppFeature::monitorPower};
    EXPECT_EQ(installed(), battery);
    // Each affected feature's services ran: the bundle's started, the others stopped.
    QStringList calls = takeCalls();
    for (const QString& feature : {QStringLiteral("monitorCPU"), QStringLiteral("monitorMemory"),
                                   QStringLiteral("monitorPower"), QStringLiteral("shelf"), QStringLiteral("mixer")})
        EXPECT_TRUE(calls.contains(feature)) << feature.toStdString();
    EXPECT_EQ(hub().countText(), QStringLiteral("3 of 73 features installed"));
    EXPECT_EQ(card(FeatureGroup::monitor)->countText(), QStringLiteral("3/8"));

    // Uninstall all, then install all, without asking. Features loaded in this run were removed:
    // only a restart unloads them, until they are all installed again.
    hub().uninstallAll();
    EXPECT_TRUE(installed().isEmpty());
    EXPECT_TRUE(hub().showsRestartCard());
    hub().restart();
    EXPECT_EQ(relaunches, 1);
    EXPECT_FALSE(hub().uninstallAllEnabled());
    EXPECT_TRUE(hub().installAllEnabled());
    EXPECT_EQ(card(FeatureGroup::monitor)->note(),
              QStringLiteral("With everything off, the Monitor leaves the panel and the menu bar."));
    hub().installAll();
    EXPECT_EQ(installed().size(), 73);
    EXPECT_FALSE(hub().installAllEnabled());
    EXPECT_EQ(card(FeatureGroup::monitor)->note(), QString());
    EXPECT_FALSE(hub().showsRestartCard());
}

TEST_F(FeatureHubTest, TheIslandAsksBeforeItsExtensionsGo) {
    installOnly({AppFeature::notch, AppFeature::notchCalendar, AppFeature::notchTimer});
    hub().setFeatureInstalled(QStringLiteral("notch"), false);
    EXPECT_TRUE(hub().confirmingExtensions());
    EXPECT_TRUE(isAvailable(AppFeature::notch, userDefaults)) << "nothing changes before the answer";
    EXPECT_EQ(hub().islandAlert().value(QStringLiteral("message")).toString(),
              QStringLiteral("These extensions only work inside the Dynamic Island: Calendar, Timer. Uninstall them "
                             "too? Nothing is deleted, and everything comes back with one click."));

    hub().cancelIslandUninstall();
    EXPECT_EQ(installed().size(), 3);

    hub().setFeatureInstalled(QStringLiteral("notch"), false);
    hub().uninstallIsland(false);
    EXPECT_EQ(installed(), (QList<AppFeature>{AppFeature::notchCalendar, AppFeature::notchTimer}));

    installOnly({AppFeature::notch, AppFeature::notchCalendar, AppFeature::notchTimer});
    hub().setFeatureInstalled(QStringLiteral("notch"), false);
    hub().uninstallIsland(true);
    EXPECT_TRUE(installed().isEmpty());

    // Without extensions the island goes at once.
    installOnly({AppFeature::notch});
    hub().setFeatureInstalled(QStringLiteral("notch"), false);
    EXPECT_FALSE(hub().confirmingExtensions());
    EXPECT_TRUE(installed().isEmpty());
}

TEST_F(FeatureHubTest, RowsSayWhatTheFeatureIsNeedsAndOffers) {
    hasFan = false;
    installOnly({AppFeature::switcher, AppFeature::diskImageInstaller, AppFeature::notch});
    FeatureHubRowModel* island = hub().islandRow();
    EXPECT_EQ(island->accessibilityTitle(), island->title() + QStringLiteral(", Experimental"));
    EXPECT_TRUE(island->showsExperimentalBadge());

    FeatureHubRowModel* kill = hub().rowModel(AppFeature::killProcess);
    EXPECT_TRUE(kill->showsBetaBadge());
    EXPECT_EQ(kill->accessibilityTitle(), kill->title() + QStringLiteral(", Beta. You may run into some bugs."));
    EXPECT_FALSE(kill->isLink()) << "an uninstalled feature is no link";
    EXPECT_EQ(kill->metadataTitle(), kill->energyText()) << "no permissions: the energy text";
    EXPECT_EQ(kill->metadataSummary(), QStringLiteral("Nothing at rest"));

    FeatureHubRowModel* switcher = hub().rowModel(AppFeature::switcher);
    EXPECT_TRUE(switcher->isLink());
    EXPECT_EQ(switcher->metadataTitle(), QStringLiteral("Permissions"));
    EXPECT_EQ(switcher->metadataSummary(), QStringLiteral("Accessibility\nScreen Recording\nListens to the keyboard"));
    EXPECT_FALSE(hub().rowModel(AppFeature::diskImageInstaller)->isLink()) << "its settings are the hub itself";

    FeatureHubRowModel* fan = hub().rowModel(AppFeature::fanControl);
    EXPECT_TRUE(fan->blocked());
    EXPECT_EQ(fan->blockedReason(), QStringLiteral("This computer has no controllable fan."));
    EXPECT_EQ(fan->blockedLabel(), fan->title() + QStringLiteral(", Beta. You may run into some bugs., This computer has no "
                                                                 "controllable fan."));
    hub().setFeatureInstalled(QStringLiteral("fanControl"), true);
    EXPECT_FALSE(isAvailable(AppFeature::fanControl, userDefaults));
    EXPECT_EQ(hub().countText(), QStringLiteral("3 of 72 features installed"));
    EXPECT_EQ(card(FeatureGroup::monitor)->countText(), QStringLiteral("0/8"));

    // Installing turns the row into a link at once; the link asks for the feature's own page.
    QSignalSpy changed(kill, &FeatureHubRowModel::changed);
    hub().setFeatureInstalled(QStringLiteral("killProcess"), true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(kill->isLink());
    hub().openFeatureSettings(QStringLiteral("switcher"));
    EXPECT_EQ(router.page(), SettingsPage::switcher);
    EXPECT_EQ(router.sidebarFeature(), AppFeature::switcher);
    EXPECT_EQ(router.pendingFeatureTarget(), std::nullopt);
}

TEST(FeatureHubSupport, ShareBarNeverDividesByZeroOrOverflows) {
    struct Case {
        int installed;
        int total;
        double value;
        double barTotal;
    };
    for (const Case& c : {Case{0, 0, 0, 1}, Case{5, 3, 3, 3}, Case{72, 72, 72, 72}, Case{2, 7, 2, 7}}) {
        EXPECT_EQ(FeatureHubSupport::shareValue(c.installed, c.total), c.value) << c.installed << "/" << c.total;
        EXPECT_EQ(FeatureHubSupport::shareTotal(c.total), c.barTotal) << c.installed << "/" << c.total;
    }
    EXPECT_EQ(FeatureHubSupport::groupCountText(3, 7), QStringLiteral("3/7"));
}
