#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "platform/settings/SimUserDefaults.h"
#include "shortcuts/GlobalShortcutRole.h"
#include "shortcuts/ShortcutRecordingCaption.h"
#include "shortcuts/SymbolicHotKeys.h"

#include <gtest/gtest.h>

namespace {
using M = GlobalShortcutModifiers;
using R = GlobalShortcutRole;
const GlobalShortcut controlOptionCommandK(40, M::control | M::option | M::command);

auto allAvailable = [](AppFeature) { return true; };
auto allOn = [](const QString&) { return true; };
} // namespace

TEST(GlobalShortcutRole, CatalogueFacts) {
    ASSERT_EQ(R::allCases().size(), 28u);
    QSet<QString> keys;
    QList<GlobalShortcut> defaults;
    for (R role : R::allCases()) {
        keys.insert(role.storageKey());
        EXPECT_FALSE(defaults.contains(role.defaultShortcut())) << role.storageKey().toStdString();
        defaults.append(role.defaultShortcut());
        EXPECT_EQ(role.id(), role.storageKey());
    }
    EXPECT_EQ(keys.size(), 28);
    EXPECT_EQ(R(R::screenRecorder).storageKey(), "recorderShortcut");
    EXPECT_EQ(R(R::pointerNextDisplay).storageKey(), "pointerDisplayShortcut");
    EXPECT_EQ(R(R::pointerNextDisplay).feature(), AppFeature::windowLayout);
    EXPECT_EQ(R(R::shelf).requiredEnableKeys(), (QStringList{"shelfEnabled", "shelfShortcutEnabled"}));
    EXPECT_EQ(R(R::recentCaptures).requiredEnableKeys(), QStringList{"recentCapturesShortcutEnabled"});
    EXPECT_EQ(R(R::switcher).permittedSystemShortcutIDs(), (QSet<qint32>{1, 2}));
    EXPECT_EQ(R(R::switcherWindow).permittedSystemShortcutIDs(), (QSet<qint32>{27, 220}));
    EXPECT_TRUE(R(R::keepAwake).permittedSystemShortcutIDs().isEmpty());
    int takeOver = 0;
    for (R role : R::allCases())
        takeOver += role.supportsTakeOver() ? 1 : 0;
    EXPECT_EQ(takeOver, 25);
    EXPECT_FALSE(R(R::radialMenu).supportsTakeOver());
    EXPECT_TRUE(R(R::keyboardBrightnessIncrease).isKeyboardBrightness());
    EXPECT_FALSE(R(R::displayBrightnessIncrease).isKeyboardBrightness());

    const QList<AppFeature> silenced = R::featuresToSilenceWhileRecording();
    EXPECT_EQ(silenced.size(), 20);
    EXPECT_EQ(silenced.first(), AppFeature::keepAwake);
    EXPECT_EQ(silenced.last(), AppFeature::windowLayout);
    EXPECT_EQ(silenced.at(silenced.size() - 2), AppFeature::brightness);

    EXPECT_EQ(R::captureRoles({R::colorPicker, R::keepAwake, R::screenshotClipboard, R::screenshot}),
              (QList<R>{R::screenshot, R::colorPicker, R::screenshotClipboard}));
    QList<R> all(R::allCases().begin(), R::allCases().end());
    EXPECT_EQ(R::captureRoles(all), R::captureDisplayOrder());
}

TEST(GlobalShortcutRole, AvailabilityAndActivity) {
    const auto onlyRecorder = [](AppFeature f) { return f == AppFeature::screenRecorder; };
    EXPECT_TRUE(R(R::recentCaptures).isAvailable(onlyRecorder));
    EXPECT_FALSE(R(R::screenshot).isAvailable(onlyRecorder));
    EXPECT_EQ(R::availableRoles(onlyRecorder), (QList<R>{R::recentCaptures, R::screenRecorder}));
    const auto onlyRecorderSwitch = [](const QString& key) { return key == "recorderShortcutEnabled"; };
    EXPECT_EQ(R::activeRoles(onlyRecorderSwitch, onlyRecorder), QList<R>{R::screenRecorder});
}

