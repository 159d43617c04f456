#include "TestEnvironment.h"
#include "app/statusitem/StatusItemController.h"
#include "core/features/AppFeature.h"
#include "core/localization/L10n.h"
#include "core/localization/Strings.h"
#include "core/settings/DefaultsTable.h"
#include "platform/core/SimClock.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/ui/SimStatusItem.h"

#include <gtest/gtest.h>
#include <limits>

using M = MenuBarMetric;

namespace {

struct MetricFixture {
    platform::SimUserDefaults defaults;
    platform::SimClock clock{QDateTime(QDate(2026, 5, 1), QTime(9, 0), Qt::UTC)};
    StatusItemContributions contributions;
    SystemSnapshot snapshot;
    QList<int> intervals;
    QList<bool> menuBarActive;
    std::unique_ptr<StatusItemController> controller;

    MetricFixture() {
        defaults.registerDefaults(::Defaults::registeredDefaults());
        for (const AppFeature f : {AppFeature::monitorCPU, AppFeature::monitorMemory, AppFeature::monitorNetwork})
            defaults.setValue(availabilityKey(f), true);
        snapshot.cpuUsage = 0.25;
        snapshot.memoryUsed = 2;
        snapshot.memoryTotal = 8;
        snapshot.netDownBytesPerSec = 100;
        snapshot.netUpBytesPerSec = 200;
        controller = std::make_unique<StatusItemController>(
            [] { return std::make_unique<platform::SimStatusItem>(); }, defaults, clock, contributions);
        controller->setMetricSource({
            .snapshot = [this] { return snapshot; },
            .setInterval = [this](int seconds) { intervals << seconds; },
            .setMenuBarActive = [this](bool active) { menuBarActive << active; },
            .hardware = [] { return MenuBarMetricSupport::Hardware{}; },
        });
    }
    platform::SimStatusItem* main() const { return static_cast<platform::SimStatusItem*>(controller->mainItem()); }
    platform::SimStatusItem* metric(const QString& id) const {
        return static_cast<platform::SimStatusItem*>(controller->metricItem(id));
    }
    void show(std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            defaults.setValue(key, true);
        testsupport::drainMainQueue();
    }
    void newSnapshot() {
        controller->snapshotChanged();
        testsupport::drainMainQueue();
    }
};

} // namespace

TEST(StatusItemMetrics, GroupsOfTheEnabledMetrics) {
    platform::SimUserDefaults defaults;
    defaults.registerDefaults(::Defaults::registeredDefaults());
    const Strings& s = L10n::shared().s();
    const auto ids = [&](const QList<MenuBarMetric>& metrics) {
        QStringList out;
        for (const auto& g : StatusItemController::metricStatusGroups(metrics, s, defaults)) {
            QStringList members;
            for (const M m : g.metrics)
                members << MenuBarMetricSupport::rawValue(m);
            out << g.id + "=" + members.join('+') + ">" + MenuBarMetricSupport::rawValue(g.focusMetric);
        }
        return out.join(' ');
    };
    EXPECT_EQ(ids({}), "");
    EXPECT_EQ(ids({M::cpuTemperature, M::memory, M::cpu, M::batteryTemperature}),
              "cpu=cpu+cpuTemperature>cpu memory=memory>memory battery=batteryTemperature>batteryTemperature");
    const auto only = StatusItemController::metricStatusGroups({M::cpuTemperature}, s, defaults);
    ASSERT_EQ(only.size(), 1);
    EXPECT_EQ(only[0].id, "cpu");
    EXPECT_EQ(only[0].title, s.monitorShowCPUTemperature);
    EXPECT_EQ(StatusItemController::metricStatusGroups({M::gpu, M::gpuTemperature}, s, defaults)[0].title,
              s.monitorShowGPU);

    defaults.setValue("menuBarMetricAppearance", "bars");
    EXPECT_EQ(ids({M::cpuTemperature, M::cpu}), "cpuTemperature=cpuTemperature>cpuTemperature cpu=cpu>cpu");
    defaults.setValue("menuBarMetricAppearance", "values");
    defaults.setValue("menuBarCombineTemperatures", false);
    EXPECT_EQ(ids({M::cpu, M::cpuTemperature}), "cpu=cpu>cpu cpuTemperature=cpuTemperature>cpuTemperature");
}

