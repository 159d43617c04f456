#include "SettingsTestSupport.h"
#include "core/localization/Strings.h"
#include "settings/SettingsDirectory.h"
#include "settings/SettingsSidebarSupport.h"

#include <gtest/gtest.h>

namespace {

using P = SettingsPage;
using A = SettingsSectionAnchor;
using F = AppFeature;

const Strings& english() { return Strings::enUS(); }

QList<SettingsDirectoryCategory> catalogue(SuperKeySource source = SuperKeySource::capsLock) {
    return SettingsDirectory::sections(english(), AppLanguage::enUS, source);
}

SettingsDirectoryItem page(P which, SuperKeySource source = SuperKeySource::capsLock) {
    for (const auto& category : catalogue(source)) {
        for (const auto& item : category.items) {
            if (item.page == which)
                return item;
        }
    }
    ADD_FAILURE() << "no page " << rawValue(which).toStdString();
    return {};
}

QStringList titles(const QList<SettingsSidebarItem>& rows) {
    QStringList list;
    for (const auto& row : rows)
        list.append(row.title);
    return list;
}

QList<int> ids(const QList<SettingsSidebarSection>& sections) {
    QList<int> list;
    for (const auto& section : sections)
        list.append(section.id);
    return list;
}

QList<SettingsSidebarSection> sidebar(const Installed& installed, bool keyboardLight = false) {
    return SettingsDirectory::sidebarSections(english(), AppLanguage::enUS, SuperKeySource::capsLock, installed,
                                              keyboardLight);
}

TEST(SettingsDirectory, SixCategoriesHoldEveryPageOnceWithAKeywordFeatureForEachKeyword) {
    const auto categories = catalogue();
    QList<int> sizes;
    QSet<P> pages;
    QStringList categoryTitles;
    for (const auto& category : categories) {
        sizes.append(int(category.items.size()));
        categoryTitles.append(category.title);
        for (const auto& item : category.items) {
            EXPECT_FALSE(pages.contains(item.page));
            pages.insert(item.page);
            EXPECT_EQ(item.keywords.size(), item.keywordFeatures.size()) << rawValue(item.page).toStdString();
            EXPECT_FALSE(item.title.isEmpty());
            EXPECT_FALSE(item.icon.isEmpty());
        }
    }
    EXPECT_EQ(sizes, (QList<int>{4, 6, 4, 6, 9, 5}));
    EXPECT_EQ(pages.size(), int(settingsPageCount));
    EXPECT_EQ(categoryTitles, (QStringList{"Essentials", "Window controls", "Files", "App management", "Utilities", "App"}));

    const SettingsDirectoryItem general = page(P::general);
    EXPECT_EQ(general.keywords, (QStringList{"Launch at login", "Language", "Appearance", "Dark",
                                             "Stop Music from opening on its own", "Media keys"}));
    EXPECT_EQ(general.keywordFeatures,
              (QList<std::optional<F>>{std::nullopt, std::nullopt, std::nullopt, std::nullopt, F::musicBlock, F::musicBlock}));
    EXPECT_EQ(page(P::dock).title, QStringLiteral("Taskbar"));
    EXPECT_EQ(page(P::features).keywords.size(), qsizetype(allAppFeatures.size()));
    // The window layout page is also found by the dock's cycling keyword, through its feature.
    EXPECT_EQ(page(P::windowLayout).keywords.first(), page(P::dock).keywords.last());
    EXPECT_EQ(page(P::windowLayout).keywordFeatures.first(), F::windowLayout);
}

TEST(SettingsDirectory, TheSuperKeyPageShowsTheChosenKeyAndNamesEveryKey) {
    const SettingsDirectoryItem option = page(P::superKey, SuperKeySource::rightOption);
    EXPECT_EQ(option.icon, QStringLiteral("option"));
    EXPECT_EQ(page(P::superKey, SuperKeySource::capsLock).icon, QStringLiteral("capslock"));
    EXPECT_EQ(option.keywords, (QStringList{"Caps Lock", "Right Super", "Right Alt", "Right Ctrl", "Right Shift"}));
    EXPECT_EQ(option.keywordFeatures, QList<std::optional<F>>(5, std::nullopt));
}

TEST(SettingsDirectory, TheSearchListHoldsPagesUnfoldedFeaturesAndTwoSpecialEntries) {
    const auto items = SettingsDirectory::searchItems(english(), AppLanguage::enUS, SuperKeySource::capsLock, true);
    ASSERT_EQ(items.size(), 34 + 56 + 2);
    QSet<P> folded;
    for (int index = 0; index < 34; ++index) {
        const auto& item = items.at(index);
        ASSERT_TRUE(item.id.asPage());
        if (item.feature) {
            folded.insert(*item.id.asPage());
            // A folded page's feature has no entry of its own.
            for (const auto& other : items)
                EXPECT_NE(other.id, SettingsItemID::feature(*item.feature));
        }
    }
    EXPECT_EQ(folded, (QSet<P>{P::windowLayout, P::autoQuit, P::keyDebounce, P::superKey, P::quitProtection, P::cleaner,
                               P::uninstaller, P::urlCleaner, P::homebrew, P::appUpdates, P::media, P::shelf,
                               P::textSnippets, P::radialMenu, P::commandBar, P::killProcess, P::portManager}));
    for (int index = 34; index < 90; ++index)
        EXPECT_TRUE(items.at(index).id.asFeature());

    const auto& menuBar = items.at(90);
    EXPECT_EQ(menuBar.id, SettingsItemID::setting(A::panelConfiguration));
    EXPECT_EQ(menuBar.destination, at(P::general, A::panelConfiguration));
    EXPECT_EQ(menuBar.keywords, QStringList{"Show menu bar icon"});
    const auto& keyboard = items.at(91);
    EXPECT_EQ(keyboard.destination, at(P::shortcuts, A::keyboardBrightnessShortcuts));
    EXPECT_EQ(keyboard.feature, F::brightness);
    EXPECT_EQ(keyboard.keywords,
              (QStringList{"Keyboard light", "Decrease keyboard brightness", "Increase keyboard brightness"}));
    // Without a keyboard light the list ends with the menu bar.
    EXPECT_EQ(SettingsDirectory::searchItems(english(), AppLanguage::enUS, SuperKeySource::capsLock, false).size(), 91);

    const auto clipboard = std::find_if(items.begin(), items.end(), [](const SettingsSearchItem& item) {
        return item.id == SettingsItemID::feature(F::clipboardHistory);
    });
    ASSERT_NE(clipboard, items.end());
    EXPECT_EQ(clipboard->title, QStringLiteral("Clipboard history"));
}

TEST(SettingsSidebarSupport, APageListsItsInstalledSectionFeaturesPreferredFirst) {
    const auto title = [](F f) { return rawValue(f); };
    const auto icon = [](F f) { return rawValue(f) + QStringLiteral(".icon"); };
    const Installed all = Installed::all();

    const auto mouse = SettingsSidebarSupport::items(P::mouse, "Mouse", "computermouse", {F::middleClick}, true, all,
                                                     title, icon);
    EXPECT_EQ(titles(mouse), (QStringList{"Mouse", "middleClick", "scrollInverter", "scrollHorizontal",
                                          "focusFollowsMouse", "smoothScroll", "mouseAcceleration", "mouseNavigation",
                                          "mouseButtonShortcuts", "mouseClickDebounce"}));
    EXPECT_EQ(mouse.at(2).destination, mouse.at(3).destination);
    EXPECT_EQ(mouse.at(1).icon, QStringLiteral("middleClick.icon"));

    // Features without a section get no row: the page row stands alone, even when not asked for.
    EXPECT_EQ(titles(SettingsSidebarSupport::items(P::commandBar, "Command Bar", "command", {}, false, all, title, icon)),
              QStringList{"Command Bar"});
    EXPECT_EQ(titles(SettingsSidebarSupport::items(P::monitor, "Monitor", "chart", {}, false, all, title, icon)),
              QStringList{"fanControl"});
    EXPECT_EQ(titles(SettingsSidebarSupport::items(P::monitor, "Monitor", "chart", {}, true,
                                                   all.without({F::fanControl}), title, icon)),
              QStringList{"Monitor"});
    EXPECT_TRUE(SettingsSidebarSupport::items(P::dock, "Dock", "dock", {}, true,
                                              all.without({F::dockPreview, F::dockClick}), title, icon)
                    .isEmpty());
}

TEST(SettingsSidebarSupport, TheSelectionPrefersTheChosenRowThenTheExactPlaceThenThePage) {
    const auto title = [](F f) { return rawValue(f); };
    const auto rows = SettingsSidebarSupport::items(P::mouse, "Mouse", "m", {}, true, Installed::all(), title, title);
    using ID = SettingsItemID;
    EXPECT_EQ(SettingsSidebarSupport::selection(at(P::mouse, A::scrollDirection), rows, ID::feature(F::scrollHorizontal)),
              ID::feature(F::scrollHorizontal));
    EXPECT_EQ(SettingsSidebarSupport::selection(at(P::mouse, A::scrollDirection), rows, std::nullopt),
              ID::feature(F::scrollInverter));
    // A preferred row elsewhere does not count.
    EXPECT_EQ(SettingsSidebarSupport::selection(at(P::mouse, A::scrollDirection), rows, ID::feature(F::middleClick)),
              ID::feature(F::scrollInverter));
    EXPECT_EQ(SettingsSidebarSupport::selection(at(P::mouse), rows, std::nullopt), ID::page(P::mouse));
    const auto dockRows = SettingsSidebarSupport::items(P::dock, "Dock", "d", {}, false, Installed::all(), title, title);
    EXPECT_EQ(SettingsSidebarSupport::selection(at(P::dock), dockRows, std::nullopt), ID::feature(F::dockPreview));
    EXPECT_EQ(SettingsSidebarSupport::selection(at(P::shelf), dockRows, std::nullopt), std::nullopt);
}

TEST(SettingsDirectory, TheSidebarPutsTheEverydayPagesAndTheIslandFirstAndSplitsOffSoundAndEnergy) {
    const auto sections = sidebar(Installed::all(), true);
    EXPECT_EQ(ids(sections), (QList<int>{0, 4, 6, 7, 1, 2, 3, 5}));
    EXPECT_EQ(titles(sections.at(0).items),
              (QStringList{"General", "Menu bar", "Features", "Dynamic Island", "Monitor", "Fan Control"}));
    EXPECT_EQ(sections.at(2).title, QStringLiteral("Sound"));
    EXPECT_EQ(sections.at(2).items.first().id, SettingsItemID::feature(F::musicBlock));
    EXPECT_EQ(sections.at(2).items.size(), 4);
    EXPECT_EQ(sections.at(3).title, QStringLiteral("Energy and display"));
    EXPECT_EQ(sections.at(3).items.size(), 4);
    // The keyboard light follows the shortcuts page.
    EXPECT_EQ(titles(sections.at(7).items.mid(0, 3)), (QStringList{"Keyboard shortcuts", "Keyboard light", "Advanced"}));
    EXPECT_EQ(sections.at(7).items.at(1).id, SettingsItemID::setting(A::keyboardBrightnessShortcuts));
    // Tool-only pages show their features instead of themselves.
    for (const auto& section : sections)
        for (const auto& row : section.items)
            EXPECT_NE(row.id, SettingsItemID::page(P::mouse));

    const Installed quiet = Installed::all().without({F::mixer, F::soundOutputSwitcher, F::audioPriority, F::musicBlock,
                                                      F::keepAwake, F::brightness, F::extraBrightness, F::bluetoothSleep});
    const auto fewer = sidebar(quiet, true);
    EXPECT_EQ(ids(fewer), (QList<int>{0, 4, 1, 2, 3, 5}));
    // Without brightness the shortcuts page has no keyboard-light row.
    EXPECT_EQ(titles(fewer.last().items.mid(0, 2)), (QStringList{"Keyboard shortcuts", "Advanced"}));
    EXPECT_EQ(fewer.at(0).items.at(1).id, SettingsItemID::setting(A::panelConfiguration));

    // Without the island Essentials has no island row; with only the island Utilities is gone.
    QList<F> island{F::notch};
    island += dynamicIslandExtensions();
    Installed noIsland = Installed::all();
    for (F f : island)
        noIsland.features.remove(f);
    EXPECT_EQ(titles(sidebar(noIsland).at(0).items), (QStringList{"General", "Menu bar", "Features", "Monitor", "Fan Control"}));
    Installed onlyIsland;
    for (F f : island)
        onlyIsland.features.insert(f);
    const auto islandOnly = sidebar(onlyIsland);
    EXPECT_EQ(ids(islandOnly), (QList<int>{0, 5}));
    EXPECT_EQ(titles(islandOnly.at(0).items), (QStringList{"General", "Menu bar", "Features", "Dynamic Island"}));
}

} // namespace
