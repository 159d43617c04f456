#include "KeepAwakeFixture.h"
#include "LocalZone.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "keepawake/KeepAwakeAutomationEditorModel.h"
#include "keepawake/KeepAwakeCardModel.h"
#include "keepawake/KeepAwakeEndTimePickerModel.h"
#include "keepawake/KeepAwakeIconPickerModel.h"
#include "keepawake/KeepAwakeSettingsModel.h"
#include "keepawake/KeepAwakeTexts.h"
#include "platform/ui/SimDialogService.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

using namespace keepawaketest;

using keepawaketest::LocalZone;
using keepawaketest::local;

TEST(KeepAwakeTexts, RemainingTimeAndDurationTitles) {
    const QDateTime now(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    struct Row {
        qint64 msecs;
        const char* text;
    };
    const Row rows[] = {{59'000, "59 s"},         {60'000, "1 min 00 s"},    {3'599'000, "59 min 59 s"},
                        {3'600'000, "1 h 00 min"}, {90'061'000, "25 h 01 min"}, {-5'000, "0 s"},
                        {2'900, "2 s"},           {727'000, "12 min 07 s"}};
    for (const Row& row : rows)
        EXPECT_EQ(KeepAwakeTexts::remainingText(now.addMSecs(row.msecs), now), QLatin1String(row.text)) << row.msecs;

    const Strings& s = Strings::enUS();
    EXPECT_EQ(KeepAwakeTexts::durationTitle(60, s), s.hour1);
    EXPECT_EQ(KeepAwakeTexts::durationTitle(45, s), s.indefinite);
    EXPECT_EQ(KeepAwakeTexts::menuDurationTitle(0, s), s.indefinitely);
    EXPECT_EQ(KeepAwakeTexts::jiggleIntervalLabel(5), "5 min");
    EXPECT_EQ(KeepAwakeTexts::rawValues({KeepAwakeAutomationCondition::runningApps, KeepAwakeAutomationCondition::externalDisplay}),
              (QStringList{"externalDisplay", "runningApps"}));
}

TEST(KeepAwakeCardModel, FollowsTheSessionAndStartsItAsChosen) {
    Fixture f;
    KeepAwakeCardModel card(*f.manager, f.defaults, f.clock, nullptr);
    const Strings& s = L10n::shared().s();
    EXPECT_EQ(card.statusText(), s.keepAwakeNormalRules);
    EXPECT_FALSE(card.showsExtendRow());

    // Coming on screen repairs the stored choices: 45 minutes is no choice.
    f.set(DefaultsKey::defaultDuration, 45);
    f.set(DefaultsKey::keepAwakeMouseJiggleInterval, 3);
    f.set(DefaultsKey::keepAwakeActiveIcon, QStringLiteral("Coffee"));
    card.setShown(true);
    EXPECT_EQ(f.defaults.integerValue(DefaultsKey::defaultDuration), 0);
    EXPECT_EQ(f.defaults.integerValue(DefaultsKey::keepAwakeMouseJiggleInterval), 5);
    EXPECT_EQ(f.defaults.stringValue(DefaultsKey::keepAwakeActiveIcon), QStringLiteral("quorvelle"));
    EXPECT_EQ(card.durationTitles().at(card.durationIndex()), s.indefinite);

    card.setActive(true);
    EXPECT_TRUE(f.manager->isActive());
    EXPECT_EQ(card.statusText(), s.keepAwakeUntilDisabled);
    EXPECT_FALSE(card.showsExtendRow());
    card.setActive(false);
    EXPECT_FALSE(f.manager->isActive());

    // 15 minutes: the time left, an extend row, and the extend buttons.
    card.setDurationIndex(0);
    card.start();
    EXPECT_EQ(card.statusText(), s.keepAwakeEndsIn + QStringLiteral(" 15 min 00 s"));
    EXPECT_TRUE(card.showsExtendRow());
    card.extend(30);
    EXPECT_EQ(card.statusText(), s.keepAwakeEndsIn + QStringLiteral(" 45 min 00 s"));
    card.setActive(false);

    // Until a clock time a minute ago: the same time tomorrow.
    card.setUseEndTime(true);
    card.setUntilTime(f.clock.now().addSecs(-60));
    card.start();
    ASSERT_TRUE(f.manager->endDate());
    EXPECT_NEAR(f.clock.now().secsTo(*f.manager->endDate()), 24 * 3600 - 60, 60);
}

TEST(KeepAwakeCardModel, SaysWhenTheSystemRefusedToStayAwake) {
    Fixture f;
    KeepAwakeCardModel card(*f.manager, f.defaults, f.clock, nullptr);
    const Strings& s = L10n::shared().s();
    EXPECT_TRUE(card.refusalText().isEmpty());
    f.power.setRefusalCode(-2);
    card.setActive(true);
    f.settle();
    EXPECT_FALSE(card.isActive());
    EXPECT_TRUE(card.refusalText().startsWith(s.keepAwakeRefusedTitle)) << card.refusalText().toStdString();
    f.power.setRefusalCode(0);
    card.setActive(true);
    f.settle();
    EXPECT_TRUE(card.isActive());
    EXPECT_TRUE(card.refusalText().isEmpty());
}

TEST(KeepAwakeCardModel, OptionsBadgesAndTheLidClosedRow) {
    Fixture f;
    KeepAwakeCardModel card(*f.manager, f.defaults, f.clock, nullptr);
    EXPECT_TRUE(card.automationBadges().isEmpty());
    f.set(DefaultsKey::keepAwakePauseWhenLocked, true);
    EXPECT_EQ(card.automationBadges(), QStringList{"lock.fill"});
    f.set(DefaultsKey::keepAwakeRunningApps, true);
    f.set(DefaultsKey::keepAwakeExternalDisplay, true);
    EXPECT_EQ(card.automationBadges(), (QStringList{"display", "app.fill", "lock.fill"}));

    const Strings& s = L10n::shared().s();
    f.settle();
    EXPECT_EQ(card.clamshellCaption(), s.clamshellReady); // the lock works without a password here
    card.setClamshellPreferred(true);
    EXPECT_EQ(card.clamshellCaption(), s.clamshellNeedsSession);
    f.manager->activate(0);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        f.settle();
        return f.manager->clamshellActive();
    }, 5000));
    EXPECT_EQ(card.clamshellCaption(), s.clamshellOnCaption);
    EXPECT_FALSE(card.clamshellCaptionIsError());
    EXPECT_TRUE(card.clamshellEnabled());
}

