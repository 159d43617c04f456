#include "core/settingsbackup/SettingsBackup.h"

#include "TestEnvironment.h"
#include "capture/CaptureSettingsPortability.h"
#include "capture/MediaImageProfile.h"
#include "capture/WatermarkStyle.h"
#include "core/features/AppFeature.h"
#include "core/features/FeatureRuntime.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsTable.h"
#include "core/settingsbackup/SettingsBackupActions.h"
#include "core/settingsbackup/SettingsBackupSupport.h"
#include "platform/settings/PlistCodec.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/ui/SimDialogService.h"
#include "recorder/RecorderEditPreset.h"
#include "recorder/RecorderSettingsPortability.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::SimDialogService;
using platform::SimUserDefaults;
using ScreenshotSupport::WatermarkStyle;

namespace {

// The backup carries the capture and recorder settings through the rules those areas register.
const bool featureRulesRegistered = [] {
    CaptureSettingsPortability::registerRule();
    RecorderSettingsPortability::registerRule();
    return true;
}();

const QString kLookOne = QStringLiteral("AAAAAAAA-0000-4000-8000-000000000001");
const QString kLookTwo = QStringLiteral("BBBBBBBB-0000-4000-8000-000000000002");
const QString kLookThree = QStringLiteral("CCCCCCCC-0000-4000-8000-000000000003");

void registerAll(SimUserDefaults& store) {
    store.registerDefaults(Defaults::registeredDefaults());
    store.registerDefaults(availabilityDefaults());
}

QString styleJson(WatermarkStyle::Kind kind, const QString& text, std::optional<QString> path = std::nullopt) {
    WatermarkStyle style;
    style.kind = kind;
    style.text = text;
    style.imagePath = std::move(path);
    return style.encoded();
}

QJsonObject overlay(const QString& path) {
    return QJsonObject{{"id", "11111111-2222-4333-8444-555555555555"}, {"path", path}, {"start", 0}, {"end", 3},
                       {"anchor", "center"}, {"size", 0.2}, {"opacity", 1}};
}

QJsonObject look(const QString& id, std::optional<QJsonArray> images) {
    QJsonObject o{{"id", id},           {"name", id.left(4)},     {"backdrop", ""},
                  {"aspect", "auto"},   {"showsPointer", true},   {"pointerSmoothing", "smooth"},
                  {"pointerSize", 1},   {"showsClickRing", true}, {"zoomEnabled", false},
                  {"zoomAmount", 1.5}};
    if (images)
        o.insert("images", *images);
    return o;
}

QByteArray looks(const QJsonArray& array) { return QJsonDocument(array).toJson(QJsonDocument::Compact); }

QString profiles(const QString& kind, const QString& text, const QString& logo) {
    const QJsonObject watermark{{"kind", kind},         {"text", text},    {"logoPath", logo},
                                {"position", "center"}, {"opacity", 0.5}, {"margin", 32}, {"scale", 0.2}};
    const QJsonObject options{{"quality", 0.8},         {"maxDimension", 1600}, {"format", "png"},
                              {"stripMetadata", true},  {"resizeMode", QJsonObject()},
                              {"watermark", watermark}, {"renamePattern", QJsonObject{{"rawValue", ""}}},
                              {"background", "white"},  {"preserveModificationDate", false}};
    return QString::fromUtf8(
        QJsonDocument(QJsonArray{QJsonObject{{"id", "P1"}, {"name", "Web"}, {"options", options}}}).toJson());
}

// The image paths of each recorder look; nothing for a look without images.
QList<std::optional<QStringList>> lookImages(const QVariant& data) {
    QList<std::optional<QStringList>> out;
    const QList<RecorderEditPreset> presets = RecorderEditPreset::decodedList(data.toByteArray()).value();
    for (const RecorderEditPreset& preset : presets) {
        if (!preset.images) {
            out.append(std::nullopt);
            continue;
        }
        QStringList paths;
        for (const RecorderImageOverlay& image : *preset.images)
            paths.append(image.path);
        out.append(paths);
    }
    return out;
}

QStringList lookIds(const QVariant& data) {
    QStringList ids;
    const QList<RecorderEditPreset> presets = RecorderEditPreset::decodedList(data.toByteArray()).value();
    for (const RecorderEditPreset& preset : presets)
        ids.append(RecorderJson::uuidText(preset.id));
    return ids;
}

std::string differences(const QVariantMap& actual, const QVariantMap& expected) {
    std::string out;
    QStringList keys = actual.keys() + expected.keys();
    keys.removeDuplicates();
    for (const QString& key : keys) {
        if (!platform::Plist::equal(actual.value(key), expected.value(key)))
            out += key.toStdString() + " ";
    }
    return out;
}

QByteArray xml(const QVariant& value) { return platform::PlistCodec::encodeXml(value).value(); }

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs a short Python program on `arguments`; its standard output.
QByteArray python(const char* program, const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(QUORVELLE_PYTHON), QStringList{"-c", QString::fromUtf8(program)} + arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

class SettingsBackupTest : public ::testing::Test {
protected:
    SettingsBackupTest() {
        registerAll(a);
        registerAll(b);
        useRelaunchWaiter(QStringLiteral(QUORVELLE_RELAUNCH_WAITER));
    }

    void useRelaunchWaiter(const QString& waiter) {
        runtime = std::make_unique<FeatureRuntime>(FeatureRuntime::RelaunchSetup{
            QStringLiteral("/bin/true"), path("instance.lock"), waiter, 20, [this] {
                ++terminations;
                savedBeforeTermination = !b.hasUnsavedChanges();
            }});
    }

    QString path(const QString& name) const { return testsupport::temporaryHome() + QLatin1Char('/') + name; }

    QString exportFrom(SimUserDefaults& store, const QString& name) {
        SettingsBackup backup(store, dialogs, *runtime, QStringLiteral("3.4.1"));
        dialogs.answerNextSave(path(name));
        EXPECT_EQ(backup.runExportPanel(), true);
        return path(name);
    }

    // Imports `file` into B through the page's import button, confirming when asked.
    SettingsBackupActions& importIntoB(const QString& file) {
        backupB = std::make_unique<SettingsBackup>(b, dialogs, *runtime, QStringLiteral("3.4.1"));
        actions = std::make_unique<SettingsBackupActions>(*backupB, dialogs);
        dialogs.answerNextOpen(file);
        dialogs.answerNextConfirmation(true);
        actions->importSettings();
        return *actions;
    }

    SimUserDefaults a;
    SimUserDefaults b;
    SimDialogService dialogs;
    std::unique_ptr<FeatureRuntime> runtime;
    std::unique_ptr<SettingsBackup> backupB;
    std::unique_ptr<SettingsBackupActions> actions;
    int terminations = 0;
    bool savedBeforeTermination = false;
    const BackupFeatureStrings& texts = FeatureStrings::backup(L10n::shared().language());
};

TEST_F(SettingsBackupTest, RoundTripCarriesPreferencesAndKeepsThisMachinesOwnValues) {
    ASSERT_TRUE(a.applyChanges({
        {"smoothScrollExceptions", QStringList{"com.a", "/usr/bin/a-tool"}},
        {"windowLayoutIgnoredApps", QStringList{"/opt/a", "com.b"}},
        {"screenshotWatermarkStyle", styleJson(WatermarkStyle::Kind::image, "", "/home/a/logo.png")},
        {"screenshotWatermarkPresets",
         ScreenshotSupport::encodedWatermarkPresets(
             {WatermarkStyle::decoded(styleJson(WatermarkStyle::Kind::image, "", "/home/a/p.png")),
              WatermarkStyle::decoded(styleJson(WatermarkStyle::Kind::text, "© A"))})},
        {"recorderEditorPresets",
         looks({look(kLookOne, QJsonArray{overlay("/a/one.png")}), look(kLookTwo, QJsonArray())})},
        {"mediaImageProfiles", profiles("textAndLogo", "Me", "/a/logo.png")},
        {"mediaImageWatermarkKind", "logo"},
        {"mediaImageWatermarkLogoPath", "/a/logo.png"},
        {"featureAvailable.wallpaper", true},
        {"appLanguage", "de"},
        {"hasOnboarded", true},
        {"settingsWindowWidth", 900.0},
        {"shelfItems", QByteArray("a's shelf")},
    }));
    ASSERT_TRUE(b.applyChanges({
        {"smoothScrollExceptions", QStringList{"/usr/bin/b-tool", "com.a"}},
        {"screenshotWatermarkStyle", styleJson(WatermarkStyle::Kind::image, "", "/home/b/mark.png")},
        {"screenshotWatermarkPresets",
         ScreenshotSupport::encodedWatermarkPresets(
             {WatermarkStyle::decoded(styleJson(WatermarkStyle::Kind::image, "", "/home/b/p.png"))})},
        {"recorderEditorPresets",
         looks({look(kLookOne, QJsonArray{overlay("/b/one.png")}), look(kLookThree, QJsonArray{overlay("/b/3.png")})})},
        {"mediaImageWatermarkLogoPath", "/b/logo.png"},
        {"clipboardHistoryLimit", qlonglong(200)},
        {"notchSize", "compact"},
        {"settingsWindowWidth", 700.0},
        {"shelfItems", QByteArray("b's shelf")},
        {"startupDidNotFinish", true},
    }));
    const QVariantMap bBefore = b.persistentDomain();

    const QString file = exportFrom(a, "backup.plist");
    const auto fileSettings = SettingsBackup(b, dialogs, *runtime, "x").readSettings(file);
    ASSERT_TRUE(fileSettings);
    importIntoB(file);
    EXPECT_EQ(actions->importFailureNote(), "");
    ASSERT_EQ(dialogs.confirmations().size(), 1);
    EXPECT_EQ(dialogs.confirmations().first().text, texts.importConfirmBody);
    EXPECT_EQ(terminations, 1);
    EXPECT_TRUE(savedBeforeTermination);

    // The merged keys: this machine's paths and pictures come back.
    EXPECT_EQ(b.persistentValue("smoothScrollExceptions"), QVariant(QVariantList{"com.a", "/usr/bin/b-tool"}));
    EXPECT_EQ(b.persistentValue("windowLayoutIgnoredApps"), QVariant(QVariantList{"com.b"}));
    const WatermarkStyle watermark = WatermarkStyle::decoded(b.stringValue("screenshotWatermarkStyle"));
    EXPECT_EQ(watermark.kind, WatermarkStyle::Kind::image);
    EXPECT_EQ(watermark.imagePath, "/home/b/mark.png");
    const auto presets = ScreenshotSupport::decodedWatermarkPresets(b.stringValue("screenshotWatermarkPresets"));
    ASSERT_EQ(presets.size(), 2);
    EXPECT_EQ(presets.at(0).text, "© A");
    EXPECT_EQ(presets.at(1).imagePath, "/home/b/p.png");
    EXPECT_EQ(lookIds(b.persistentValue("recorderEditorPresets")), (QStringList{kLookOne, kLookTwo}));
    EXPECT_EQ(lookImages(b.persistentValue("recorderEditorPresets")),
              (QList<std::optional<QStringList>>{QStringList{"/b/one.png"}, QStringList()}));
    const QJsonObject profileMark = QJsonDocument::fromJson(b.stringValue("mediaImageProfiles")->toUtf8())
                                        .array()
                                        .first()["options"]["watermark"]
                                        .toObject();
    EXPECT_EQ(profileMark.value("kind"), "text");
    EXPECT_EQ(profileMark.value("logoPath"), "");
    EXPECT_EQ(b.persistentValue("mediaImageWatermarkKind"), "off");

    // Every other key of the file arrives as it is; island keys too, since the file has them.
    const QSet<QString> merged{"smoothScrollExceptions", "windowLayoutIgnoredApps", "screenshotWatermarkStyle",
                               "screenshotWatermarkPresets", "recorderEditorPresets"};
    for (auto it = fileSettings->begin(); it != fileSettings->end(); ++it) {
        if (merged.contains(it.key()))
            continue;
        EXPECT_TRUE(platform::Plist::equal(b.persistentValue(it.key()), it.value())) << it.key().toStdString();
    }
    EXPECT_EQ(b.persistentValue("featureAvailable.wallpaper"), true);
    EXPECT_EQ(b.persistentValue("appLanguage"), "de");
    EXPECT_EQ(b.persistentValue("hasOnboarded"), true);
    EXPECT_EQ(b.integerValue("clipboardHistoryLimit"), 50);
    EXPECT_EQ(b.stringValue("notchSize"), "spacious");

    // Machine state and keys outside the backup are untouched.
    for (const char* key : {"settingsWindowWidth", "shelfItems", "startupDidNotFinish", "mediaImageWatermarkLogoPath"})
        EXPECT_TRUE(platform::Plist::equal(b.persistentValue(key), bBefore.value(key))) << key;
    for (const QString& key : b.persistentDomain().keys())
        EXPECT_TRUE(SettingsBackupSupport::exportKeys().contains(key) || bBefore.contains(key)) << key.toStdString();
}

TEST_F(SettingsBackupTest, AFileWithoutIslandSettingsKeepsThisMachinesIsland) {
    ASSERT_TRUE(b.applyChanges({{"notchSize", "compact"}, {"featureAvailable.notchLyrics", false}, {"hasOnboarded", false},
                                {"clipboardHistoryLimit", qlonglong(200)}}));
    const QString file = path("no-island.plist");
    ASSERT_TRUE(writeFile(file, xml(QVariantMap{{"quorvelleBackupVersion", qlonglong(1)},
                                                {"settings", QVariantMap{{"hasOnboarded", true}}}})));
    importIntoB(file);
    ASSERT_EQ(dialogs.confirmations().size(), 1);
    EXPECT_EQ(dialogs.confirmations().first().title, texts.importConfirmTitle);
    EXPECT_EQ(dialogs.confirmations().first().text, texts.importMissingIslandBody);
    EXPECT_EQ(dialogs.confirmations().first().actionTitle, texts.importAction);
    EXPECT_EQ(b.persistentValue("notchSize"), "compact");
    EXPECT_EQ(b.persistentValue("featureAvailable.notchLyrics"), false);
    EXPECT_EQ(b.persistentValue("hasOnboarded"), true);
    EXPECT_FALSE(b.isStored("clipboardHistoryLimit")); // back to its default
    // The watermark keys are written on every import.
    EXPECT_EQ(b.persistentValue("screenshotWatermarkStyle"), WatermarkStyle().encoded());
    EXPECT_EQ(b.persistentValue("screenshotWatermarkPresets"), "[]");
}

TEST_F(SettingsBackupTest, InvalidFilesLeaveEverySettingAsItWas) {
    ASSERT_TRUE(b.applyChanges({{"hasOnboarded", true}, {"clipboardHistoryLimit", qlonglong(200)}}));
    const QVariantMap before = b.persistentDomain();
    const int savesBefore = b.saves();

    const QByteArray valid = xml(QVariantMap{{"quorvelleBackupVersion", qlonglong(1)},
                                             {"settings", QVariantMap{{"hasOnboarded", false}}}});
    // A well-formed backup just over the size limit: only the limit can refuse it.
    const QByteArray frame = xml(QVariantMap{{"quorvelleBackupVersion", qlonglong(1)},
                                             {"settings", QVariantMap{{"noSuchKey", QString()}}}});
    const QByteArray oversized = xml(QVariantMap{
        {"quorvelleBackupVersion", qlonglong(1)},
        {"settings", QVariantMap{{"noSuchKey", QString(SettingsBackup::maximumFileSize + 1 - frame.size(), 'x')}}}});
    ASSERT_EQ(oversized.size(), SettingsBackup::maximumFileSize + 1);

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"root is a list", xml(QVariantList{qlonglong(1)})},
        {"text file", "hasOnboarded = false\n"},
        {"empty file", ""},
        {"no version", xml(QVariantMap{{"settings", QVariantMap{{"hasOnboarded", false}}}})},
        {"version 2", xml(QVariantMap{{"quorvelleBackupVersion", qlonglong(2)}, {"settings", QVariantMap()}})},
        {"version 1.5", xml(QVariantMap{{"quorvelleBackupVersion", 1.5}, {"settings", QVariantMap()}})},
        {"version a list", xml(QVariantMap{{"quorvelleBackupVersion", QVariantList()}, {"settings", QVariantMap()}})},
        {"settings a list", xml(QVariantMap{{"quorvelleBackupVersion", qlonglong(1)}, {"settings", QVariantList()}})},
        {"truncated", valid.left(valid.size() / 2)},
        {"binary garbage", QByteArray("bplist00") + QByteArray(64, '\xff')},
        {"oversized", oversized},
    };
    for (const Case& c : cases) {
        const QString file = path(QStringLiteral("invalid-%1.plist").arg(&c - cases));
        ASSERT_TRUE(writeFile(file, c.bytes)) << c.name;
        EXPECT_EQ(importIntoB(file).importFailureNote(), texts.invalidFile) << c.name;
    }
    // Not a regular file: a folder, and a pipe that would block a plain read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.plist")).constData(), 0600), 0);
    for (const QString& file : {testsupport::temporaryHome(), path("pipe.plist"), path("missing.plist")})
        EXPECT_EQ(importIntoB(file).importFailureNote(), texts.invalidFile) << file.toStdString();

