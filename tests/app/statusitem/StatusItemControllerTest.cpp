#include "TestEnvironment.h"
#include "app/services/BlackHoleGlyph.h"
#include "app/statusitem/StatusItemController.h"
#include "keepawake/KeepAwakeStatusItem.h"
#include "core/localization/L10n.h"
#include "platform/core/SimClock.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/ui/SimStatusItem.h"

#include <gtest/gtest.h>

using Inputs = StatusItemController::IconInputs;

namespace {
struct Fixture {
    platform::SimUserDefaults defaults;
    platform::SimClock clock{QDateTime(QDate(2026, 5, 1), QTime(9, 0), Qt::UTC)};
    platform::SimStatusItem* item = nullptr;
    int itemsMade = 0;
    StatusItemContributions contributions;
    StatusItemController controller{[this] {
                                        auto made = std::make_unique<platform::SimStatusItem>();
                                        item = made.get();
                                        ++itemsMade;
                                        return made;
                                    },
                                    defaults, clock, contributions};

    void setKeepAwakeState(bool active, std::optional<QDateTime> endDate) {
        contributions.publish(KeepAwakeStatusItem::id,
                              KeepAwakeStatusItem::contribution({active, endDate, std::nullopt}, defaults));
    }
    // The badge as the microphone's mute shows it.
    void setMicrophoneMuted(bool muted) {
        StatusItemContribution c;
        c.hasBadge = [this, muted] { return muted && defaults.boolValue("micMuteMenuBarIndicator"); };
        c.badge = [](const platform::Image& icon, const QColor& label) {
            return BlackHoleGlyph::micMutedImage(icon, label);
        };
        contributions.publish(QStringLiteral("microphoneMute"), c);
    }
};
} // namespace

TEST(StatusItemController, CountdownTexts) {
    const QDateTime now(QDate(2026, 5, 1), QTime(9, 0), Qt::UTC);
    struct Case {
        std::optional<qint64> secondsLeft;
        QString expected;
    } cases[] = {
        {10800, "3:00"}, {3600, "1:00"}, {7500, "2:05"}, {3599, "59 min"}, {120, "2 min"},
        {119, "1 min"}, {-30, "1 min"}, {std::nullopt, "∞"},
    };
    for (const Case& c : cases) {
        const auto end = c.secondsLeft ? std::optional<QDateTime>(now.addSecs(*c.secondsLeft)) : std::nullopt;
        EXPECT_EQ(KeepAwakeStatusItem::countdownText(end, now), c.expected);
    }
}

TEST(StatusItemController, WhatTheMainItemShows) {
    auto in = [](auto setup) {
        Inputs i;
        setup(i);
        return StatusItemController::decideIcon(i);
    };
    // Keep awake running in the orange coffee style, nothing else special.
    EXPECT_EQ(in([](Inputs& i) { i.iconKey = "true|orange|coffee"; }).stateKey, "false|false|false|true|orange|coffee|false");
    struct Case {
        const char* what;
        std::function<void(Inputs&)> setup;
        bool hideIcon;
        bool hideMainItem;
    } cases[] = {
        {"idle", [](Inputs&) {}, false, false},
        {"shared metrics hide the icon", [](Inputs& i) { i.hideIconOption = true; i.metricsShown = true; i.titleLength = 5; }, true, false},
        {"an update forces the icon", [](Inputs& i) { i.hideIconOption = true; i.metricsShown = true; i.titleLength = 5; i.forcesIcon = true; }, false, false},
        {"separate items hide the main item", [](Inputs& i) { i.hideIconOption = true; i.separateMetrics = true; i.renderedMetricItems = 2; }, false, true},
        {"a countdown keeps it", [](Inputs& i) { i.hideIconOption = true; i.separateMetrics = true; i.renderedMetricItems = 2; i.titleLength = 4; }, false, false},
        {"the island hides the icon and the empty item", [](Inputs& i) { i.islandHidesIcon = true; }, true, true},
        {"the island leaves a titled item", [](Inputs& i) { i.islandHidesIcon = true; i.titleLength = 6; }, true, false},
        {"the badge brings the icon back", [](Inputs& i) { i.islandHidesIcon = true; i.badge = true; }, false, false},
    };
    for (const Case& c : cases) {
        const auto d = in(c.setup);
        EXPECT_EQ(d.hideIcon, c.hideIcon) << c.what;
        EXPECT_EQ(d.hideMainItem, c.hideMainItem) << c.what;
    }
}

