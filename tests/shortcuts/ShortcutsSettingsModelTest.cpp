#include "ShortcutsTestSupport.h"
#include "core/features/FeatureRuntime.h"
#include "core/features/FeatureServices.h"
#include "core/localization/AppFeatureTexts.h"
#include "core/localization/FeatureStrings.h"
#include "core/settings/DefaultsKey.h"
#include "settings/SettingsRouter.h"
#include "shortcuts/ShortcutEntryModel.h"
#include "shortcuts/ShortcutsSettingsModel.h"

#include <gtest/gtest.h>

namespace {
using R = GlobalShortcutRole;
using F = AppFeature;
using G = FeatureGroup;

struct Page : ShortcutsFixture {
    FeatureServices services;
    FeatureRuntime runtime{defaults, services};
    SettingsRouter router;
    ShortcutsPageProviders providers;
    QList<AppFeature> synced;
    std::unique_ptr<ShortcutsSettingsModel> model;

    Page() {
        for (AppFeature feature : allAppFeatures)
            services.bind(feature, [this, feature] { synced << feature; });
    }
    ShortcutsSettingsModel& make() {
        model = std::make_unique<ShortcutsSettingsModel>(
            ShortcutsSettingsModel::Services{defaults, runtime, l10n, router, rowServices(), providers});
        return *model;
    }

    // Per listed group: each entry as "feature:count" for a collapsible one, "role" for a single row.
    QStringList layout() const {
        QStringList lines;
        for (const auto& [group, entries] : model->groups()) {
            QStringList shown;
            for (ShortcutEntryModel* entry : entries) {
                if (entry->collapsible()) {
                    shown << entry->title() + ':' + entry->countText();
                } else {
                    shown << qobject_cast<ShortcutPreferenceRowModel*>(entry->rows().first())->roleKey();
                }
            }
            lines << rawValue(group) + " = " + shown.join(", ");
        }
        return lines;
    }
    // What the display brightness lends: a keyboard light, and whether its hot keys were refused.
    void lendBrightness(std::function<bool(const QString&)> registrationFailed = {}) {
        ShortcutsPageEntry brightness;
        brightness.offersRole = [](GlobalShortcutRole) { return true; };
        brightness.registrationFailed = std::move(registrationFailed);
        providers.provide(AppFeature::brightness, std::move(brightness));
    }
    // What the window layout lends: its 41 action rows, and what else it says.
    void lendWindowLayout(std::function<bool()> hasActiveShortcut = {},
                          std::function<std::optional<QString>(const GlobalShortcut&)> conflictTitle = {}) {
        ShortcutsPageEntry layout;
        layout.leadingRowCount = 41;
        layout.hasActiveShortcut = std::move(hasActiveShortcut);
        layout.conflictTitle = std::move(conflictTitle);
        providers.provide(AppFeature::windowLayout, std::move(layout));
    }

    QStringList rowRoles(ShortcutEntryModel* entry) const {
        QStringList roles;
        for (QObject* row : entry->rows())
            roles << qobject_cast<ShortcutPreferenceRowModel*>(row)->roleKey();
        return roles;
    }
};
} // namespace

TEST(ShortcutsSettings, EveryFeatureInstalledGivesTheGroupsInOrder) {
    Page p;
    p.installAll();
    p.lendBrightness();
    p.lendWindowLayout();
    ShortcutsSettingsModel& page = p.make();
    EXPECT_EQ(p.layout(), (QStringList{
                              "windowsDock = App switcher:2, Window layout:42",
                              "mouseKeyboard = snippetLibraryShortcut, Keyboard light:2",
                              "clipboardFiles = clipboardHistoryShortcut, pastePlainShortcut, finderRenameShortcut, shelfShortcut",
                              "sound = soundOutputSwitcherShortcut, micMuteShortcut",
                              "energyDisplay = keepAwakeShortcut, Displays:2",
                              "tools = quickLauncherShortcut, Screen capture:8, cameraPreviewShortcut, radialMenuShortcut, "
                              "scratchpadShortcut, commandBarShortcut",
                          }))
        << p.layout().join('\n').toStdString();
    const QVariantList sections = page.sections();
    ASSERT_EQ(sections.size(), 6);
    const FeatureHubStrings& hub = FeatureStrings::hub(AppLanguage::enUS);
    EXPECT_EQ(sections.at(0).toMap().value("title").toString(), hub.groupWindowsDock);
    EXPECT_EQ(sections.at(5).toMap().value("title").toString(), hub.groupTools);

    EXPECT_EQ(p.rowRoles(page.entry(G::tools, F::screenshot)),
              (QStringList{"screenshotShortcut", "recorderShortcut", "screenOCRShortcut", "colorPickerShortcut",
                           "recentCapturesShortcut", "screenshotFullScreenShortcut", "screenshotLastCaptureShortcut",
                           "screenshotClipboardShortcut"}));
    ShortcutEntryModel* layout = page.entry(G::windowsDock, F::windowLayout);
    EXPECT_EQ(p.rowRoles(layout), QStringList{"pointerDisplayShortcut"});
    EXPECT_TRUE(page.row(R::pointerNextDisplay)->property("reservesClearButtonSpace").toBool());
    EXPECT_FALSE(page.row(R::switcher)->property("reservesClearButtonSpace").toBool());

    ShortcutEntryModel* keyboardLight = page.entry(G::mouseKeyboard, F::brightness);
    EXPECT_EQ(keyboardLight->symbolName(), "keyboard");
    EXPECT_EQ(keyboardLight->sectionAnchor(), "keyboardBrightnessShortcuts");
    EXPECT_EQ(keyboardLight->switchKind(), "keyboardBrightness");
    EXPECT_EQ(keyboardLight->switchTitle(), "Use keyboard brightness shortcuts");
    ShortcutEntryModel* displays = page.entry(G::energyDisplay, F::brightness);
    EXPECT_EQ(displays->switchKind(), "displayBrightness");
    EXPECT_EQ(displays->sectionAnchor(), QString());
    EXPECT_EQ(p.rowRoles(displays), (QStringList{"displayBrightnessDecreaseShortcut", "displayBrightnessIncreaseShortcut"}));

    // Only the screen-capture entry starts open; every role row may conflict with inactive roles.
    for (const auto& [group, entries] : page.groups()) {
        for (ShortcutEntryModel* entry : entries)
            EXPECT_EQ(entry->expanded(), entry == page.entry(G::tools, F::screenshot)) << entry->key().toStdString();
    }
    EXPECT_TRUE(page.row(R::shelf)->property("includeInactiveConflicts").toBool());
}

