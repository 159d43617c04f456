#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "platform/settings/SimUserDefaults.h"

#include <gtest/gtest.h>

#include <QtCore/QMap>
#include <QtCore/QSet>

using platform::Plist::Type;

namespace {

// The property-list type each table type word must produce.
Type expectedPlistType(const QString& typeWord) {
    static const QMap<QString, Type> types = {
        {"Bool", Type::Bool},         {"Int", Type::Int},
        {"Double", Type::Double},     {"String", Type::String},
        {"String list", Type::Array}, {"String map", Type::Dictionary},
        {"Data", Type::Data},
    };
    return types.value(typeWord, Type::Invalid);
}

} // namespace

TEST(DefaultsTable, HasTheDomainsShape) {
    const QList<DefaultsKeyInfo>& keys = Defaults::allKeys();
    const QVariantMap& defaults = Defaults::registeredDefaults();
    ASSERT_EQ(keys.size(), 748);

    QSet<QString> keyNames, constants;
    QMap<QString, int> registeredByType;
    int unregistered = 0;
    for (const DefaultsKeyInfo& info : keys) {
        SCOPED_TRACE(info.key.toStdString());
        EXPECT_FALSE(keyNames.contains(info.key));
        EXPECT_FALSE(constants.contains(info.constant));
        keyNames.insert(info.key);
        constants.insert(info.constant);
        EXPECT_FALSE(info.area.isEmpty());
        EXPECT_EQ(defaults.contains(info.key), info.registered);
        if (!info.registered) {
            ++unregistered;
            continue;
        }
        ++registeredByType[info.type];

        // Registered values are in the canonical property-list form of their type word, so that
        // typed reads, backups and comparisons see exactly that type.
        const QVariant value = defaults.value(info.key);
        EXPECT_EQ(platform::Plist::typeOf(value), expectedPlistType(info.type)) << info.type.toStdString();
        EXPECT_TRUE(platform::Plist::equal(platform::Plist::normalized(value), value));
        if (info.type == "String list") {
            for (const QVariant& item : value.toList())
                EXPECT_EQ(item.typeId(), QMetaType::QString);
        } else if (info.type == "String map") {
            for (const QVariant& item : value.toMap())
                EXPECT_EQ(item.typeId(), QMetaType::QString);
        }
    }
    EXPECT_EQ(defaults.size(), 669);
    EXPECT_EQ(unregistered, 79);
    const QMap<QString, int> expectedByType = {
        {"Bool", 354}, {"Int", 66}, {"Double", 34}, {"String", 187},
        {"String list", 21}, {"String map", 3}, {"Data", 4},
    };
    EXPECT_EQ(registeredByType, expectedByType);
    for (const QString& key : defaults.keys())
        EXPECT_TRUE(keyNames.contains(key)) << key.toStdString();
}

TEST(DefaultsTable, OnlyTwelveConstantsAreNamedApartFromTheirKeys) {
    QMap<QString, QString> renamed;
    for (const DefaultsKeyInfo& info : Defaults::allKeys()) {
        if (info.constant != info.key)
            renamed.insert(info.constant, info.key);
    }
    const QMap<QString, QString> expected = {
        {"language", "appLanguage"},
        {"appearance", "appAppearance"},
        {"defaultDuration", "defaultDurationMinutes"},
        {"batteryLimit", "batteryLimitPercent"},
        {"keepAwakeMouseJiggleInterval", "keepAwakeMouseJiggleIntervalMinutes"},
        {"showCountdown", "showCountdownInMenuBar"},
        {"sleepDisabledFlag", "quorvDisabledSleep"},
        {"dimmedDisplaySavedBrightness", "quorvDimmedDisplaySavedBrightness"},
        {"focusFollowsMouseDelay", "focusFollowsMouseDelayMilliseconds"},
        {"panelToggleMicMute", "panelUtilityMicMute"},
        {"monitorInterval", "monitorIntervalSeconds"},
        {"clipboardAutoClearDelay", "clipboardAutoClearDelaySeconds"},
    };
    EXPECT_EQ(renamed, expected);

    // The generated constants carry the key strings, not their own names.
    EXPECT_EQ(DefaultsKey::language, "appLanguage");
    EXPECT_EQ(DefaultsKey::panelToggleMicMute, "panelUtilityMicMute");
    EXPECT_EQ(DefaultsKey::sleepDisabledFlag, "quorvDisabledSleep");
    EXPECT_EQ(DefaultsKey::switcherShortcut, "switcherShortcut");
}