TEST(GlobalShortcutRole, ConflictsReadTheSettingsAsTheyAre) {
    platform::SimUserDefaults defaults;
    bool hotkeyOn = true;
    const auto isOn = [&](const QString& key) { return key != DefaultsKey::hotkeyEnabled || hotkeyOn; };
    EXPECT_EQ(R::conflict(controlOptionCommandK, std::nullopt, defaults, isOn, allAvailable), R(R::keepAwake));
    hotkeyOn = false;
    EXPECT_EQ(R::conflict(controlOptionCommandK, std::nullopt, defaults, isOn, allAvailable), std::nullopt);
    EXPECT_EQ(R::conflict(controlOptionCommandK, std::nullopt, defaults, isOn, allAvailable, true), R(R::keepAwake));
    const auto keepAwakeMissing = [](AppFeature f) { return f != AppFeature::keepAwake; };
    EXPECT_EQ(R::conflict(controlOptionCommandK, std::nullopt, defaults, allOn, keepAwakeMissing, true), std::nullopt);

    const GlobalShortcut screenshot = GlobalShortcut::screenshotDefault;
    EXPECT_EQ(R::conflict(screenshot, R::screenshot, defaults, allOn, allAvailable), std::nullopt);
    EXPECT_EQ(R::conflict(screenshot, std::nullopt, defaults, allOn, allAvailable), R(R::screenshot));

    // A stored change counts at once; garbage counts as the default.
    defaults.setValue(DefaultsKey::shelfShortcut, "control+shift:40");
    EXPECT_EQ(R::conflict(GlobalShortcut(40, M::control | M::shift), std::nullopt, defaults, allOn, allAvailable),
              R(R::shelf));
    defaults.setValue(DefaultsKey::shelfShortcut, "nonsense");
    EXPECT_EQ(R::conflict(GlobalShortcut::shelfDefault, std::nullopt, defaults, allOn, allAvailable), R(R::shelf));
}

namespace {
LiveSystemShortcut live(qint32 id, qint64 key, quint64 flags, bool enabled = true) {
    return LiveSystemShortcut(id, key, flags, enabled);
}
QVariantMap storedEntry(const QVariant& enabled, const QVariantList& parameters, const QString& type = "standard") {
    return {{"enabled", enabled}, {"value", QVariantMap{{"type", type}, {"parameters", parameters}}}};
}
} // namespace

TEST(SystemShortcutConflicts, LiveAndStoredTables) {
    constexpr quint64 ctrl = 0x40000, shift = 0x20000, cmd = 0x100000, fn = 0x800000;
    const GlobalShortcut controlUp(126, M::control);
    const GlobalShortcut controlA(0, M::control);
    const auto noStoredTable = [] { return std::optional<QVariantMap>(); };
    const struct {
        const char* what;
        GlobalShortcut shortcut;
        QList<LiveSystemShortcut> entries;
        bool conflict;
    } liveCases[] = {
        {"equal and on", controlA, {live(7, 0, ctrl)}, true},
        {"equal but off", controlA, {live(7, 0, ctrl, false)}, false},
        {"superset of modifiers", controlA, {live(7, 0, ctrl | shift)}, false},
        {"fn entry, arrow key", controlUp, {live(7, 126, ctrl | fn)}, true},
        {"fn entry, letter key", controlA, {live(7, 0, ctrl | fn)}, false},
        {"no key", GlobalShortcut(65535, M::control), {live(7, 65535, ctrl)}, false},
    };
    for (const auto& c : liveCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GlobalShortcut::conflictsWithSystemShortcut(c.shortcut, c.entries, noStoredTable, {}), c.conflict);
    }

    // Command-Tab is the switcher's own; only without a role is it a conflict.
    const QList<LiveSystemShortcut> withCommandTab{live(1, 48, cmd)};
    EXPECT_FALSE(GlobalShortcut::conflictsWithSystemShortcut(GlobalShortcut::switcherDefault, withCommandTab, noStoredTable,
                                                             R(R::switcher).permittedSystemShortcutIDs()));
    EXPECT_TRUE(GlobalShortcut::conflictsWithSystemShortcut(GlobalShortcut::switcherDefault, withCommandTab, noStoredTable, {}));

    // An absent or empty live table falls back to the stored one, which is read only then.
    int reads = 0;
    const QVariantMap stored{
        {"10", storedEntry(true, {65535LL, 0LL, qlonglong(ctrl)})},
        {"11", storedEntry(true, {65535LL, 1LL, qlonglong(ctrl)}, "other")},
        {"12", storedEntry(true, {65535LL, 2LL})},
        {"13", storedEntry(false, {65535LL, 3LL, qlonglong(ctrl)})},
        {"14", storedEntry("yes", {65535LL, 4LL, qlonglong(ctrl)})},
        {"15", storedEntry(true, {65535LL, 126LL, qlonglong(ctrl | fn)})},
        {"16", storedEntry(true, {65535LL, 5LL, qlonglong(ctrl | fn)})},
        {" 17", storedEntry(true, {65535LL, 6LL, qlonglong(ctrl)})},
    };
    const auto supplier = [&] {
        ++reads;
        return std::optional<QVariantMap>(stored);
    };
    EXPECT_TRUE(GlobalShortcut::conflictsWithSystemShortcut(controlA, withCommandTab, supplier, {}) == false);
    EXPECT_EQ(reads, 0);
    const struct {
        qint64 key;
        bool conflict;
    } storedCases[] = {{0, true}, {1, false}, {2, false}, {3, false}, {4, false}, {126, true}, {5, false}, {6, true}};
    for (const auto& c : storedCases) {
        SCOPED_TRACE(c.key);
        const GlobalShortcut s(c.key, M::control);
        EXPECT_EQ(GlobalShortcut::conflictsWithSystemShortcut(s, std::nullopt, supplier, {}), c.conflict);
        EXPECT_EQ(GlobalShortcut::conflictsWithSystemShortcut(s, QList<LiveSystemShortcut>{}, supplier, {}), c.conflict);
    }
    EXPECT_FALSE(GlobalShortcut::conflictsWithSystemShortcut(controlA, std::nullopt, supplier, {10}));
    // " 17" is no id: it stays whatever is permitted.
    EXPECT_TRUE(GlobalShortcut::conflictsWithSystemShortcut(GlobalShortcut(6, M::control), std::nullopt, supplier, {17}));
    EXPECT_FALSE(GlobalShortcut::conflictsWithSystemShortcut(controlA, std::nullopt, noStoredTable, {}));
}

