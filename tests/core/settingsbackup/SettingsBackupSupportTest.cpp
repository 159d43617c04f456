#include "core/settingsbackup/SettingsBackupSupport.h"

#include "RecorderPresetFixture.h"
#include "WatermarkFixture.h"
#include "capture/CaptureSettingsPortability.h"
#include "capture/WatermarkStyle.h"
#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "recorder/RecorderEditPreset.h"
#include "recorder/RecorderSettingsPortability.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <gtest/gtest.h>
#include <limits>

namespace Backup = SettingsBackupSupport;
using ScreenshotSupport::WatermarkStyle;
using WatermarkFixture::style;
using namespace RecorderPresetFixture;

namespace {

// The backup carries the capture and recorder settings through the rules those areas register.
const bool featureRulesRegistered = [] {
    CaptureSettingsPortability::registerRule();
    RecorderSettingsPortability::registerRule();
    return true;
}();

QVariantMap rootWith(const QVariant& version, const QVariant& settings = QVariantMap()) {
    QVariantMap root{{Backup::settingsKey, settings}};
    if (version.isValid())
        root.insert(Backup::formatVersionKey, version);
    return root;
}

QVariantMap portableSettings(const QVariantMap& values) {
    return Backup::payload("1.0", [&](const QString& key) { return values.value(key); })
        .value(Backup::settingsKey)
        .toMap();
}


TEST(SettingsBackupSupport, WholeFileAcceptedOnlyWithVersionOneAndASettingsDictionary) {
    struct Case {
        const char* name;
        QVariantMap root;
        bool accepted;
    };
    const Case cases[] = {
        {"integer 1", rootWith(qlonglong(1)), true},
        {"real 1.0", rootWith(1.0), true},
        {"text with white space", rootWith(QString(" 1\n")), true},
        {"text +1", rootWith(QString("+1")), true},
        {"integer 2", rootWith(qlonglong(2)), false},
        {"text 2", rootWith(QString("2")), false},
        {"text 1.0", rootWith(QString("1.0")), false},
        {"text one", rootWith(QString("one")), false},
        {"real 1.5", rootWith(1.5), false},
        {"real 0.99", rootWith(0.99), false},
        {"boolean", rootWith(true), false},
        {"list", rootWith(QVariantList{qlonglong(1)}), false},
        {"no version", rootWith(QVariant()), false},
        {"settings a list", rootWith(qlonglong(1), QVariantList()), false},
        {"settings missing", QVariantMap{{Backup::formatVersionKey, qlonglong(1)}}, false},
        {"empty root", QVariantMap(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Backup::sanitizedSettings(c.root).has_value(), c.accepted) << c.name;

    EXPECT_EQ(Backup::formatVersionFrom(rootWith(QString("-3"))), -3);
    EXPECT_FALSE(Backup::formatVersionFrom(rootWith(QString("99999999999999999999"))));
    EXPECT_FALSE(Backup::formatVersionFrom(rootWith(std::numeric_limits<double>::quiet_NaN())));

    const auto empty = Backup::sanitizedSettings(rootWith(qlonglong(1)));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_TRUE(Backup::omitsDynamicIslandSettings(*empty));
}

TEST(SettingsBackupSupport, ValuesMustHaveTheDeclaredType) {
    struct Case {
        QString key;
        QVariant value;
        bool passes;
    };
    const Case cases[] = {
        // Registered keys: the type of the registered default.
        {"launchAtLoginWanted", true, true},
        {"launchAtLoginWanted", qlonglong(1), false},
        {"clipboardHistoryLimit", qlonglong(3), true},
        {"clipboardHistoryLimit", 3.0, false},
        {"notchHoverDelay", qlonglong(3), true},
        {"notchHoverDelay", 0.5, true},
        {"notchHoverDelay", std::numeric_limits<double>::infinity(), false},
        {"notchHoverDelay", true, false},
        {"notchSize", qlonglong(1), false},
        {"notchSize", QString("compact"), true},
        {"autoQuitExceptions", QVariantList{QString("a")}, true},
        {"autoQuitExceptions", QVariantList{QString("a"), qlonglong(1)}, false},
        {"recorderEditorPresets", QString("anything"), true},
        // Availability keys take a Bool only.
        {"featureAvailable.shelf", true, true},
        {"featureAvailable.shelf", QString("yes"), false},
        {"featureAvailable.shelf", qlonglong(1), false},
        // Unregistered preferences: their declared type.
        {"hasOnboarded", true, true},
        {"hasOnboarded", qlonglong(1), false},
        {"onboardingStep", qlonglong(2), true},
        {"onboardingStep", QString("2"), false},
        {"appLanguage", QString("de"), true},
        {"appLanguage", QVariantList(), false},
        {"appVolumes", QVariantMap{{"com.a", 0.5}, {"com.b", qlonglong(1)}}, true},
        {"appVolumes", QVariantMap{{"com.a", QString("loud")}}, false},
        {"appOutputDevices", QVariantMap{{"com.a", QString("speakers")}}, true},
        {"appOutputDevices", QVariantMap{{"com.a", qlonglong(2)}}, false},
        {"soundOutputSwitcherDeviceUIDs", QVariantList{QString("x")}, true},
        {"soundOutputSwitcherDeviceUIDs", QString("x"), false},
        {"textSnippets", QByteArray("[]"), true},
        {"textSnippets", QString("[]"), false},
        // The earlier quick-access keys: any text.
        {"notchQuickAccessSecond", QString("anything"), true},
        {"notchQuickAccessSecond", qlonglong(2), false},
        // Keys the backup does not know.
        {"noSuchKey", true, false},
        {"featureAvailable.noSuchFeature", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Backup::valueLooksRight(c.key, c.value), c.passes) << c.key.toStdString() << " "
                                                                     << QDebug::toString(c.value).toStdString();
}

TEST(SettingsBackupSupport, OnlyExportKeysWithRightValuesAreRead) {
    const auto settings = Backup::sanitizedSettings(rootWith(
        qlonglong(1), QVariantMap{{"hasOnboarded", true},
                                  {"clipboardHistoryLimit", 3.0},
                                  {"settingsWindowWidth", 900.0},
                                  {"shelfItems", QByteArray("x")},
                                  {"noSuchKey", true},
                                  {"featureAvailable.notchLyrics", false},
                                  {"notchDisplay", QString("elsewhere")},
                                  {"smoothScrollExceptions", QVariantList{QString("/bin/a"), QString("com.a")}}}));
    ASSERT_TRUE(settings);
    EXPECT_EQ(*settings, (QVariantMap{{"hasOnboarded", true},
                                      {"featureAvailable.notchLyrics", false},
                                      {"notchDisplay", QString("automatic")},
                                      {"smoothScrollExceptions", QVariantList{QString("com.a")}}}));
    EXPECT_FALSE(Backup::omitsDynamicIslandSettings(*settings));
}

TEST(SettingsBackupSupport, ExportKeySet) {
    const QSet<QString> keys = Backup::exportKeys();
    for (const QString& key : Defaults::registeredDefaults().keys())
        EXPECT_EQ(keys.contains(key), !Backup::machineStateKeys().contains(key)) << key.toStdString();
    for (const QString& key : availabilityDefaults().keys())
        EXPECT_TRUE(keys.contains(key)) << key.toStdString();
    EXPECT_EQ(Backup::unregisteredPreferenceKeys().size(), 42);
    EXPECT_EQ(Backup::machineStateKeys().size(), 58);
    EXPECT_FALSE(Backup::unregisteredPreferenceKeys().intersects(Backup::machineStateKeys()));
    for (const char* outside : {"shelfItems", "clipboardHistoryEntries", "scratchpadDocument", "startupDidNotFinish",
                                "simulateBetaUI", "settingsWindowWidth", "mediaImageWatermarkLogoPath"})
        EXPECT_FALSE(keys.contains(outside)) << outside;
    // Every key the backup names is a key of the domain.
    QSet<QString> domain;
    for (const DefaultsKeyInfo& info : Defaults::allKeys())
        domain.insert(info.key);
    for (const QString& key : Backup::unregisteredPreferenceKeys() + Backup::machineStateKeys())
        EXPECT_TRUE(domain.contains(key)) << key.toStdString();
}

TEST(SettingsBackupSupport, PayloadHoldsEveryExportKeyWithAValue) {
    const QVariantMap registered = Defaults::registeredDefaults();
    const QVariantMap root = Backup::payload("3.4.1", [&](const QString& key) { return registered.value(key); });
    EXPECT_EQ(QSet<QString>(root.keyBegin(), root.keyEnd()),
              (QSet<QString>{Backup::formatVersionKey, Backup::appVersionKey, Backup::settingsKey}));
    EXPECT_EQ(root.value(Backup::formatVersionKey), QVariant(qlonglong(1)));
    EXPECT_EQ(root.value(Backup::appVersionKey), "3.4.1");
    const QVariantMap settings = root.value(Backup::settingsKey).toMap();
    for (auto it = registered.begin(); it != registered.end(); ++it)
        EXPECT_EQ(settings.contains(it.key()), !Backup::machineStateKeys().contains(it.key())) << it.key().toStdString();
    EXPECT_FALSE(settings.contains("hasOnboarded")); // no value, left out
}

TEST(SettingsBackupSupport, ExportLeavesThisMachinesPathsBehind) {
    WatermarkStyle image = style(WatermarkStyle::Kind::image, "", "/home/me/logo.png");
    image.size = 7; // not normalised on the way out
    const QString presets = ScreenshotSupport::encodedWatermarkPresets(
        {style(WatermarkStyle::Kind::image, "", "/home/me/a.png"), style(WatermarkStyle::Kind::text, "© Me", "/x.png")});

    const QVariantMap settings = portableSettings({
        {"notchDisplay", QString("builtIn")},
        {"screenshotWatermarkStyle", image.encoded()},
        {"screenshotWatermarkPresets", presets},
        {"recorderEditorPresets", presetsJson({{idA, QStringList{"/take/a.png"}}, {idB, QStringList()}})},
        {"mediaImageProfiles", QString("[{\"broken\":true}]")},
        {"smoothScrollExceptions", QVariantList{QString("com.a"), QString("/usr/bin/tool")}},
        {"superKeyExceptions", QVariantList{QString("com.b")}},
        {"windowLayoutIgnoredApps", QVariantList{QString("/opt/app"), QString("com.c")}},
    });

    EXPECT_EQ(settings.value("notchDisplay"), "builtIn");
    const WatermarkStyle exported = WatermarkStyle::fromJsonText(settings.value("screenshotWatermarkStyle").toString()).value();
    EXPECT_EQ(exported.kind, WatermarkStyle::Kind::image);
    EXPECT_FALSE(exported.imagePath);
    EXPECT_EQ(exported.size, 7);
    const auto exportedPresets = ScreenshotSupport::decodedWatermarkPresets(settings.value("screenshotWatermarkPresets").toString());
    ASSERT_EQ(exportedPresets.size(), 1);
    EXPECT_EQ(exportedPresets.first().text, "© Me");
    EXPECT_FALSE(exportedPresets.first().imagePath);
    EXPECT_EQ(imagePaths(settings.value("recorderEditorPresets").toByteArray()),
              (QList<std::optional<QStringList>>{std::nullopt, QStringList()}));
    EXPECT_FALSE(settings.contains("mediaImageProfiles"));
    EXPECT_EQ(settings.value("smoothScrollExceptions"), QVariantList{QString("com.a")});
    EXPECT_EQ(settings.value("superKeyExceptions"), QVariantList{QString("com.b")});
    EXPECT_EQ(settings.value("windowLayoutIgnoredApps"), QVariantList{QString("com.c")});

    // A watermark style that does not decode travels as the default style.
    EXPECT_EQ(portableSettings({{"screenshotWatermarkStyle", QString("{")}}).value("screenshotWatermarkStyle"),
              WatermarkStyle().encoded());
    // Recorder looks that do not decode travel unchanged.
    EXPECT_EQ(portableSettings({{"recorderEditorPresets", QByteArray("[1]")}}).value("recorderEditorPresets"),
              QByteArray("[1]"));
}

TEST(SettingsBackupSupport, PortableIslandDisplayAndImageWatermarkKind) {
    struct DisplayCase {
        QVariant stored;
        QVariant exported;
    };
    for (const DisplayCase& c : {DisplayCase{QString("main"), QString("main")},
                                 DisplayCase{QString("DELL U2720Q"), QString("automatic")},
                                 DisplayCase{qlonglong(2), qlonglong(2)}})
        EXPECT_EQ(portableSettings({{"notchDisplay", c.stored}}).value("notchDisplay"), c.exported) << QDebug::toString(c.stored).toStdString();

    struct KindCase {
        const char* kind;
        QVariant text;
        const char* exported;
    };
    for (const KindCase& c : {KindCase{"logo", QString("Me"), "off"}, KindCase{"textAndLogo", QString("Me"), "text"},
                              KindCase{"textAndLogo", QString("   "), "off"}, KindCase{"textAndLogo", QVariant(), "off"},
                              KindCase{"textAndLogo", qlonglong(1), "off"}, KindCase{"text", QString(), "text"},
                              KindCase{"fancy", QString("Me"), "fancy"}}) {
        QVariantMap values{{"mediaImageWatermarkKind", QString(c.kind)}};
        if (c.text.isValid())
            values.insert("mediaImageWatermarkText", c.text);
        EXPECT_EQ(portableSettings(values).value("mediaImageWatermarkKind"), c.exported) << c.kind;
    }
}

TEST(SettingsBackupSupport, IslandKeysStayWhenTheFileHasNone) {
    const QSet<QString> all = Backup::keysToClear({{"notchSize", QString("compact")}});
    EXPECT_EQ(all, Backup::exportKeys());

    const QSet<QString> withoutIsland = Backup::keysToClear({{"hasOnboarded", true}});
    for (const char* island : {"notchSize", "notchHoverDelay", "panelControlNotch", "featureAvailable.notch",
                               "featureAvailable.notchAgents", "featureAvailable.notchLyrics"})
        EXPECT_FALSE(withoutIsland.contains(island)) << island;
    for (const char* other : {"featureAvailable.shelf", "hasOnboarded", "panelControlShelf", "monitorShowSystem"})
        EXPECT_TRUE(withoutIsland.contains(other)) << other;
    EXPECT_FALSE(Backup::omitsDynamicIslandSettings({{"featureAvailable.notchTimer", true}}));
    EXPECT_TRUE(Backup::omitsDynamicIslandSettings({{"featureAvailable.monitorCPU", true}}));
}

TEST(SettingsBackupSupport, ExceptionListsKeepThisMachinesPathsAtTheEnd) {
    EXPECT_EQ(Backup::pathIdentities({"com.a", "/bin/p", "com.b", "/usr/q"}), (QStringList{"/bin/p", "/usr/q"}));
    // The file's list first, then the paths of this machine's list that it lacks.
    EXPECT_EQ(Backup::restoredExceptionList({"A", "B"}, Backup::pathIdentities({"/p", "A"})), (QStringList{"A", "B", "/p"}));
    EXPECT_EQ(Backup::restoredExceptionList({"A", "/p"}, {"/p", "/q"}), (QStringList{"A", "/p", "/q"}));
}

} // namespace