TEST(StatusItemController, RedrawsOnlyOnARealChangeAndCoalescesSettings) {
    Fixture f;
    ASSERT_NE(f.item, nullptr);
    EXPECT_FALSE(f.item->image().isNull());
    EXPECT_TRUE(f.item->image().isTemplate());
    EXPECT_EQ(f.item->toolTip(), "Quorvelle: normal sleep");
    const int drawn = f.item->imageChanges();
    f.controller.refresh();
    EXPECT_EQ(f.item->imageChanges(), drawn);

    // Many settings changes in one turn: one pass, and nothing redrawn when the icon is unchanged.
    for (int i = 0; i < 10; ++i)
        f.defaults.setValue("clipboardHistoryLimit", 40 + i);
    testsupport::drainMainQueue();
    EXPECT_EQ(f.item->imageChanges(), drawn);

    // A changed style applies once.
    f.setKeepAwakeState(true, std::nullopt);
    testsupport::drainMainQueue();
    EXPECT_EQ(f.item->imageChanges(), drawn + 1);
    f.defaults.setValue("keepAwakeActiveIcon", "moon");
    f.defaults.setValue("keepAwakeIconTint", "green");
    testsupport::drainMainQueue();
    EXPECT_EQ(f.item->imageChanges(), drawn + 2);
    EXPECT_FALSE(f.item->image().isTemplate()); // tinted
    EXPECT_EQ(f.item->toolTip(), "Quorvelle: awake indefinitely");
}

TEST(StatusItemController, TheCountdownTitleFollowsATimerOnlyWhileNeeded) {
    Fixture f;
    f.defaults.setValue("showCountdownInMenuBar", true);
    f.setKeepAwakeState(true, f.clock.now().addSecs(7500));
    testsupport::drainMainQueue();
    EXPECT_EQ(f.item->title(), " 2:05");
    EXPECT_EQ(f.clock.pendingTimers(), 1u);
    f.clock.advance(StatusItemController::titleTimerInterval * 10); // five minutes later
    EXPECT_EQ(f.item->title(), " 2:00");

    f.setKeepAwakeState(true, std::nullopt); // no end date: no timer
    testsupport::drainMainQueue();
    EXPECT_EQ(f.item->title(), " ∞");
    EXPECT_EQ(f.clock.pendingTimers(), 0u);
    f.setKeepAwakeState(false, std::nullopt);
    testsupport::drainMainQueue();
    EXPECT_EQ(f.item->title(), "");
}

TEST(StatusItemController, TheHeldBadgeDoesNotChangeUnderAnOpenPanel) {
    Fixture f;
    f.defaults.setValue("micMuteMenuBarIndicator", true);
    f.controller.setBadgesHeld(true);
    f.setMicrophoneMuted(true);
    testsupport::drainMainQueue();
    const double plainWidth = f.item->image().size().width;
    f.controller.setBadgesHeld(false);
    EXPECT_GT(f.item->image().size().width, plainWidth); // the badge sits beside the glyph
}

TEST(StatusItemController, ClicksAndTheMenuHost) {
    Fixture f;
    int left = 0;
    platform::StatusItem* right = nullptr;
    f.controller.onLeftClick = [&] { ++left; };
    f.controller.onRightClick = [&](platform::StatusItem* item) { right = item; };
    f.item->click(platform::StatusItem::MouseButton::Left);
    f.item->click(platform::StatusItem::MouseButton::Right);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, f.item);
    platform::SimStatusItem other;
    EXPECT_EQ(f.controller.menuHost(&other), f.item);
    f.item->setVisible(false);
    EXPECT_EQ(f.controller.menuHost(&other), &other);

    f.controller.recreateStatusItem();
    EXPECT_EQ(f.itemsMade, 2);
    EXPECT_TRUE(f.item->isVisible());
}

TEST(StatusItemController, TheTooltipTakesANewInterfaceLanguageAtOnce) {
    Fixture f;
    f.setKeepAwakeState(true, f.clock.now().addSecs(3600));
    testsupport::drainMainQueue();
    EXPECT_TRUE(f.item->toolTip().startsWith(Strings::enUS().statusActiveUntil + QLatin1Char(' ')));
    ASSERT_TRUE(L10n::shared().setLanguage(AppLanguage::ptBR));
    // No turn of the event loop: the holder's announcement redraws the item.
    const QString tooltip = f.item->toolTip();
    EXPECT_TRUE(tooltip.startsWith(Strings::ptBR().statusActiveUntil + QLatin1Char(' '))) << tooltip.toStdString();
    // The end time in the language's clock, after the text.
    EXPECT_TRUE(tooltip.endsWith(L10n::shared().formattingLocale().format(f.clock.now().addSecs(3600).toLocalTime(),
                                                                          QStringLiteral("jmm"))));
}

