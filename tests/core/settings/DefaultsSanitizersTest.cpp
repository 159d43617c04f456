#include "core/settings/Defaults.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace Defaults;

TEST(DefaultsSanitizers, IntegerChoicesAndRanges) {
    const struct {
        const char* name;
        qint64 (*sanitize)(qint64);
        std::vector<std::pair<qint64, qint64>> inOut;
    } cases[] = {
        {"duration", sanitizedDefaultDuration, {{45, 0}, {480, 480}, {-15, 0}, {15, 15}}},
        {"jiggle interval", sanitizedKeepAwakeMouseJiggleInterval, {{1, 1}, {15, 15}, {3, 5}, {0, 5}}},
        {"battery limit", sanitizedBatteryLimit, {{0, 0}, {20, 20}, {25, 10}}},
        {"monitor interval", sanitizedMonitorInterval, {{1, 1}, {5, 5}, {3, 2}}},
        {"clipboard history", sanitizedClipboardHistoryLimit, {{0, 0}, {10000, 10000}, {200, 50}, {-1, 50}}},
        {"alert cooldown", sanitizedMonitorAlertCooldown, {{2, 2}, {60, 60}, {10, 15}}},
        {"tap fingers", sanitizedMiddleClickTapFingers, {{2, 0}, {5, 0}, {3, 3}, {4, 4}}},
        {"keyboard debounce", sanitizedKeyboardDebounceWindow, {{0, 0}, {500, 500}, {501, 5}, {-1, 5}}},
        {"click debounce", sanitizedMouseClickDebounceWindow, {{4, 25}, {101, 25}, {5, 5}, {100, 100}}},
        {"auto clear delay", sanitizedClipboardAutoClearDelay, {{0, 5}, {3601, 3600}, {60, 60}}},
        {"preview length", sanitizedClipboardMenuBarPreviewLength, {{2, 5}, {80, 50}, {20, 20}}},
        {"headphones volume", sanitizedMixerHeadphonesDisconnectVolumePercent, {{0, 10}, {150, 100}, {25, 25}}},
    };
    for (const auto& c : cases) {
        for (const auto& [in, out] : c.inOut)
            EXPECT_EQ(c.sanitize(in), out) << c.name << " of " << in;
    }
    EXPECT_EQ(sanitizedClipboardHistoryLimit(std::numeric_limits<qint64>::min()), 50);
    for (const auto& [in, out] : std::vector<std::pair<qint64, qint64>>{{49, 80}, {101, 80}, {50, 50}, {100, 100}})
        EXPECT_EQ(sanitizedPercent(in, 80, {50, 100}), out) << in;
}

