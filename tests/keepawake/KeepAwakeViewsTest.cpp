#include "TestEnvironment.h"
#include "ViewTestSupport.h"
#include "app/look/WindowUtilities.h"
#include "keepawake/KeepAwakeGlyph.h"
#include "bluetoothsleep/BluetoothSleepViews.h"
#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "keepawake/KeepAwakeCardModel.h"
#include "keepawake/KeepAwakeIconPickerModel.h"
#include "keepawake/KeepAwakeManager.h"
#include "keepawake/KeepAwakeViews.h"
#include "platform/Platform.h"

#include <QtCore/QDir>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>
#include <cmath>

using testsupport::itemNamed;

namespace {

class KeepAwakeViewsTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        platform.useUserDefaults(&defaults);
        defaults.registerDefaults(Defaults::registeredDefaults());
        defaults.setValue(availabilityKey(AppFeature::keepAwake), true);
        defaults.setValue(availabilityKey(AppFeature::bluetoothSleep), true);
        KeepAwakeIconPickerModel::setRenderer([](KeepAwakeActiveIcon icon, KeepAwakeIconTint tint) {
            return KeepAwakeGlyph::activeImage(icon, tint).bestRepresentation(2);
        });
        KeepAwakeManager::shared().recoverIfNeeded({});
        testsupport::drainMainQueue();
    }

    void TearDown() override {
        window.reset();
        ViewTest::TearDown();
    }

    QQuickItem* make(const QString& name, const QVariantMap& properties = {}) {
        return makeView(KeepAwakeViews::url(name), properties, &owner);
    }

    // Shows `item` at `width` in a window as tall as it wants; the window lives until the test ends.
    QQuickWindow* show(QQuickItem* item, double width) {
        window = viewtest::showInWindow(*item, width, controller->isDark());
        return window.get();
    }

    void resizeToFit(QQuickItem* item) { EXPECT_TRUE(viewtest::fitHeight(*window, *item, 24)); }

    void save(const QString& name) {
        QDir().mkpath(QStringLiteral(QUORVELLE_RENDER_DIR));
        EXPECT_TRUE(window->grabWindow().save(QStringLiteral(QUORVELLE_RENDER_DIR "/") + name + QStringLiteral(".png")));
    }


    void click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        viewtest::clickCentre(*window, *item);
    }

    platform::Platform platform{platform::Platform::Mode::Simulated};
    QObject owner;
    std::unique_ptr<QQuickWindow> window;
};

} // namespace

TEST_F(KeepAwakeViewsTest, EveryViewLoadsWithoutWarnings) {
    for (const char* name : {"KeepAwakeCard", "KeepAwakeEndTimePicker", "KeepAwakeAutomationEditor", "KeepAwakeIconPicker",
                             "KeepAwakeSettingsSection", "ChoiceHeader", "TimeGrid", "SettingsSwitchRow"})
        EXPECT_NE(make(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_NE(makeView(BluetoothSleepViews::url(QStringLiteral("BluetoothSleepSettingsSection")), {}, &owner), nullptr);
}

TEST_F(KeepAwakeViewsTest, TheCardStartsASessionShowsItsTimeAndOffersEveryOption) {
    for (const bool dark : {false, true}) {
        setDark(dark);
        const QString suffix = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        QQuickItem* card = make(QStringLiteral("KeepAwakeCard"));
        ASSERT_NE(card, nullptr);
        show(card, 320);
        auto* model = card->property("model").value<KeepAwakeCardModel*>();
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->shown());

        // Idle, with the options and the automation open.
        model->setOptionsExpanded(true);
        model->setAutomationExpanded(true);
        defaults.setValue(DefaultsKey::keepAwakeExternalDisplay, true);
        defaults.setValue(DefaultsKey::keepAwakePauseWhenLocked, true);
        resizeToFit(card);
        save(QStringLiteral("keepawake-card-idle-options") + suffix);

        // Until a clock time, then a running session of 15 minutes.
        model->setOptionsExpanded(false);
        model->setUseEndTime(true);
        resizeToFit(card);
        save(QStringLiteral("keepawake-card-until") + suffix);
        model->setUseEndTime(false);
        model->setDurationIndex(0);
        click(itemNamed(card, QStringLiteral("startButton")));
        ASSERT_TRUE(KeepAwakeManager::shared().isActive());
        EXPECT_TRUE(itemNamed(card, QStringLiteral("statusLine"))->property("text").toString().startsWith(QStringLiteral("Ends in ")));
        resizeToFit(card);
        save(QStringLiteral("keepawake-card-session") + suffix);
        click(itemNamed(card, QStringLiteral("extend:30")));
        click(itemNamed(card, QStringLiteral("mainSwitch")));
        EXPECT_FALSE(KeepAwakeManager::shared().isActive());
        defaults.setValue(DefaultsKey::keepAwakeExternalDisplay, false);
        defaults.setValue(DefaultsKey::keepAwakePauseWhenLocked, false);
        window.reset();
    }
}

TEST_F(KeepAwakeViewsTest, TheEndTimeEditorShowsTheGridsAndPicksAValue) {
    QQuickItem* picker = make(QStringLiteral("KeepAwakeEndTimePicker"),
                              {{QStringLiteral("selection"), QDateTime(QDate(2001, 1, 15), QTime(9, 7))}});
    ASSERT_NE(picker, nullptr);
    show(picker, 300);
    click(itemNamed(picker, QStringLiteral("timeButton")));
    auto* model = picker->property("model").value<QObject*>();
    ASSERT_TRUE(model->property("isPresented").toBool());
    window->resize(320, 340);
    save(QStringLiteral("keepawake-end-time-editor"));
    EXPECT_EQ(model->property("hour").toInt(), 9);
    EXPECT_EQ(model->property("minute").toInt(), 7);
}

TEST_F(KeepAwakeViewsTest, TheEnergySectionsRenderInLightAndDark) {
    for (const bool dark : {false, true}) {
        setDark(dark);
        const QString suffix = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        defaults.setValue(DefaultsKey::keepAwakeMouseJiggleEnabled, true);
        KeepAwakeManager::shared().setClamshellPreferred(true);
        QQuickItem* section = make(QStringLiteral("KeepAwakeSettingsSection"));
        ASSERT_NE(section, nullptr);
        show(section, 560);
        resizeToFit(section);
        save(QStringLiteral("keepawake-energy-section") + suffix);
        window.reset();

        QQuickItem* bluetooth = makeView(BluetoothSleepViews::url(QStringLiteral("BluetoothSleepSettingsSection")), {}, &owner);
        ASSERT_NE(bluetooth, nullptr);
        defaults.setValue(DefaultsKey::bluetoothSleepEnabled, true);
        show(bluetooth, 560);
        resizeToFit(bluetooth);
        save(QStringLiteral("keepawake-bluetooth-section") + suffix);
        window.reset();
    }
}
