#include "core/localization/AlertSoundStrings.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/TextFormat.h"

#include <QtCore/QLocale>
#include <gtest/gtest.h>

void PrintTo(const QString& text, std::ostream* out);

namespace {

const QStringList allSounds = {"Basso", "Blow", "Bottle", "Frog", "Funk", "Glass", "Hero",
                               "Morse", "Ping", "Pop", "Purr", "Sosumi", "Submarine", "Tink"};

} // namespace

TEST(CatalogMethods, ConnectedDevicesHaveOnePhraseForOneAndOneFormatForEveryOtherCount) {
    const struct {
        AppLanguage language;
        qint64 count;
        const char16_t* expected;
    } cases[] = {
        {AppLanguage::enUS, 0, u"0 devices connected"},
        {AppLanguage::enUS, 1, u"1 device connected"},
        {AppLanguage::enUS, 2, u"2 devices connected"},
        {AppLanguage::enUS, 1234567, u"1234567 devices connected"},
        {AppLanguage::ru, 0, u"Подключено устройств: 0"},
        {AppLanguage::ru, 1, u"Подключено 1 устройство"},
        {AppLanguage::ru, 2, u"Подключено устройств: 2"},
        {AppLanguage::ru, 21, u"Подключено устройств: 21"},
    };
    for (const auto& c : cases) {
        // Russian is not complete yet; its texts are read where they are written.
        const ConnectedDevicesFeatureStrings& record = ConnectedDevicesFeatureStrings::translated(c.language);
        EXPECT_EQ(record.formattedCount(c.count), QString::fromUtf16(c.expected)) << c.count;
    }
}

TEST(CatalogMethods, AlertSoundsAreNamedAndSortedInTheLanguage) {
    EXPECT_EQ(AlertSoundStrings::displayName("Basso", AppLanguage::enUS), QStringLiteral("Mezzo"));
    for (AppLanguage language : {AppLanguage::ja, AppLanguage::ko, AppLanguage::zhHans, AppLanguage::zhTW, AppLanguage::zhHK})
        EXPECT_EQ(AlertSoundStrings::displayName("Basso", language), QStringLiteral("Mezzo"));
    EXPECT_EQ(AlertSoundStrings::displayName("Basso", AppLanguage::ru), QStringLiteral("Меццо"));
    EXPECT_EQ(AlertSoundStrings::displayName("Basso", AppLanguage::uk), QStringLiteral("Мецо"));
    EXPECT_EQ(AlertSoundStrings::displayName("Morse", AppLanguage::ptBR), QStringLiteral("Morse"));
    // Names outside the table come back as they are.
    EXPECT_EQ(AlertSoundStrings::displayName("basso", AppLanguage::enUS), QStringLiteral("basso"));
    EXPECT_EQ(AlertSoundStrings::displayName("Chime", AppLanguage::de), QStringLiteral("Chime"));

    EXPECT_EQ(AlertSoundStrings::sortedNames(allSounds, AppLanguage::enUS),
              QStringList({"Tink", "Blow", "Pop", "Glass", "Funk", "Hero", "Frog", "Basso", "Bottle", "Purr", "Morse",
                           "Ping", "Sosumi", "Submarine"}));
    EXPECT_EQ(AlertSoundStrings::sortedNames(allSounds, AppLanguage::ru),
              QStringList({"Blow", "Bottle", "Hero", "Tink", "Glass", "Basso", "Submarine", "Morse", "Frog", "Pop", "Ping",
                           "Sosumi", "Funk", "Purr"}));
    // A name that reads like another sound's display name ties with it; the system names decide.
    const QStringList withTie = AlertSoundStrings::sortedNames({"Mezzo", "Tink", "Basso"}, AppLanguage::enUS);
    EXPECT_EQ(withTie, QStringList({"Tink", "Basso", "Mezzo"}));
    EXPECT_TRUE(AlertSoundStrings::sortedNames({}, AppLanguage::enUS).isEmpty());
    EXPECT_EQ(AlertSoundStrings::sortedNames({"Pop", "Blow", "Pop"}, AppLanguage::de), QStringList({"Pop", "Pop", "Blow"}));
}