    EXPECT_TRUE(dialogs.confirmations().isEmpty());
    EXPECT_EQ(differences(b.persistentDomain(), before), "");
    EXPECT_EQ(b.saves(), savesBefore);
    EXPECT_EQ(terminations, 0);

    // A file of exactly the limit is read.
    const QByteArray largest = xml(QVariantMap{
        {"quorvelleBackupVersion", qlonglong(1)},
        {"settings", QVariantMap{{"noSuchKey", QString(SettingsBackup::maximumFileSize - frame.size(), 'x')}}}});
    ASSERT_TRUE(writeFile(path("largest.plist"), largest));
    EXPECT_TRUE(SettingsBackup(b, dialogs, *runtime, "x").readSettings(path("largest.plist")));
}

TEST_F(SettingsBackupTest, CancellingTheConfirmationChangesNothing) {
    ASSERT_TRUE(b.applyChanges({{"hasOnboarded", true}}));
    const QVariantMap before = b.persistentDomain();
    const QString file = exportFrom(a, "backup.plist");
    SettingsBackup backup(b, dialogs, *runtime, "x");
    SettingsBackupActions page(backup, dialogs);
    dialogs.answerNextOpen(file);
    dialogs.answerNextConfirmation(false);
    page.importSettings();
    EXPECT_EQ(dialogs.confirmations().size(), 1);
    EXPECT_EQ(differences(b.persistentDomain(), before), "");
    EXPECT_EQ(terminations, 0);

    page.importSettings(); // the open panel cancelled
    EXPECT_EQ(dialogs.confirmations().size(), 1);
    EXPECT_EQ(page.importFailureNote(), "");
}

