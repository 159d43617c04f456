#include "SettingsTestSupport.h"
#include "core/localization/Strings.h"
#include "settings/SettingsDirectory.h"
#include "settings/SettingsSearchSupport.h"

#include <gtest/gtest.h>

namespace {

using P = SettingsPage;
using A = SettingsSectionAnchor;
using F = AppFeature;
using Route = SettingsSearchSupport::Route;
using SuggestionID = SettingsSearchSuggestion::ID;

QList<SettingsSearchItem> searchList(bool keyboardLight = true) {
    return SettingsDirectory::searchItems(Strings::enUS(), AppLanguage::enUS, SuperKeySource::capsLock, keyboardLight);
}

QList<SettingsSearchGroup> search(const QString& query, const Installed& installed = Installed::all()) {
    return SettingsSearchSupport::groupedMatchingItems(query, searchList(), installed);
}

// "Page: row, row" per group, the page marked with * when its own title matched.
QStringList shown(const QList<SettingsSearchGroup>& groups) {
    QStringList lines;
    for (const auto& group : groups) {
        QStringList rows;
        for (const auto& suggestion : group.suggestions)
            rows.append(suggestion.title);
        lines.append(group.pageItem.title + (group.parentMatches ? "*" : "") + ": " + rows.join(", "));
    }
    return lines;
}

const SettingsSearchGroup* groupOf(const QList<SettingsSearchGroup>& groups, P page) {
    for (const auto& group : groups) {
        if (group.pageItem.destination.page == page)
            return &group;
    }
    return nullptr;
}

TEST(SettingsSearchSupport, DarkFindsTheAppearanceSettingOnGeneralWhateverItsCaseAccentsAndWidth) {
    for (const QString& query : {u" Dark "_qs, u"dark"_qs, u"DARK"_qs, u"Dárk"_qs, u"Ｄａｒｋ"_qs}) {
        SCOPED_TRACE(query.toStdString());
        const auto groups = search(query);
        const SettingsSearchGroup* general = groupOf(groups, P::general);
        ASSERT_NE(general, nullptr);
        EXPECT_FALSE(general->parentMatches);
        ASSERT_FALSE(general->suggestions.isEmpty());
        const SettingsSearchSuggestion& dark = general->suggestions.first();
        EXPECT_EQ(dark.title, QStringLiteral("Dark"));
        EXPECT_EQ(dark.id, SuggestionID::forKeyword(P::general, 3));
        EXPECT_EQ(SettingsSearchSupport::route(dark, Installed::all()), (Route{at(P::general), std::nullopt}));
    }
    // The quick toggle's "Switch to dark mode" is found too, under its own page.
    EXPECT_NE(groupOf(search("dark"), P::quickTools), nullptr);
    EXPECT_TRUE(search("   ").isEmpty());
}

TEST(SettingsSearchSupport, ExactTitlesComeFirstThenTitlesThenKeywords) {
    const auto items = searchList();
    const auto matched = SettingsSearchSupport::matchingItems("taskbar", items);
    ASSERT_FALSE(matched.isEmpty());
    EXPECT_EQ(matched.first().id, SettingsItemID::page(P::dock));
    const auto groups = search("Taskbar");
    EXPECT_EQ(groups.first().pageItem.destination.page, P::dock);
    EXPECT_TRUE(groups.first().parentMatches);
    EXPECT_EQ(SettingsSearchSupport::matchingItems("", items).size(), items.size());
    EXPECT_TRUE(SettingsSearchSupport::matches("", "anything", {}));
    EXPECT_TRUE(SettingsSearchSupport::matches("LID", "Keep awake", {"Keep going with the lid closed"}));
    EXPECT_FALSE(SettingsSearchSupport::matches("lid", "Keep awake", {}));
}

TEST(SettingsSearchSupport, AnUninstalledFeatureIsFoundByItsTitleUnderTheFeatureHub) {
    const Installed noMiddleClick = Installed::all().without({F::middleClick});
    const auto groups = search("middle", noMiddleClick);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups.first().pageItem.destination.page, P::features);
    const auto& row = groups.first().suggestions.first();
    EXPECT_EQ(row.id, SuggestionID::forItem(P::features, SettingsItemID::feature(F::middleClick)));
    EXPECT_EQ(SettingsSearchSupport::route(row, noMiddleClick), (Route{at(P::features), F::middleClick}));
    // Installed, it leads to its own section.
    const auto installed = search("middle");
    EXPECT_EQ(SettingsSearchSupport::route(groupOf(installed, P::mouse)->suggestions.first(), Installed::all()),
              (Route{at(P::mouse, A::middleClick), std::nullopt}));
}