TEST(DefaultsTable, RegistersTheDocumentedDefaultsWithTheirExactTypes) {
    const QString fanCurves = QStringLiteral(
        R"([{"points":[{"coolingLevel":0,"temperature":50},{"coolingLevel":100,"temperature":70}],"sensor":"hottestSoC"}])");
    const QList<std::pair<QString, QVariant>> cases = {
        {DefaultsKey::switcherShortcut, QStringLiteral("command:48")},
        {DefaultsKey::clipboardHistoryLimit, qlonglong(50)},
        {DefaultsKey::notchHoverDelay, 0.25},
        {DefaultsKey::screenshotDefaultAction, QString()},
        {DefaultsKey::keepAwakeRunningAppBundleIDs, QVariantList()},
        {DefaultsKey::notchSize, QStringLiteral("spacious")},
        {DefaultsKey::appearance, QStringLiteral("system")},
        {DefaultsKey::fanControlCurves, fanCurves},
        {DefaultsKey::fanControlCoolingLevel, qlonglong(100)},
        // Whole-number doubles stay doubles and whole-number ints stay ints.
        {DefaultsKey::notchCustomWidth, 440.0},
        {DefaultsKey::quitProtectionQuitHoldDurationMs, 800.0},
        {DefaultsKey::cleanerLastAutoRun, 0.0},
        {DefaultsKey::mediaVideoFPS, 30.0},
        {DefaultsKey::switcherAppearanceDelay, qlonglong(100)},
        {DefaultsKey::defaultDuration, qlonglong(0)},
        {DefaultsKey::monitorInterval, qlonglong(2)},
        {DefaultsKey::autoQuitExceptions,
         QVariantList{QStringLiteral("com.apple.finder"), QStringLiteral("com.apple.mobilephone")}},
        {DefaultsKey::audioPriorityDeviceNames, QVariantMap()},
        {DefaultsKey::notchQuickAccessLayout, QByteArray()},
        {DefaultsKey::windowLayoutShortcutCenterHalf, QStringLiteral("none")},
        {DefaultsKey::finderRenameShortcut, QStringLiteral(":120")},
        {DefaultsKey::superKeyModifiers, QStringLiteral("control+option+shift+command")},
        {DefaultsKey::menuBarMetricOrder,
         QStringLiteral("cpu,cpuTemperature,gpu,gpuTemperature,memory,battery,batteryTime,batteryTemperature,"
                        "peripheralBattery,network,diskUsage,diskActivity,connectedDevices,power,fanSpeed")},
        {DefaultsKey::mediaImageProfiles, QStringLiteral("[]")},
        {DefaultsKey::panelToggleMicMute, true},
        {DefaultsKey::mixerHeadphonesDisconnectVolumePercent, Defaults::defaultMixerHeadphonesDisconnectVolumePercent},
    };
    const QVariantMap& defaults = Defaults::registeredDefaults();
    for (const auto& [key, expected] : cases) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(defaults.contains(key));
        EXPECT_TRUE(platform::Plist::equal(defaults.value(key), expected)) << defaults.value(key).toString().toStdString();
    }

    const qlonglong cooldown = defaults.value(DefaultsKey::monitorAlertCooldownMinutes).toLongLong();
    EXPECT_NE(std::find(Defaults::allowedMonitorAlertCooldowns.begin(), Defaults::allowedMonitorAlertCooldowns.end(), cooldown),
              Defaults::allowedMonitorAlertCooldowns.end());

    for (const QString& key : {DefaultsKey::hasOnboarded, DefaultsKey::language, DefaultsKey::appVolumes,
                               DefaultsKey::commandBarQueryHabits, DefaultsKey::sleepDisabledFlag})
        EXPECT_FALSE(defaults.contains(key)) << key.toStdString();
}