TEST_F(SettingsBackupTest, ABinaryPropertyListImportsLikeItsXmlForm) {
    ASSERT_TRUE(a.applyChanges({{"hasOnboarded", true},
                                {"appLanguage", "de"},
                                {"recorderEditorPresets", looks({look(kLookOne, std::nullopt)})},
                                {"notchHoverDelay", 0.5},
                                {"clipboardHistoryLimit", qlonglong(75)}}));
    const QString xmlFile = exportFrom(a, "backup.plist");
    const QString binaryFile = path("backup-binary.plist");
    python("import plistlib, sys\n"
           "root = plistlib.load(open(sys.argv[1], 'rb'))\n"
           "plistlib.dump(root, open(sys.argv[2], 'wb'), fmt=plistlib.FMT_BINARY)\n",
           {xmlFile, binaryFile});
    QFile binary(binaryFile);
    ASSERT_TRUE(binary.open(QIODevice::ReadOnly));
    ASSERT_TRUE(binary.read(8) == "bplist00");

    SettingsBackup reader(b, dialogs, *runtime, "x");
    const auto fromXml = reader.readSettings(xmlFile);
    const auto fromBinary = reader.readSettings(binaryFile);
    ASSERT_TRUE(fromXml && fromBinary);
    EXPECT_EQ(differences(*fromBinary, *fromXml), "");

    SimUserDefaults c;
    registerAll(c);
    importIntoB(binaryFile);
    SettingsBackup backupC(c, dialogs, *runtime, "x");
    EXPECT_EQ(backupC.applyAndRelaunch(*fromXml), SettingsBackup::ApplyResult::Relaunching);
    EXPECT_EQ(differences(b.persistentDomain(), c.persistentDomain()), "");
    EXPECT_EQ(b.persistentValue("appLanguage"), "de");
}