TEST(KeepAwakeEndTimePicker, GridsKeepTheOtherComponentAndTheSummaryNamesTheDay) {
    LocalZone berlin("Europe/Berlin");
    platform::SimClock clock(local(2026, 3, 28, 22, 0).toUTC());
    KeepAwakeEndTimePickerModel picker(clock);
    picker.setSelection(local(2026, 3, 28, 9, 7));
    EXPECT_EQ(picker.hour(), 9);
    EXPECT_EQ(picker.minute(), 7);
    picker.chooseHour(14);
    EXPECT_EQ(picker.selection(), local(2001, 1, 15, 14, 7));
    picker.setSelection(local(2001, 1, 15, 23, 10));
    picker.chooseMinute(35);
    EXPECT_EQ(picker.selection(), local(2001, 1, 15, 23, 35));
    EXPECT_EQ(picker.hourCells().size(), 24);
    EXPECT_EQ(picker.minuteCells().size(), 12);
    EXPECT_EQ(picker.minuteCells().at(1).toMap().value("text"), "05");
    EXPECT_EQ(picker.minuteCells().at(1).toMap().value("accessibleName"), "Minute: 5");

    // Across the spring-forward night: 21:30 at 22:00 is tomorrow, 23:00 is today, the current
    // minute is tomorrow.
    struct Row {
        QDateTime picked;
        QDateTime now;
        AppLanguage language;
        const char* summary;
    };
    const Row rows[] = {
        {local(2001, 1, 15, 21, 30), local(2026, 3, 28, 22, 0), AppLanguage::enUS, "Tomorrow"},
        {local(2001, 1, 15, 23, 0), local(2026, 3, 28, 22, 0), AppLanguage::enUS, "Today"},
        {local(2001, 1, 15, 22, 0), local(2026, 3, 28, 22, 0, 20), AppLanguage::enUS, "Tomorrow"},
        {local(2001, 1, 15, 21, 30), local(2026, 3, 28, 22, 0), AppLanguage::de, "Morgen"},
        {local(2001, 1, 15, 1, 30), local(2026, 10, 25, 1, 45), AppLanguage::ptBR, "Amanhã"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(KeepAwakeEndTimePickerModel::endSummary(row.picked, row.now.toUTC(), row.language),
                  QString::fromUtf8(row.summary))
            << row.picked.toString().toStdString();
    EXPECT_EQ(KeepAwakeEndTimePickerModel::gridTitles(AppLanguage::de),
              std::make_pair(QStringLiteral("Stunde (0–23)"), QStringLiteral("Minute")));
}

TEST(KeepAwakeAutomationEditor, TilesTheMatchChoiceAndTheAppListReportEveryChange) {
    Fixture f;
    platform::SimDialogService dialogs;
    KeepAwakeAutomationEditorModel editor(*f.manager, f.defaults, dialogs);
    EXPECT_FALSE(editor.showsMatchChoice());
    f.set(DefaultsKey::keepAwakeAutomationRequireAll, true);
    editor.toggleTile(0);
    EXPECT_FALSE(editor.showsMatchChoice());
    editor.toggleTile(2); // the apps switch counts with no app listed
    EXPECT_TRUE(editor.showsMatchChoice());
    EXPECT_TRUE(editor.requireAll()); // the stored choice is kept
    EXPECT_TRUE(editor.showsAppList());
    EXPECT_TRUE(editor.tiles().at(0).toMap().value("selected").toBool());

    editor.addApp(QStringLiteral("org.gnome.Totem"));
    editor.addApp(QStringLiteral(" firefox "));
    editor.addApp(QStringLiteral("org.gnome.Totem"));
    f.settle();
    EXPECT_EQ(f.manager->runningAppBundleIDs(), (QStringList{"org.gnome.Totem", "firefox"}));
    EXPECT_EQ(editor.appList()->bundleIDs(), (QStringList{"org.gnome.Totem", "firefox"}));
    editor.removeApp(QStringLiteral("org.gnome.Totem"));
    f.settle();
    EXPECT_EQ(f.defaults.stringArrayValue(DefaultsKey::keepAwakeRunningAppBundleIDs), QStringList{"firefox"});

    // Off and on again: the same list.
    editor.toggleTile(2);
    EXPECT_FALSE(editor.showsAppList());
    editor.toggleTile(2);
    f.settle();
    EXPECT_EQ(f.manager->runningAppBundleIDs(), QStringList{"firefox"});
}

TEST(KeepAwakeIconPicker, ReadsThroughTheSanitizersAndWritesOnlyWhenPressed) {
    platform::SimUserDefaults defaults;
    defaults.setValue(DefaultsKey::keepAwakeActiveIcon, QStringLiteral("Coffee"));
    KeepAwakeIconPickerModel picker(defaults);
    EXPECT_EQ(picker.iconValue(), "Quorvelle");
    EXPECT_EQ(picker.tintValue(), "Orange");
    EXPECT_TRUE(picker.icons().at(0).toMap().value("selected").toBool());
    EXPECT_EQ(defaults.stringValue(DefaultsKey::keepAwakeActiveIcon), QStringLiteral("Coffee"));
    EXPECT_EQ(picker.icons().at(0).toMap().value("preview").toString(), QString()); // no renderer: a circle stands in

    picker.chooseIcon(QStringLiteral("moon"));
    picker.chooseTint(QStringLiteral("none"));
    picker.chooseTint(QStringLiteral("gold"));
    EXPECT_EQ(defaults.stringValue(DefaultsKey::keepAwakeActiveIcon), QStringLiteral("moon"));
    EXPECT_EQ(defaults.stringValue(DefaultsKey::keepAwakeIconTint), QStringLiteral("none"));
    EXPECT_TRUE(picker.previewsAreTemplates());
    EXPECT_EQ(picker.tints().size(), 6);
    EXPECT_FALSE(picker.tints().at(5).toMap().value("color").value<QColor>().isValid());
}

TEST(KeepAwakeSettingsModel, TheSessionCardAndTheOptionsCard) {
    Fixture f;
    KeepAwakeSettingsModel page(*f.manager, f.defaults, f.clock, true);
    f.set(DefaultsKey::batteryLimit, 25);
    f.set(DefaultsKey::defaultDuration, 45);
    page.setShown(true);
    EXPECT_EQ(f.defaults.integerValue(DefaultsKey::batteryLimit), 10);
    EXPECT_EQ(f.defaults.integerValue(DefaultsKey::defaultDuration), 0);
    EXPECT_EQ(page.batteryTitles().first(), L10n::shared().s().batteryNever);
    EXPECT_EQ(page.batteryTitles().at(page.batteryIndex()), "10%");

    // Choosing a chip while a timed session runs keeps its end.
    page.chooseDuration(15);
    page.setActive(true);
    const auto end = f.manager->endDate();
    ASSERT_TRUE(end);
    page.chooseDuration(60);
    EXPECT_EQ(f.manager->endDate(), end);
    EXPECT_TRUE(page.durationChips().at(2).toMap().value("selected").toBool());
    page.setActive(false);
    EXPECT_FALSE(f.manager->isActive());

    const auto& automation = FeatureStrings::keepAwakeAutomation(L10n::shared().language());
    EXPECT_EQ(page.automationCaption(), automation.automationCaption);
    f.set(DefaultsKey::keepAwakeAutomationRequireAll, true);
    EXPECT_EQ(page.automationCaption(), automation.automationCaptionAll);
    EXPECT_EQ(page.clamshellCaption(), L10n::shared().s().clamshellExplanation);
}