TEST(DefaultsTable, TypedReadsThroughARegisteredDomainGiveTheDefaults) {
    platform::SimUserDefaults store;
    store.registerDefaults(Defaults::registeredDefaults());
    store.registerDefaults(availabilityDefaults());
    EXPECT_EQ(store.registeredDefaults().size(), 669 + 73); // nothing refused

    EXPECT_EQ(store.integerValue(DefaultsKey::clipboardHistoryLimit), 50);
    EXPECT_EQ(store.doubleValue(DefaultsKey::notchHoverDelay), 0.25);
    EXPECT_EQ(store.stringArrayValue(DefaultsKey::keepAwakeRunningAppBundleIDs), QStringList());
    EXPECT_EQ(store.stringValue(DefaultsKey::screenshotDefaultAction), QString(""));
    EXPECT_EQ(store.dataValue(DefaultsKey::recorderEditorPresets), QByteArray());
    EXPECT_FALSE(store.boolValue(DefaultsKey::hasOnboarded));
    EXPECT_EQ(store.stringValue(DefaultsKey::language), std::nullopt);
    EXPECT_TRUE(store.boolValue(DefaultsKey::featureAvailable(AppFeature::shelf)));
    EXPECT_FALSE(store.boolValue(DefaultsKey::featureAvailable(AppFeature::fanControl)));
    EXPECT_FALSE(store.boolValue(DefaultsKey::featureAvailable(QStringLiteral("notAFeature"))));
}

TEST(AppFeatureCatalogue, RawValuesRoundTripInCatalogueOrder) {
    ASSERT_EQ(allAppFeatures.size(), 73u);
    EXPECT_EQ(allAppFeatures.front(), AppFeature::switcher);
    EXPECT_EQ(allAppFeatures.back(), AppFeature::fanControl);
    EXPECT_EQ(rawValue(AppFeature::notchLiveEqualizer), "notchLiveEqualizer");
    EXPECT_EQ(rawValue(AppFeature::screenOCR), "screenOCR");

    QSet<QString> raws;
    for (AppFeature feature : allAppFeatures) {
        const QString raw = rawValue(feature);
        EXPECT_FALSE(raws.contains(raw)) << raw.toStdString();
        raws.insert(raw);
        EXPECT_EQ(appFeatureFromRaw(raw), feature) << raw.toStdString();
    }
    for (const QString& unknown : {QString(), QStringLiteral("Shelf"), QStringLiteral("shelf "),
                                   QStringLiteral("featureAvailable.shelf"), QStringLiteral("notAFeature")})
        EXPECT_EQ(appFeatureFromRaw(unknown), std::nullopt) << unknown.toStdString();
}

TEST(AppFeatureCatalogue, EightFeaturesAreNotInstalledByDefault) {
    EXPECT_EQ(DefaultsKey::featureAvailable(QStringLiteral("shelf")), "featureAvailable.shelf");
    EXPECT_EQ(DefaultsKey::featureAvailable(AppFeature::notchLiveEqualizer), "featureAvailable.notchLiveEqualizer");

    const QVariantMap availability = availabilityDefaults();
    ASSERT_EQ(availability.size(), 73);
    QStringList off;
    for (AppFeature feature : allAppFeatures) {
        const QVariant value = availability.value(DefaultsKey::featureAvailable(feature));
        ASSERT_EQ(value.typeId(), QMetaType::Bool) << rawValue(feature).toStdString();
        EXPECT_EQ(value.toBool(), defaultAvailability(feature));
        if (!value.toBool())
            off.append(rawValue(feature));
    }
    EXPECT_EQ(off, QStringList({"scrollHorizontal", "focusFollowsMouse", "diskImageInstaller", "audioPriority",
                                "wallpaper", "killProcess", "portManager", "fanControl"}));

    // The availability keys are not part of the settings table.
    for (const QString& key : availability.keys())
        EXPECT_FALSE(Defaults::registeredDefaults().contains(key));
}