TEST_F(SettingsBackupTest, AnExportedFileIsReadByPlistlib) {
    ASSERT_TRUE(a.applyChanges({{"hasOnboarded", true}, {"appLanguage", "de"}, {"notchHoverDelay", 0.5}}));
    const QString file = exportFrom(a, "backup.plist");
    const QJsonObject seen = QJsonDocument::fromJson(python(
        "import json, plistlib, sys\n"
        "root = plistlib.load(open(sys.argv[1], 'rb'))\n"
        "s = root['settings']\n"
        "print(json.dumps({'keys': sorted(root), 'version': root['quorvelleBackupVersion'],\n"
        "  'versionIsInt': type(root['quorvelleBackupVersion']) is int, 'app': root['quorvelleBackupAppVersion'],\n"
        "  'count': len(s), 'onboarded': s['hasOnboarded'], 'onboardedIsBool': type(s['hasOnboarded']) is bool,\n"
        "  'language': s['appLanguage'], 'hover': s['notchHoverDelay'],\n"
        "  'looksAreData': type(s['recorderEditorPresets']) is bytes}))\n",
        {file})).object();

    const QVariantMap payload = SettingsBackupSupport::payload("3.4.1", [&](const QString& key) { return a.object(key); });
    EXPECT_EQ(seen.value("keys").toArray(), (QJsonArray{"quorvelleBackupAppVersion", "quorvelleBackupVersion", "settings"}));
    EXPECT_EQ(seen.value("version"), 1);
    EXPECT_EQ(seen.value("versionIsInt"), true);
    EXPECT_EQ(seen.value("app"), "3.4.1");
    EXPECT_EQ(seen.value("count"), payload.value("settings").toMap().size());
    EXPECT_EQ(seen.value("onboarded"), true);
    EXPECT_EQ(seen.value("onboardedIsBool"), true);
    EXPECT_EQ(seen.value("language"), "de");
    EXPECT_EQ(seen.value("hover"), 0.5);
    EXPECT_EQ(seen.value("looksAreData"), true);
}