TEST(SettingsSearchSupport, AHiddenSingleFeaturePageIsFoundByTitleOnlyAndLeadsToTheHub) {
    const Installed noShelf = Installed::all().without({F::shelf});
    const auto groups = search("shelf", noShelf);
    ASSERT_EQ(shown(groups), QStringList{"Features: Shelf"});
    EXPECT_EQ(SettingsSearchSupport::route(groups.first().suggestions.first(), noShelf), (Route{at(P::features), F::shelf}));
    // Its keywords find nothing while it is hidden, and lead to its page once installed.
    EXPECT_TRUE(search("Clear when closed", noShelf).isEmpty());
    EXPECT_EQ(shown(search("Clear when closed")), QStringList{"Shelf: Clear when closed"});
}

TEST(SettingsSearchSupport, AKeywordOfAnUninstalledFeatureGivesNoRowWhileThePagesOtherKeywordsDo) {
    const Installed noSmooth = Installed::all().without({F::smoothScroll});
    EXPECT_EQ(groupOf(search("Smooth scrolling", noSmooth), P::mouse), nullptr);
    const auto groups = search("scroll", noSmooth);
    const SettingsSearchGroup* mouse = groupOf(groups, P::mouse);
    ASSERT_NE(mouse, nullptr);
    QStringList rows;
    for (const auto& s : mouse->suggestions)
        rows.append(s.title);
    EXPECT_TRUE(rows.contains("Invert mouse scrolling"));
    EXPECT_FALSE(rows.contains("Smooth scrolling"));
    // A keyword row of an installed feature leads to that feature's section.
    const auto invert = std::find_if(mouse->suggestions.begin(), mouse->suggestions.end(),
                                     [](const SettingsSearchSuggestion& s) { return s.title == "Invert mouse scrolling"; });
    EXPECT_EQ(SettingsSearchSupport::route(*invert, noSmooth), (Route{at(P::mouse, A::scrollDirection), std::nullopt}));
}

TEST(SettingsSearchSupport, KeywordsThatReadTheSameGiveOneRow) {
    // "Pause in these apps" stands twice on the dock page (previews) and once on window layout.
    const auto groups = search("pause in these");
    const SettingsSearchGroup* dock = groupOf(groups, P::dock);
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->suggestions.size(), 1);
    EXPECT_NE(groupOf(groups, P::windowLayout), nullptr);
    // The page's own title matching does not remove a keyword row.
    SettingsSearchItem page{SettingsItemID::page(P::shelf), at(P::shelf), "Shelf", "tray", {"Shelf", "shelf "}, {}, {}};
    const auto own = SettingsSearchSupport::groupedMatchingItems("shelf", {page}, Installed::all());
    EXPECT_EQ(shown(own), QStringList{"Shelf*: Shelf"});
}