TEST(CatalogMethods, KeepAwakeStatusGoesByTheWholeSetOfConditions) {
    const KeepAwakeAutomationStrings& text = FeatureStrings::keepAwakeAutomation(AppLanguage::enUS);
    const struct {
        QStringList met;
        const char* expected;
    } cases[] = {
        {{"externalDisplay"}, "Active while an external display is connected"},
        {{"power"}, "Active while connected to power"},
        {{"runningApps"}, "Active while a selected app is running"},
        {{"externalDisplay", "power"}, "Active because an automatic condition is met"},
        {{"power", "runningApps", "externalDisplay"}, "Active because an automatic condition is met"},
        {{}, "Active because an automatic condition is met"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text.activeStatus(c.met), QString::fromUtf8(c.expected)) << c.met.join(u',').toStdString();
    EXPECT_EQ(text.caption(true), QStringLiteral("Starts only when every selected condition is active."));
    EXPECT_EQ(text.caption(false), QStringLiteral("Starts when any selected condition is active."));
}

TEST(CatalogMethods, IslandEditorFillsNamesVerbatimAndSummarisesPagesByPosition) {
    const NotchEditorStrings& text = FeatureStrings::notchEditor(AppLanguage::enUS);
    EXPECT_EQ(text.summary(0), QStringLiteral("Playback, volume, brightness and your shortcuts."));
    EXPECT_EQ(text.summary(14), QStringLiteral("Claude Code and Codex usage, limits and costs."));
    EXPECT_TRUE(text.summary(15).isNull());
    EXPECT_TRUE(text.summary(-1).isNull());
    EXPECT_EQ(text.enableFeature(QString()), QStringLiteral("Enable “” in Features."));
    EXPECT_EQ(text.enableSetting(QStringLiteral("50% %@ off")), QStringLiteral("Enable “50% %@ off” in its settings."));
    EXPECT_EQ(NotchEditorStrings::translated(AppLanguage::tr).showPage(QStringLiteral("Müzik")),
              QStringLiteral("İçerik sekmesinde “Müzik” sayfasını gösterin."));
    // The hover delay is written in the interface language's decimal style.
    EXPECT_EQ(TextFormat::fill(FeatureStrings::notchEditor(AppLanguage::ptBR).activationTimeFormat, {1.5},
                               QLocale(QLocale::Portuguese, QLocale::Brazil)),
              QStringLiteral("1,50 s"));
    EXPECT_EQ(TextFormat::fill(NotchEditorStrings::translated(AppLanguage::ko).activationTimeFormat, {0.25},
                               QLocale(QLocale::Korean)),
              QStringLiteral("0.25초"));
}

TEST(CatalogMethods, AgentTextsFillTheirValuesWhereTheLanguagePutsThem) {
    const NotchAgentStrings& english = FeatureStrings::notchAgents(AppLanguage::enUS);
    EXPECT_EQ(english.planMultiple(QStringLiteral("3.2×"), QStringLiteral("Claude Max")),
              QStringLiteral("3.2× the price of Claude Max"));
    EXPECT_EQ(NotchAgentStrings::translated(AppLanguage::tr).planMultiple(QStringLiteral("3.2×"), QStringLiteral("Claude Max")),
              QStringLiteral("Claude Max fiyatının 3.2×"));
    EXPECT_EQ(english.tokens(QStringLiteral("%@ 5%")), QStringLiteral("%@ 5% tokens"));
    EXPECT_EQ(english.period(2), QStringLiteral("30 days"));
    EXPECT_EQ(english.card(2), QStringLiteral("Now"));
    EXPECT_EQ(english.card(6), QStringLiteral("Activity"));
    EXPECT_TRUE(english.card(7).isNull());
    const struct {
        AppLanguage language;
        const char16_t* cost;
    } costs[] = {{AppLanguage::enUS, u"API value"}, {AppLanguage::ptBR, u"Valor de API"}, {AppLanguage::es, u"Valor de API"},
                 {AppLanguage::ru, u"Стоимость по API"}, {AppLanguage::sk, u"Hodnota API"}, {AppLanguage::uk, u"Вартість API"},
                 {AppLanguage::ja, u"API換算額"},       {AppLanguage::fr, u"Valeur API"}};
    for (const auto& c : costs)
        EXPECT_EQ(NotchAgentStrings::translated(c.language).readoutTitle(2), QString::fromUtf16(c.cost)) << int(c.language);
    EXPECT_EQ(english.readoutTitle(0), QStringLiteral("Time"));
    EXPECT_EQ(english.readoutTitle(3), QStringLiteral("Limit"));
    // The field keeps its own initial.
    EXPECT_EQ(NotchAgentStrings::translated(AppLanguage::ptBR).apiValue, QStringLiteral("valor de API"));
}

TEST(CatalogMethods, PickersFollowTheCaseOrderOrTheCaseName) {
    const ScreenshotFeatureStrings& shot = FeatureStrings::screenshot(AppLanguage::enUS);
    EXPECT_EQ(shot.watermarkColorName(0), QStringLiteral("Red"));
    EXPECT_EQ(shot.watermarkColorName(7), QStringLiteral("White"));
    EXPECT_EQ(shot.watermarkPositionName(0), QStringLiteral("Top left"));
    EXPECT_EQ(shot.watermarkPositionName(1), QStringLiteral("Top center"));
    EXPECT_EQ(shot.watermarkPositionName(3), QStringLiteral("Center left"));
    EXPECT_EQ(shot.watermarkPositionName(4), QStringLiteral("Center"));
    EXPECT_EQ(shot.watermarkPositionName(8), QStringLiteral("Bottom right"));
    EXPECT_EQ(shot.arrowStyleTitle(0), QStringLiteral("Solid"));
    EXPECT_EQ(shot.arrowStyleTitle(4), QStringLiteral("Scribbly"));
    EXPECT_TRUE(shot.watermarkColorName(8).isNull());

    const NotchActivityStrings& activity = FeatureStrings::notchActivities(AppLanguage::enUS);
    EXPECT_EQ(activity.phase(u"stopwatch"), QStringLiteral("Stopwatch"));
    EXPECT_EQ(activity.phase(u"shortBreak"), QStringLiteral("Short break"));
    EXPECT_TRUE(activity.phase(u"pomodoro").isNull());
    EXPECT_EQ(TextFormat::fill(NotchActivityStrings::translated(AppLanguage::zhHans).sessionProgress, {2, 4}, QLocale::c()),
              QStringLiteral("第 2 次，共 4 次"));

    const WindowLayoutFeatureStrings& layout = FeatureStrings::windowLayout(AppLanguage::enUS);
    EXPECT_EQ(layout.placementTitle(u"marginMaximize"), QStringLiteral("Maximize with Margin"));
    EXPECT_EQ(layout.placementTitle(u"fullScreen"), QStringLiteral("Full Screen"));
    EXPECT_EQ(layout.placementTitle(u"previousDisplay"), QStringLiteral("Previous display"));
    EXPECT_EQ(layout.placementTitle(u"leftHalf"), QStringLiteral("Left"));
    EXPECT_TRUE(layout.placementTitle(u"halves").isNull());
    EXPECT_EQ(WindowLayoutFeatureStrings::translated(AppLanguage::ja).centerThird,
              WindowLayoutFeatureStrings::translated(AppLanguage::ja).middleThird);

    const MouseExceptionStrings& exceptions = FeatureStrings::mouseExceptions(AppLanguage::enUS);
    EXPECT_EQ(exceptions.caption(u"focusFollowsMouse"), QStringLiteral("Hovering does not change focus or raise a window in these apps."));
    EXPECT_EQ(exceptions.caption(u"superKey"), exceptions.captionSuperKey);
    EXPECT_TRUE(exceptions.caption(u"scroll").isNull());

    const RadialMenuFeatureStrings& radial = FeatureStrings::radialMenu(AppLanguage::enUS);
    EXPECT_EQ(radial.colorTitle(0), QStringLiteral("Accent"));
    EXPECT_EQ(radial.colorTitle(11), QStringLiteral("Graphite"));
    EXPECT_EQ(radial.presetTitle(3), QStringLiteral("Window layout"));
    EXPECT_EQ(radial.profileDisplayName(QString()), QStringLiteral("General"));
    EXPECT_EQ(radial.profileDisplayName(QStringLiteral("Editing")), QStringLiteral("Editing"));
    EXPECT_EQ(radial.activationModeTitle(2), QStringLiteral("Hold to select"));

    const CommandBarFeatureStrings& bar = FeatureStrings::commandBar(AppLanguage::enUS);
    EXPECT_EQ(bar.placeholderLabel(0), QStringLiteral("what you type"));
    EXPECT_EQ(bar.placeholderLabel(3), QStringLiteral("today"));

    const QuitProtectionStrings& quit = FeatureStrings::quitProtection(AppLanguage::enUS);
    EXPECT_EQ(quit.holdHUDFormat(u"close"), QStringLiteral("Hold %@ to close"));
    EXPECT_EQ(quit.extraHUDFormat(u"quit"), QStringLiteral("Use %@ to quit"));
    EXPECT_EQ(TextFormat::fill(quit.doubleHUDFormat(u"quit"), {QStringLiteral("⌘Q")}, QLocale::c()),
              QStringLiteral("Press ⌘Q again to quit"));
    EXPECT_TRUE(QuitProtectionStrings::translated(AppLanguage::de).holdHUDFormat(u"quit").startsWith(QLatin1String("%@")));

    EXPECT_EQ(FeatureStrings::monitorAlerts(AppLanguage::enUS).cooldownTitle(60), QStringLiteral("1 hour"));
    EXPECT_TRUE(FeatureStrings::monitorAlerts(AppLanguage::enUS).cooldownTitle(10).isNull());
    EXPECT_EQ(TextFormat::fill(FeatureStrings::monitorAlerts(AppLanguage::enUS).cpuBodyFormat, {90}, QLocale::c()),
              QStringLiteral("CPU stayed above 90% for a few seconds."));
    EXPECT_EQ(FeatureStrings::quickToggles(AppLanguage::enUS).darkModeTitle(false), QStringLiteral("Switch to dark mode"));
    EXPECT_EQ(FeatureStrings::quickToggles(AppLanguage::enUS).hiddenFilesTitle(true), QStringLiteral("Hide hidden files"));
    EXPECT_EQ(FeatureStrings::recorder(AppLanguage::enUS).laneTitle(3), QStringLiteral("Blur"));
    EXPECT_EQ(FeatureStrings::recorder(AppLanguage::enUS).smoothingTitle(3), QStringLiteral("Cinematic"));
    EXPECT_EQ(FeatureStrings::switcherAppRules(AppLanguage::enUS).ruleTitle(2), QStringLiteral("Never show"));
    EXPECT_EQ(WhatsAppOrganizerStrings::localized(AppLanguage::enUS).layoutTitle(1), QStringLiteral("By file type"));
    EXPECT_EQ(FeatureStrings::whatsAppDownloads(AppLanguage::enUS).categoryName(5), QStringLiteral("Other"));
    EXPECT_EQ(FeatureStrings::fanControl(AppLanguage::enUS).temperatureSourceName(4), QStringLiteral("Hottest GPU"));
    EXPECT_EQ(FeatureStrings::wallpaper(AppLanguage::enUS).emptyText(1), QStringLiteral("No pictures added yet"));
    EXPECT_EQ(FeatureStrings::scratchpad(AppLanguage::enUS).retentionOption(2), QStringLiteral("After a week unused"));
}

TEST(CatalogMethods, KeysAndButtonsAreNamedTheLanguagesWay) {
    const struct {
        AppLanguage language;
        std::optional<QString> symbol;
        const char16_t* expected;
    } keys[] = {
        {AppLanguage::enUS, std::nullopt, u"Caps Lock"},       {AppLanguage::enUS, QStringLiteral("⌘"), u"Right ⌘"},
        {AppLanguage::es, std::nullopt, u"Bloq Mayús"},        {AppLanguage::ja, std::nullopt, u"Caps Lock"},
        {AppLanguage::fr, QStringLiteral("⌥"), u"⌥ droite"}, {AppLanguage::zhHans, QStringLiteral("⌥"), u"右侧⌥"},
    };
    for (const auto& k : keys)
        EXPECT_EQ(SuperKeyStrings::translated(k.language).sourceLabel(k.symbol), QString::fromUtf16(k.expected));
    const SuperKeyStrings& superKey = FeatureStrings::superKey(AppLanguage::enUS);
    EXPECT_EQ(superKey.mappingFailure(0), superKey.mappingForeignMapping);
    EXPECT_EQ(superKey.mappingFailure(2), superKey.keyboardTapRefused);
    EXPECT_TRUE(superKey.mappingFailure(3).isNull());

    const MouseButtonFeatureStrings& mouse = FeatureStrings::mouseButtons(AppLanguage::enUS);
    EXPECT_EQ(mouse.buttonName(3), QStringLiteral("Back side button"));
    EXPECT_EQ(mouse.buttonName(4), QStringLiteral("Forward side button"));
    EXPECT_EQ(mouse.buttonName(-2), QStringLiteral("Side wheel left"));
    EXPECT_EQ(mouse.buttonName(-1), QStringLiteral("Side wheel right"));
    EXPECT_EQ(mouse.buttonName(5), QStringLiteral("Button 6"));
    EXPECT_EQ(MouseButtonFeatureStrings::translated(AppLanguage::ja).buttonName(5), QStringLiteral("ボタン 6"));
}

TEST(CatalogMethods, CountsPickTheirTextAndFillPlainDigits) {
    const AppUpdateStrings& updates = FeatureStrings::appUpdates(AppLanguage::enUS);
    EXPECT_EQ(updates.notificationBody(1), QStringLiteral("One app has a newer version."));
    EXPECT_EQ(updates.notificationBody(3), QStringLiteral("3 apps have a newer version."));
    EXPECT_EQ(TextFormat::fill(updates.updateSelectedFormat, {12}, QLocale(QLocale::German)), QStringLiteral("Update 12"));
    EXPECT_EQ(updates.sourceBadge(0), QStringLiteral("Homebrew"));
    EXPECT_EQ(updates.sourceButton(1), QStringLiteral("Software center"));
    EXPECT_EQ(updates.sourceButtonHelp(2), QStringLiteral("Opens the app so its own updater can finish"));
    EXPECT_EQ(updates.frequencyTitle(0), QStringLiteral("Off"));

    const MediaImageConverterStrings& converter = MediaImageConverterStrings::localized(AppLanguage::enUS);
    EXPECT_EQ(converter.batchTitle(3, 0), QStringLiteral("3 images saved"));
    EXPECT_EQ(converter.batchTitle(2, 1), QStringLiteral("2 saved, 1 failed"));
    EXPECT_TRUE(converter.sizeChange(100, 100, QStringLiteral("0 KB")).isEmpty());
    EXPECT_EQ(converter.sizeChange(200, 100, QStringLiteral("100 bytes")), QStringLiteral("100 bytes saved"));
    EXPECT_EQ(converter.sizeChange(100, 200, QStringLiteral("100 bytes")), QStringLiteral("100 bytes larger"));
    EXPECT_EQ(converter.resizeKindTitle(4), QStringLiteral("Custom"));
    EXPECT_EQ(converter.watermarkKindTitle(3), QStringLiteral("Text + logo"));

    // Japanese writes the process ID before the port, by position.
    EXPECT_EQ(TextFormat::fill(PortManagerFeatureStrings::translated(AppLanguage::ja).terminateMessageFormat, {8080, 4242},
                               QLocale::c()),
              QStringLiteral("PID 4242を終了してポート8080を閉じます。"));
    EXPECT_EQ(TextFormat::fill(FeatureStrings::feedback(AppLanguage::enUS).charactersFormat, {1999}, QLocale(QLocale::German)),
              QStringLiteral("1999 of 2000 characters"));
}