TEST(ShortcutsSettings, GroupsAndEntriesFollowWhatIsInstalled) {
    Page p;
    p.installAll();
    ShortcutsSettingsModel& page = p.make();
    // No keyboard light: its entry is gone, the snippet library stays alone.
    EXPECT_EQ(p.layout().at(1), "mouseKeyboard = snippetLibraryShortcut");
    EXPECT_EQ(page.row(R::keyboardBrightnessDecrease), nullptr);
    // Without window layout's actions its entry still opens and closes, over its one role.
    ShortcutEntryModel* layout = page.entry(G::windowsDock, F::windowLayout);
    EXPECT_TRUE(layout->collapsible());
    EXPECT_EQ(layout->count(), 1);

    p.runtime.setAvailable({F::textSnippets}, false, false);
    EXPECT_FALSE(p.layout().join('\n').contains("mouseKeyboard"));

    // Of the capture tools only the colour picker.
    p.runtime.setAvailable({F::screenshot, F::screenRecorder, F::screenOCR}, false, false);
    ShortcutEntryModel* capture = page.entry(G::tools, F::screenshot);
    ASSERT_TRUE(p.layout().last().contains("Screen capture:1"));
    EXPECT_TRUE(capture->collapsible());
    EXPECT_TRUE(capture->expanded());
    EXPECT_EQ(p.rowRoles(capture), QStringList{"colorPickerShortcut"});

    // Nothing with a shortcut installed: no group at all.
    p.runtime.setAllAvailable(false);
    EXPECT_TRUE(page.sections().isEmpty());
}

TEST(ShortcutsSettings, SingleRowsNameTheirFeatureOnlyWhenTheTitleDiffers) {
    Page p;
    p.installAll();
    ShortcutsSettingsModel& page = p.make();
    const Strings& s = p.l10n.s();
    const FeatureHubStrings& hub = FeatureStrings::hub(AppLanguage::enUS);
    int named = 0;
    int unnamed = 0;
    for (const auto& [group, entries] : page.groups()) {
        for (ShortcutEntryModel* entry : entries) {
            for (QObject* object : entry->rows()) {
                auto* row = qobject_cast<ShortcutPreferenceRowModel*>(object);
                const QString feature = AppFeatureTexts::hubTitle(row->role().feature(), s, hub, AppLanguage::enUS);
                const QString context = row->property("contextLabel").toString();
                EXPECT_EQ(row->title(), row->role().title(AppLanguage::enUS));
                if (entry->collapsible()) {
                    EXPECT_EQ(context, QString()) << row->roleKey().toStdString();
                } else {
                    EXPECT_EQ(context, feature == row->title() ? QString() : feature) << row->roleKey().toStdString();
                    (context.isEmpty() ? unnamed : named) += 1;
                }
            }
        }
    }
    EXPECT_GT(named, 0);
    EXPECT_GT(unnamed, 0);
}