TEST(StatusItemController, EveryItemOpensTheContextMenuBuiltAnewForEachOpening) {
    Fixture f;
    int builds = 0;
    QStringList opened;
    platform::StatusItem* rightClicked = nullptr;
    f.controller.onRightClick = [&](platform::StatusItem* item) { rightClicked = item; };
    f.controller.onContextMenuWillOpen = [&](platform::StatusItem*) { opened << QString::number(builds); };
    f.controller.setContextMenu([&] {
        ++builds;
        return platform::Menu{platform::MenuItem::makeAction(QStringLiteral("Build %1").arg(builds), [] {})};
    });
    for (int opening = 1; opening <= 2; ++opening) {
        f.item->click(platform::StatusItem::MouseButton::Right);
        ASSERT_TRUE(f.item->isMenuOpen());
        EXPECT_EQ(f.item->openMenu().first().title, QStringLiteral("Build %1").arg(opening));
        f.item->dismissMenu();
    }
    EXPECT_EQ(opened, (QStringList{"0", "1"})) << "told before each build";
    EXPECT_EQ(rightClicked, nullptr) << "a right click that opens the menu is not reported";

    // A new item has the menu too; without one, a right click is reported instead.
    f.controller.recreateStatusItem();
    f.item->click(platform::StatusItem::MouseButton::Right);
    EXPECT_TRUE(f.item->isMenuOpen());
    f.item->dismissMenu();
    f.controller.setContextMenu({});
    f.item->click(platform::StatusItem::MouseButton::Right);
    EXPECT_FALSE(f.item->isMenuOpen());
    EXPECT_EQ(rightClicked, f.item);
}

TEST(StatusItemController, TheMicrophoneBadgeDrawsTheGlyphInThePanelsTextColour) {
    Fixture f;
    f.defaults.setValue("micMuteMenuBarIndicator", true);
    f.setMicrophoneMuted(true);
    testsupport::drainMainQueue();
    // The most opaque pixel of the glyph part (left of the badge) at 1x.
    auto glyphColor = [&] {
        const QImage picture = f.item->image().bestRepresentation(1).convertToFormat(QImage::Format_ARGB32);
        QColor best(Qt::transparent);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < 24 && x < picture.width(); ++x)
                if (picture.pixelColor(x, y).alpha() > best.alpha())
                    best = picture.pixelColor(x, y);
        return best;
    };
    ASSERT_FALSE(f.item->image().isTemplate()) << "the badge keeps its red";
    EXPECT_GT(glyphColor().lightness(), 200) << "light text of the default dark panel";
    const int drawn = f.item->imageChanges();
    f.item->setLabelColor(QColor(0x24, 0x24, 0x24)); // the panel turned light
    EXPECT_EQ(f.item->imageChanges(), drawn + 1);
    EXPECT_LT(glyphColor().lightness(), 60);

    // Without the badge the item draws the template glyph itself: nothing to redo.
    f.setMicrophoneMuted(false);
    testsupport::drainMainQueue();
    const int plain = f.item->imageChanges();
    f.item->setLabelColor(QColor(0xf2, 0xf2, 0xf2));
    EXPECT_EQ(f.item->imageChanges(), plain);
}

// A host that holds an exported copy of the menu draws what it was given last: the menu is built
// again as soon as the state it shows changes, not only when it opens.
TEST(StatusItemController, TheMenuFollowsTheStateBeforeItOpens) {
    Fixture f;
    bool active = false;
    f.controller.setContextMenu([&] {
        return platform::Menu{platform::MenuItem::makeAction(active ? QStringLiteral("Disable keep awake")
                                                                    : QStringLiteral("Enable keep awake"),
                                                             [] {})};
    });
    active = true;
    f.setKeepAwakeState(true, std::nullopt);
    testsupport::drainMainQueue();
    ASSERT_EQ(f.item->preparedMenu().size(), 1);
    EXPECT_EQ(f.item->preparedMenu().first().title, QStringLiteral("Disable keep awake"));
    active = false;
    f.setKeepAwakeState(false, std::nullopt);
    testsupport::drainMainQueue();
    EXPECT_EQ(f.item->preparedMenu().first().title, QStringLiteral("Enable keep awake"));
}