TEST_F(SettingsBackupTest, ExportReportsEachOutcome) {
    SettingsBackup backup(a, dialogs, *runtime, "3.4.1");
    SettingsBackupActions page(backup, dialogs);

    page.exportSettings(); // the save panel cancelled
    EXPECT_EQ(page.exportResult(), "");
    ASSERT_EQ(dialogs.saveRequests().size(), 1);
    EXPECT_EQ(dialogs.saveRequests().first().proposedName, "Quorvelle Settings.plist");

    dialogs.answerNextSave(path("no-such-folder/backup.plist"));
    page.exportSettings();
    EXPECT_EQ(page.exportResult(), texts.exportFailed);

    ASSERT_TRUE(writeFile(path("existing.plist"), "old contents"));
    dialogs.answerNextSave(path("existing.plist"));
    page.exportSettings();
    EXPECT_EQ(page.exportResult(), texts.exported);
    EXPECT_TRUE(backup.readSettings(path("existing.plist")));

    // The note is worded in the language in force when it is read.
    QSignalSpy reworded(&page, &SettingsBackupActions::stateChanged);
    ASSERT_TRUE(L10n::shared().setLanguage(AppLanguage::ptBR));
    EXPECT_EQ(reworded.count(), 1);
    EXPECT_EQ(page.exportResult(), FeatureStrings::backup(AppLanguage::ptBR).exported);
    EXPECT_NE(page.exportResult(), FeatureStrings::backup(AppLanguage::enUS).exported);
}