TEST(ShortcutsSettings, StatusOfRowsAndEntries) {
    Page p;
    p.installAll();
    p.lendBrightness();
    bool layoutActive = false;
    p.lendWindowLayout([&] { return layoutActive; });
    ShortcutsSettingsModel& page = p.make();
    ShortcutEntryModel* layout = page.entry(G::windowsDock, F::windowLayout);
    EXPECT_FALSE(layout->isActive());
    EXPECT_EQ(layout->statusText(), "Inactive");
    p.defaults.setValue(DefaultsKey::pointerDisplayEnabled, true);
    page.refresh();
    EXPECT_TRUE(layout->isActive());
    EXPECT_EQ(page.row(R::pointerNextDisplay)->property("statusText").toString(), "Active");
    EXPECT_TRUE(page.row(R::pointerNextDisplay)->property("statusIsActive").toBool());
    p.defaults.setValue(DefaultsKey::pointerDisplayEnabled, false);
    layoutActive = true;
    page.refresh();
    EXPECT_TRUE(layout->isActive());
    EXPECT_FALSE(page.row(R::pointerNextDisplay)->property("statusIsActive").toBool());

    // The keyboard light's rows follow its switch at once.
    ShortcutEntryModel* keyboardLight = page.entry(G::mouseKeyboard, F::brightness);
    EXPECT_FALSE(keyboardLight->switchOn());
    EXPECT_FALSE(page.row(R::keyboardBrightnessDecrease)->isEnabled());
    EXPECT_TRUE(page.row(R::snippetLibrary)->isEnabled());
    p.synced.clear();
    keyboardLight->toggleSwitch(true);
    EXPECT_TRUE(p.defaults.boolValue(DefaultsKey::keyboardBrightnessShortcutsEnabled));
    EXPECT_TRUE(keyboardLight->switchOn());
    EXPECT_TRUE(page.row(R::keyboardBrightnessIncrease)->isEnabled());
    EXPECT_TRUE(keyboardLight->isActive());
    EXPECT_EQ(p.synced, QList<AppFeature>{F::brightness});
    // What other areas lend is read again when they say it changed.
    p.lendBrightness([](const QString& switchKind) { return switchKind == "keyboardBrightness"; });
    ShortcutsPageEntry superKey;
    superKey.alternativeModifiers = [] { return std::optional<GlobalShortcutModifiers>(GlobalShortcutModifiers{11}); };
    p.providers.provide(AppFeature::superKey, std::move(superKey));
    EXPECT_EQ(keyboardLight->switchWarning(), p.l10n.s().shortcutUnavailable);
    EXPECT_EQ(page.row(R::keepAwake)->superKeyAlternative(), "or Caps Lock + K");
    EXPECT_EQ(page.row(R::shelf)->superKeyAlternative(), "or Caps Lock + D");
    keyboardLight->toggleSwitch(false);
    EXPECT_EQ(keyboardLight->switchWarning(), QString());
}

TEST(ShortcutsSettings, ADeepLinkOpensTheKeyboardLightEveryTime) {
    Page p;
    p.installAll();
    p.lendBrightness();
    const FeatureSettingsDestination keyboardLight{SettingsPage::shortcuts, SettingsSectionAnchor::keyboardBrightnessShortcuts};
    p.router.request(keyboardLight);
    ShortcutsSettingsModel& page = p.make();
    ShortcutEntryModel* entry = page.entry(G::mouseKeyboard, F::brightness);
    EXPECT_TRUE(entry->expanded());
    entry->setExpanded(false);
    EXPECT_FALSE(entry->expanded());
    p.router.request({SettingsPage::shortcuts, std::nullopt});
    EXPECT_FALSE(entry->expanded());
    p.router.request(keyboardLight);
    EXPECT_TRUE(entry->expanded());
    entry->setExpanded(false);
    p.router.request(keyboardLight);
    EXPECT_TRUE(entry->expanded());
    // It never closes anything.
    EXPECT_TRUE(page.entry(G::tools, F::screenshot)->expanded());
}

TEST(ShortcutsSettings, AStoredShortcutResyncsOnlyItsRolesFeatures) {
    Page p;
    p.installAll();
    p.lendWindowLayout({}, [](const GlobalShortcut& s) -> std::optional<QString> {
        if (s == GlobalShortcut(38, GlobalShortcutModifiers::control | GlobalShortcutModifiers::option))
            return QStringLiteral("Left half");
        return std::nullopt;
    });
    ShortcutsSettingsModel& page = p.make();
    const GlobalShortcut free(38, GlobalShortcutModifiers::control | GlobalShortcutModifiers::command);
    p.synced.clear();
    page.row(R::recentCaptures)->capture(free);
    EXPECT_EQ(p.synced, (QList<AppFeature>{F::screenshot, F::screenRecorder}));
    p.synced.clear();
    page.row(R::shelf)->capture(GlobalShortcut(37, GlobalShortcutModifiers::control | GlobalShortcutModifiers::command));
    EXPECT_EQ(p.synced, QList<AppFeature>{F::shelf});

    // The layout's own shortcuts count while it is installed; inactive roles count too.
    ShortcutPreferenceRowModel* shelf = page.row(R::shelf);
    shelf->capture(GlobalShortcut(38, GlobalShortcutModifiers::control | GlobalShortcutModifiers::option));
    EXPECT_EQ(shelf->errorText(), "This shortcut is already used by Left half.");
    shelf->capture(free);
    EXPECT_EQ(shelf->errorText(), "This shortcut is already used by Recent captures.");
    p.runtime.setAvailable({F::windowLayout}, false, false);
    shelf->capture(GlobalShortcut(38, GlobalShortcutModifiers::control | GlobalShortcutModifiers::option));
    EXPECT_EQ(shelf->errorText(), std::nullopt);
}