TEST(SettingsSearchSupport, TheMenuBarEntryAndTheKeyboardLightFollowTheirFeatures) {
    const auto groups = search("Show menu bar icon");
    const SettingsSearchGroup* general = groupOf(groups, P::general);
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->suggestions.first().title, QStringLiteral("Menu bar"));
    EXPECT_EQ(SettingsSearchSupport::route(general->suggestions.first(), Installed::all()),
              (Route{at(P::general, A::panelConfiguration), std::nullopt}));

    const Installed noBrightness = Installed::all().without({F::brightness});
    const auto without = search("keyboard brightness", noBrightness);
    ASSERT_EQ(shown(without), QStringList{"Features: Use keyboard brightness shortcuts"});
    EXPECT_EQ(SettingsSearchSupport::route(without.first().suggestions.first(), noBrightness),
              (Route{at(P::features), F::brightness}));
    const auto with = search("keyboard brightness");
    const SettingsSearchGroup* shortcuts = groupOf(with, P::shortcuts);
    ASSERT_NE(shortcuts, nullptr);
    EXPECT_EQ(SettingsSearchSupport::route(shortcuts->suggestions.first(), Installed::all()),
              (Route{at(P::shortcuts, A::keyboardBrightnessShortcuts), std::nullopt}));
}

TEST(SettingsSearchSupport, FeatureNamesOnTheHubPageBringTheFeatureForward) {
    const auto groups = search("Shelf");
    const SettingsSearchGroup* hub = groupOf(groups, P::features);
    ASSERT_NE(hub, nullptr);
    const auto& row = hub->suggestions.first();
    EXPECT_EQ(row.featureHubTarget, F::shelf);
    EXPECT_EQ(SettingsSearchSupport::route(row, Installed::all()), (Route{at(P::features), F::shelf}));
    // A page without features that is shown: its entries lead to it; a hidden one to the hub.
    const SettingsSearchItem about{SettingsItemID::page(P::about), at(P::about), "About", "info", {}, {}, {}};
    EXPECT_EQ(SettingsSearchSupport::route(about, Installed{}), (Route{at(P::about), std::nullopt}));
    const SettingsSearchItem dock{SettingsItemID::setting(A::dock), at(P::dock, A::dock), "Dock", "d", {}, {}, {}};
    EXPECT_EQ(SettingsSearchSupport::route(dock, Installed{}), (Route{at(P::features), std::nullopt}));
}

TEST(SettingsSearchSupport, SelectionMovesWrapAndSurviveNewResults) {
    struct Move {
        std::optional<int> index;
        int delta;
        int count;
        std::optional<int> expected;
    };
    const Move moves[] = {
        {std::nullopt, 1, 5, 0}, {std::nullopt, -1, 5, 4}, {4, 1, 5, 0}, {0, -1, 5, 4},
        {9, 1, 5, 0},            {2, 0, 0, std::nullopt}, {1, 1, 5, 2}, {2, -7, 5, 0},
    };
    for (const Move& m : moves)
        EXPECT_EQ(SettingsSearchSupport::moveSelection(m.index, m.delta, m.count), m.expected)
            << m.index.value_or(-1) << " " << m.delta << " " << m.count;

    EXPECT_EQ(SettingsSearchSupport::clampedSelection(7, 3), 2);
    EXPECT_EQ(SettingsSearchSupport::clampedSelection(std::nullopt, 3), std::nullopt);
    EXPECT_EQ(SettingsSearchSupport::clampedSelection(1, 0), std::nullopt);

    const QStringList before{"a", "b", "c"};
    EXPECT_EQ(SettingsSearchSupport::reconciledSelection(1, before, QStringList{"c", "a", "b"}), 2);
    EXPECT_EQ(SettingsSearchSupport::reconciledSelection(2, before, QStringList{"a", "b"}), 1);
    EXPECT_EQ(SettingsSearchSupport::reconciledSelection(std::optional<int>(), before, before), 0);
    EXPECT_EQ(SettingsSearchSupport::reconciledSelection(1, before, QStringList{}), std::nullopt);

    EXPECT_EQ(SettingsSearchSupport::filteredIndices(" ÉNERGIE", {{"Energie", "Power"}, {"Sound"}}),
              (QList<QList<int>>{{0}, {}}));
    EXPECT_EQ(SettingsSearchSupport::filteredIndices("", {{"a", "b"}}), (QList<QList<int>>{{0, 1}}));
}

} // namespace