TEST_F(SettingsBackupTest, ARelaunchThatCannotStartTellsTheUserToRestart) {
    useRelaunchWaiter(path("no-such-waiter"));
    ASSERT_TRUE(a.applyChanges({{"hasOnboarded", true}}));
    const QString file = exportFrom(a, "backup.plist");
    const int savesBefore = b.saves();

    importIntoB(file);
    EXPECT_EQ(terminations, 0);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().title, texts.restartNeededTitle);
    EXPECT_EQ(dialogs.messages().first().text, texts.restartNeededBody);
    // The imported settings are in place and on disk.
    EXPECT_EQ(b.persistentValue("hasOnboarded"), true);
    EXPECT_GT(b.saves(), savesBefore);
    EXPECT_FALSE(b.hasUnsavedChanges());
}

TEST_F(SettingsBackupTest, SettingsThatCannotBeSavedArePutBack) {
    ASSERT_TRUE(b.applyChanges({{"hasOnboarded", false}, {"clipboardHistoryLimit", qlonglong(200)}}));
    ASSERT_TRUE(a.applyChanges({{"hasOnboarded", true}}));
    const QString file = exportFrom(a, "backup.plist");
    const QVariantMap before = b.persistentDomain();
    b.setSavesFail(true);

    EXPECT_EQ(importIntoB(file).importFailureNote(), texts.importNotSaved);
    EXPECT_EQ(differences(b.persistentDomain(), before), "");
    EXPECT_EQ(terminations, 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

} // namespace

// A feature's preparations run once the export's place is chosen, before the settings are read,
// and first in an import; a cancelled panel runs none.
TEST_F(SettingsBackupTest, PreparationsRunAroundExportAndImport) {
    QStringList calls;
    SettingsBackup::addPreparation(
        {[&] { calls << QStringLiteral("export"); }, [&] { calls << QStringLiteral("restore"); }});
    SettingsBackup backup(a, dialogs, *runtime, QStringLiteral("3.4.1"));
    dialogs.answerNextSave(std::nullopt);
    EXPECT_EQ(backup.runExportPanel(), std::nullopt);
    EXPECT_TRUE(calls.isEmpty());

    const QString file = exportFrom(a, "prepared.plist");
    EXPECT_EQ(calls, QStringList{QStringLiteral("export")});
    importIntoB(file);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("export"), QStringLiteral("restore")}));
    SettingsBackup::removePreparations();
}