TEST(StatusItemMetrics, OneSquarePerGroupInStoredOrderFollowingTheSnapshots) {
    MetricFixture f;
    EXPECT_TRUE(f.controller->metricItemIds().isEmpty());
    EXPECT_EQ(f.menuBarActive.last(), false);
    f.defaults.setValue("menuBarMetricOrder", "network,cpu,memory");
    f.defaults.setValue("monitorIntervalSeconds", 7);
    f.show({"menuBarCPU", "menuBarMemory", "menuBarNetwork"});
    EXPECT_EQ(f.controller->metricItemIds(), QStringList({"network", "cpu", "memory"}));
    EXPECT_EQ(f.menuBarActive.last(), true);
    EXPECT_EQ(f.intervals.last(), 2) << "the interval is sanitized";

    platform::SimStatusItem* cpu = f.metric("cpu");
    ASSERT_NE(cpu, nullptr);
    EXPECT_TRUE(cpu->isVisible());
    EXPECT_EQ(cpu->toolTip(), L10n::shared().s().monitorShowCPU + ": CPU 25%");
    const QImage before = cpu->drawnPicture(22);
    EXPECT_EQ(before.size(), QSize(22, 22));

    // Equal readings change nothing; a new reading gives a new picture.
    const int changes = cpu->imageChanges();
    f.newSnapshot();
    EXPECT_EQ(cpu->imageChanges(), changes);
    f.snapshot.cpuUsage = 0.9;
    f.newSnapshot();
    EXPECT_EQ(cpu->imageChanges(), changes + 1);
    EXPECT_NE(cpu->drawnPicture(22), before);

    // The main item keeps its glyph beside the squares.
    EXPECT_TRUE(f.main()->isVisible());
    EXPECT_FALSE(f.main()->image().isNull());

    // A metric switched off loses its square; one switched on again comes back in its place.
    f.defaults.setValue("menuBarCPU", false);
    testsupport::drainMainQueue();
    EXPECT_EQ(f.controller->metricItemIds(), QStringList({"network", "memory"}));
    f.defaults.setValue("menuBarCPU", true);
    testsupport::drainMainQueue();
    EXPECT_EQ(f.controller->metricItemIds(), QStringList({"network", "cpu", "memory"}));
}

TEST(StatusItemMetrics, ClicksOpenTheMetricsDetail) {
    MetricFixture f;
    f.show({"menuBarCPU"});
    std::optional<MenuBarMetric> clicked;
    platform::StatusItem* from = nullptr;
    f.controller->onMetricClick = [&](MenuBarMetric metric, platform::StatusItem* item) {
        clicked = metric;
        from = item;
    };
    int leftClicks = 0;
    f.controller->onLeftClick = [&] { ++leftClicks; };
    f.metric("cpu")->click(platform::StatusItem::MouseButton::Left);
    EXPECT_EQ(clicked, M::cpu);
    EXPECT_EQ(from, f.metric("cpu"));
    EXPECT_EQ(leftClicks, 0);

    f.metric("cpu")->setFrame(platform::Rect(100, 0, 22, 22));
    EXPECT_TRUE(f.controller->containsStatusItem({97, 25}));
    EXPECT_FALSE(f.controller->containsStatusItem({90, 10}));
}

TEST(StatusItemMetrics, ReadingsThatVanishKeepABlankSquareForFourPasses) {
    MetricFixture f;
    f.show({"menuBarCPU"});
    ASSERT_NE(f.metric("cpu"), nullptr);
    f.snapshot.cpuUsage = std::numeric_limits<double>::quiet_NaN();
    for (int pass = 1; pass <= 4; ++pass) {
        f.newSnapshot();
        ASSERT_NE(f.metric("cpu"), nullptr) << pass;
        EXPECT_EQ(f.metric("cpu")->pictureKey(), "empty");
    }
    f.newSnapshot();
    EXPECT_EQ(f.metric("cpu"), nullptr);
    f.newSnapshot();
    EXPECT_EQ(f.metric("cpu"), nullptr) << "no item is made for a reading that is not there";
    f.snapshot.cpuUsage = 0.3;
    f.newSnapshot();
    EXPECT_NE(f.metric("cpu"), nullptr);
}

TEST(StatusItemMetrics, TheHideIconOption) {
    MetricFixture f;
    f.show({"menuBarCPU", "menuBarHideIconWithMetrics"});
    // Shared items: the squares stand for the title, and a main item without glyph or countdown hides.
    EXPECT_TRUE(f.main()->image().isNull() || f.main()->image().size().width == 0);
    EXPECT_FALSE(f.main()->isVisible());
    EXPECT_TRUE(f.metric("cpu")->isVisible());
    EXPECT_TRUE(f.controller->mainItemHiddenByChoice());

    // Separate items: the main item hides while a square shows text.
    f.defaults.setValue("menuBarSeparateMetrics", true);
    testsupport::drainMainQueue();
    EXPECT_FALSE(f.main()->isVisible());

    // No reading left anywhere: the glyph comes back.
    f.defaults.setValue("menuBarCPU", false);
    testsupport::drainMainQueue();
    EXPECT_TRUE(f.main()->isVisible());
    EXPECT_FALSE(f.main()->image().isNull());
}