TEST(GlobalShortcutRole, GroupsFollowTheirFeatureButKeyboardBrightnessIsInput) {
    const std::pair<R::Case, FeatureGroup> cases[] = {
        {R::keepAwake, FeatureGroup::energyDisplay},
        {R::displayBrightnessIncrease, FeatureGroup::energyDisplay},
        {R::keyboardBrightnessIncrease, FeatureGroup::mouseKeyboard},
        {R::keyboardBrightnessDecrease, FeatureGroup::mouseKeyboard},
        {R::switcher, FeatureGroup::windowsDock},
        {R::clipboard, FeatureGroup::clipboardFiles},
        {R::micMute, FeatureGroup::sound},
        {R::snippetLibrary, FeatureGroup::mouseKeyboard},
        {R::screenshot, FeatureGroup::tools},
    };
    for (const auto& [role, group] : cases)
        EXPECT_EQ(R(role).group(), group) << R(role).storageKey().toStdString();
}

TEST(GlobalShortcutRole, TitlesAndTheRecordingHintInTheInterfaceLanguage) {
    L10n& l10n = L10n::shared();
    ASSERT_TRUE(l10n.setLanguage(AppLanguage::enUS));
    const Strings& en = l10n.s();
    QSet<QString> titles;
    for (R role : R::allCases()) {
        EXPECT_FALSE(role.title(AppLanguage::enUS).isEmpty()) << role.storageKey().toStdString();
        titles.insert(role.title(AppLanguage::enUS));
    }
    EXPECT_EQ(titles.size(), 28);
    EXPECT_EQ(R(R::keepAwake).title(AppLanguage::enUS), "Keep awake");
    EXPECT_EQ(R(R::clipboard).title(AppLanguage::enUS), "Clipboard");
    EXPECT_EQ(R(R::snippetLibrary).title(AppLanguage::enUS), "Quick snippet menu");
    EXPECT_EQ(R(R::screenRecorder).title(AppLanguage::enUS), "Screen recording");
    EXPECT_EQ(R(R::pointerNextDisplay).title(AppLanguage::enUS), "Move pointer to next display");
    EXPECT_EQ(ShortcutRecordingCaption::text(en, false), "Press the new shortcut Escape cancels.");
    EXPECT_EQ(ShortcutRecordingCaption::text(en, true), "Press the new shortcut Escape cancels. Delete clears.");

    // Central and catalog fields alike come from the language asked for.
    ASSERT_TRUE(l10n.setLanguage(AppLanguage::ptBR));
    const Strings& pt = Strings::forLanguage(AppLanguage::ptBR);
    EXPECT_EQ(R(R::keepAwake).title(AppLanguage::ptBR), pt.keepAwakeTitle);
    EXPECT_EQ(R(R::screenshotFullScreen).title(AppLanguage::ptBR), "Capturar a tela inteira");
    EXPECT_EQ(ShortcutRecordingCaption::text(pt, false), pt.shortcutRecording + ' ' + pt.shortcutEscapeHint);
    l10n.setLanguage(AppLanguage::enUS);
}