TEST(DefaultsSanitizers, AppVolume) {
    const std::pair<double, double> cases[] = {
        {std::nan(""), 1.0}, {INFINITY, 1.0}, {-INFINITY, 1.0}, {-0.5, 0.0}, {2.5, 2.0}, {1.3, 1.3}, {0.0, 0.0},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(sanitizedAppVolume(in), out) << in;
    EXPECT_FALSE(std::signbit(sanitizedAppVolume(-0.0)));
}

TEST(DefaultsSanitizers, TextChoices) {
    const struct {
        QString (*sanitize)(const QString&);
        QString in;
        QString out;
    } cases[] = {
        {sanitizedMenuBarPreset, "anything", "dense"},
        {sanitizedMenuBarMetricSpacing, "standard", "standard"},
        {sanitizedMenuBarMetricSpacing, "wide", "compact"},
        {sanitizedMenuBarMetricAppearance, "bars", "bars"},
        {sanitizedMenuBarMetricAppearance, "", "values"},
        {sanitizedMenuBarLabelStyle, "classic", "classic"},
        {sanitizedMenuBarLabelStyle, "Classic", "compact"},
        {sanitizedMenuBarMemoryStyle, "Percent", "percent"},
        {sanitizedMenuBarMemoryStyle, "both", "both"},
        {sanitizedMonitorMemoryMetric, "app", "app"},
        {sanitizedMonitorMemoryMetric, "free", "used"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.sanitize(c.in), c.out) << c.in.toStdString();
}

TEST(DefaultsSanitizers, Orders) {
    const QStringList defaultMetrics{"cpu",         "cpuTemperature",     "gpu",       "gpuTemperature",
                                     "memory",      "battery",            "batteryTime", "batteryTemperature",
                                     "peripheralBattery", "network",      "diskUsage", "diskActivity",
                                     "connectedDevices",  "power",        "fanSpeed"};
    EXPECT_EQ(sanitizedMenuBarMetricOrder(""), defaultMetrics);
    QStringList reordered = defaultMetrics;
    reordered.move(reordered.indexOf("memory"), 0);
    EXPECT_EQ(sanitizedMenuBarMetricOrder("memory,,bogus,cpu,memory"), reordered);
    // The old id expands in place; ids it expands to that are already kept stay where they were.
    const QStringList expanded = sanitizedMenuBarMetricOrder("gpuTemperature,temperature");
    EXPECT_EQ(expanded.mid(0, 3), (QStringList{"gpuTemperature", "cpuTemperature", "batteryTemperature"}));
    EXPECT_EQ(expanded.size(), 15);

    EXPECT_EQ(sanitizedPanelItemOrder("b,x,a,b", {"a", "b", "c"}), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(sanitizedPanelItemOrder("b,a", {}), QStringList());
    EXPECT_EQ(sanitizedPanelItemOrder(" a,b", {"a", "b"}), (QStringList{"b", "a"})); // pieces are not trimmed
}

TEST(DefaultsSanitizers, IdentifierLists) {
    EXPECT_EQ(sanitizedBundleIdentifierList({" com.example.app\n", "com.example.app", "", "  ", "/usr/bin/tool "}),
              (QStringList{"com.example.app", "/usr/bin/tool "}));
    EXPECT_EQ(sanitizedBundleIdentifierList({"com.Example", "com.example"}), (QStringList{"com.Example", "com.example"}));

    EXPECT_EQ(sanitizedAutoQuitExceptions({}), (QStringList{"com.apple.finder", "com.apple.mobilephone"}));
    EXPECT_EQ(sanitizedAutoQuitExceptions({"org.gimp", "com.apple.finder"}),
              (QStringList{"com.apple.finder", "com.apple.mobilephone", "org.gimp"}));

    EXPECT_EQ(sanitizedDiskExclusionList({"Backup", " backup ", "Data", "\t", "ÄRCHIV", "ärchiv"}),
              (QStringList{"Backup", "Data", "ÄRCHIV"}));
}

TEST(DefaultsSanitizers, DeviceIdentifiers) {
    const QString longest(512, u'x');
    const QString combining = QString(512, u'e').replace(u'e', QStringLiteral("e\u0301")); // 512 characters, 1024 units
    const struct {
        QVariant in;
        std::optional<QString> out;
    } cases[] = {
        {QVariant(), std::nullopt},
        {QVariant(42), std::nullopt},
        {QVariant(QByteArray("uid")), std::nullopt},
        {QVariant(" BuiltInSpeakerDevice \n"), "BuiltInSpeakerDevice"},
        {QVariant(" \t"), std::nullopt},
        {QVariant("two\nlines"), std::nullopt},
        {QVariant("tab\tinside"), std::nullopt},
        {QVariant(QStringLiteral("line\u2028separator")), std::nullopt},
        {QVariant(QStringLiteral("Kopfhörer – USB")), QStringLiteral("Kopfhörer – USB")},
        {QVariant(longest), longest},
        {QVariant(longest + "y"), std::nullopt},
        {QVariant(combining), combining},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toString().left(40).toStdString());
        EXPECT_EQ(sanitizedAppOutputDeviceUID(c.in), c.out);
        EXPECT_EQ(sanitizedPreferredInputDeviceUID(c.in), c.out);
    }

    QVariantList seventy;
    for (int i = 0; i < 70; ++i)
        seventy.append(QStringLiteral("uid-%1").arg(i));
    const QStringList first64 = sanitizedAudioPriorityUIDs(seventy);
    ASSERT_EQ(first64.size(), 64);
    EXPECT_EQ(first64.last(), "uid-63");
    EXPECT_EQ(sanitizedSoundOutputSwitcherDeviceUIDs(seventy).size(), 70);

    const QVariantList mixed{" a ", 7, "a", "b\nc", "b", QVariantList{"d"}};
    EXPECT_EQ(sanitizedAudioPriorityUIDs(mixed), (QStringList{"a", "b"}));
    EXPECT_EQ(sanitizedSoundOutputSwitcherDeviceUIDs(mixed), (QStringList{"a", "b"}));
}

TEST(DefaultsSanitizers, DeviceMaps) {
    const QVariantMap stored{
        {" speaker", "Speaker A"}, // sorts first: wins over "speaker " below
        {"speaker ", "Speaker B"},
        {"usb", " USB Audio "},
        {"broken", 3},
        {"", "nameless"},
        {"bad\nkey", "x"},
    };
    const QMap<QString, QString> expected{{"speaker", "Speaker A"}, {"usb", "USB Audio"}};
    EXPECT_EQ(sanitizedAudioPriorityDeviceNames(stored), expected);
    EXPECT_EQ(sanitizedAppOutputDevices(stored), expected);
}

TEST(DefaultsSanitizers, StoredListText) {
    EXPECT_EQ(splitStoredList(",a,, b ,"), (QStringList{"a", " b "}));
    EXPECT_EQ(splitStoredList(""), QStringList());
}

// A sanitizer falls back to the registered default and accepts it.
TEST(DefaultsSanitizers, AgreeWithRegisteredDefaults) {
    const QVariantMap& registered = registeredDefaults();
    const std::pair<const char*, qint64 (*)(qint64)> fallbackSanitizers[] = {
        {"defaultDurationMinutes", sanitizedDefaultDuration},
        {"keepAwakeMouseJiggleIntervalMinutes", sanitizedKeepAwakeMouseJiggleInterval},
        {"batteryLimitPercent", sanitizedBatteryLimit},
        {"monitorIntervalSeconds", sanitizedMonitorInterval},
        {"clipboardHistoryLimit", sanitizedClipboardHistoryLimit},
        {"monitorAlertCooldownMinutes", sanitizedMonitorAlertCooldown},
        {"middleClickTapFingers", sanitizedMiddleClickTapFingers},
        {"keyboardDebounceWindowMs", sanitizedKeyboardDebounceWindow},
        {"mouseClickDebounceWindowMs", sanitizedMouseClickDebounceWindow},
    };
    for (const auto& [key, sanitize] : fallbackSanitizers) {
        ASSERT_EQ(registered.value(key).typeId(), QMetaType::LongLong) << key;
        const qint64 value = registered.value(key).toLongLong();
        EXPECT_EQ(sanitize(-12345), value) << key;
        EXPECT_EQ(sanitize(value), value) << key;
    }
    const std::pair<const char*, qint64 (*)(qint64)> clampingSanitizers[] = {
        {"clipboardAutoClearDelaySeconds", sanitizedClipboardAutoClearDelay},
        {"clipboardHistoryMenuBarPreviewLength", sanitizedClipboardMenuBarPreviewLength},
        {"mixerHeadphonesDisconnectVolumePercent", sanitizedMixerHeadphonesDisconnectVolumePercent},
    };
    for (const auto& [key, sanitize] : clampingSanitizers) {
        const qint64 value = registered.value(key).toLongLong();
        EXPECT_EQ(sanitize(value), value) << key;
    }

    const std::pair<const char*, QString (*)(const QString&)> textSanitizers[] = {
        {"menuBarPreset", sanitizedMenuBarPreset},
        {"menuBarMetricSpacing", sanitizedMenuBarMetricSpacing},
        {"menuBarMetricAppearance", sanitizedMenuBarMetricAppearance},
        {"menuBarLabelStyle", sanitizedMenuBarLabelStyle},
        {"menuBarMemoryStyle", sanitizedMenuBarMemoryStyle},
        {"monitorMemoryMetric", sanitizedMonitorMemoryMetric},
    };
    for (const auto& [key, sanitize] : textSanitizers) {
        const QString value = registered.value(key).toString();
        EXPECT_EQ(sanitize("no such choice"), value) << key;
        EXPECT_EQ(sanitize(value), value) << key;
    }

    for (const char* key : {"previewSize", "switcherPreviewSize"}) {
        const QString value = registered.value(key).toString();
        EXPECT_NE(std::find(allowedPreviewSizes.begin(), allowedPreviewSizes.end(), value), allowedPreviewSizes.end())
            << key;
    }
    EXPECT_EQ(registered.value("menuBarMetricOrder").toString(), sanitizedMenuBarMetricOrder("").join(u','));
    EXPECT_EQ(registered.value("autoQuitExceptions").toStringList(), sanitizedAutoQuitExceptions({}));
}
