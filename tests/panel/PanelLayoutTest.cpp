#include "PanelTestSupport.h"
#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "panel/PanelLayout.h"
#include "platform/settings/SimUserDefaults.h"

#include <gtest/gtest.h>

using S = PanelSectionID;

namespace {

QList<S> sections(std::initializer_list<S> list) { return QList<S>(list); }

QString joined(const QList<S>& list) {
    QStringList names;
    for (S s : list)
        names << rawValue(s);
    return names.join(QLatin1Char(','));
}

// Installs exactly `features` (every other feature removed).
void installOnly(platform::UserDefaults& defaults, const QList<AppFeature>& features) {
    for (AppFeature f : allAppFeatures)
        defaults.setValue(availabilityKey(f), features.contains(f));
}

} // namespace

TEST(PanelLayout, StoredSectionOrdersAreCleanedAndCompleted) {
    const QList<S> all(allPanelSections.begin(), allPanelSections.end());
    const struct {
        const char* stored; // nullptr: nothing stored
        QList<S> expected;
    } cases[] = {
        {nullptr, all},
        {"", all},
        // Unknown and repeated names go; a missing section finds its neighbour or the end.
        {"disk,keepAwake,notASection,disk",
         sections({S::disk, S::keepAwake, S::brightness, S::mixer, S::system, S::network, S::power, S::fanControl,
                   S::utilities, S::controls, S::toggles, S::wallpaper})},
        {"wallpaper,network,keepAwake",
         sections({S::wallpaper, S::network, S::disk, S::keepAwake, S::brightness, S::mixer, S::system, S::power,
                   S::fanControl, S::utilities, S::controls, S::toggles})},
        // Pieces are not trimmed: " wallpaper" names nothing, so wallpaper returns at the end.
        {"toggles, wallpaper",
         sections({S::toggles, S::keepAwake, S::brightness, S::mixer, S::system, S::network, S::disk, S::power,
                   S::fanControl, S::utilities, S::controls, S::wallpaper})},
        // Empty pieces and case matter.
        {",,utilities,,Toggles",
         sections({S::utilities, S::controls, S::keepAwake, S::brightness, S::mixer, S::system, S::network, S::disk,
                   S::power, S::fanControl, S::toggles, S::wallpaper})},
    };
    for (const auto& c : cases) {
        platform::SimUserDefaults defaults;
        if (c.stored)
            defaults.setValue(DefaultsKey::panelSectionOrder, QString::fromUtf8(c.stored));
        EXPECT_EQ(joined(PanelLayout::order(defaults)), joined(c.expected)) << (c.stored ? c.stored : "(nothing)");
    }
}

TEST(PanelLayout, TheOrderIsStoredAsItIsGiven) {
    platform::SimUserDefaults defaults;
    PanelLayout::setOrder(defaults, sections({S::toggles, S::keepAwake, S::toggles}));
    EXPECT_EQ(defaults.stringValue(DefaultsKey::panelSectionOrder), QStringLiteral("toggles,keepAwake,toggles"));
    EXPECT_EQ(PanelLayout::order(defaults).first(), S::toggles);
    EXPECT_EQ(PanelLayout::order(defaults).size(), 12);
}

TEST(PanelLayout, ItemOrdersKeepKnownItemsOnceAndAppendTheMissingOnes) {
    platform::SimUserDefaults defaults;
    const QStringList items{"a", "b", "c"};
    EXPECT_EQ(PanelLayout::itemOrder(defaults, "listOrder", items), items);
    PanelLayout::setItemOrder(defaults, "listOrder", {"b", "x", "b"});
    EXPECT_EQ(defaults.stringValue("listOrder"), QStringLiteral("b,x,b"));
    EXPECT_EQ(PanelLayout::itemOrder(defaults, "listOrder", items), QStringList({"b", "a", "c"}));
    PanelLayout::resetItemOrder(defaults, "listOrder");
    EXPECT_FALSE(defaults.isStored("listOrder"));
    EXPECT_EQ(PanelLayout::itemOrder(defaults, "listOrder", items), items);
}

TEST(PanelLayout, VisibilityNeedsAFeatureOfTheGateAndTheSectionShown) {
    platform::SimUserDefaults defaults;
    MenuPanelContent built;
    paneltest::buildEverySection(built);
    installOnly(defaults, {AppFeature::audioPriority, AppFeature::brightness, AppFeature::wallpaper,
                           AppFeature::focusFollowsMouse});
    // The mixer opens with the audio priority alone, the controls with focus follows mouse alone.
    EXPECT_TRUE(PanelLayout::isVisibleInPanel(defaults, S::mixer, built));
    EXPECT_TRUE(PanelLayout::isVisibleInPanel(defaults, S::controls, built));
    EXPECT_FALSE(PanelLayout::isVisibleInPanel(defaults, S::system, built));
    EXPECT_FALSE(PanelLayout::isVisibleInPanel(defaults, S::keepAwake, built));
    // The displays also need brightness control switched on.
    EXPECT_FALSE(PanelLayout::isVisibleInPanel(defaults, S::brightness, built));
    defaults.setValue(DefaultsKey::brightnessControlEnabled, true);
    EXPECT_TRUE(PanelLayout::isVisibleInPanel(defaults, S::brightness, built));
    // A section switched off stays out whatever its features; a value that is not a Bool shows it.
    PanelLayout::setShown(defaults, false, S::wallpaper);
    EXPECT_EQ(defaults.object(DefaultsKey::panelShowWallpaper), QVariant(false));
    EXPECT_FALSE(PanelLayout::isVisibleInPanel(defaults, S::wallpaper, built));
    defaults.setValue(DefaultsKey::panelShowWallpaper, QStringLiteral("no"));
    EXPECT_TRUE(PanelLayout::isShown(defaults, S::wallpaper));
    EXPECT_TRUE(PanelLayout::isVisibleInPanel(defaults, S::wallpaper, built));
    // Without its view, or with a view that has nothing to show, a section is left out.
    MenuPanelContent partial;
    EXPECT_FALSE(PanelLayout::isVisibleInPanel(defaults, S::mixer, partial));
    partial.provideSection(S::mixer, QUrl("qrc:/mixer.qml"), [] { return false; });
    EXPECT_FALSE(PanelLayout::isVisibleInPanel(defaults, S::mixer, partial));
    partial.provideSection(S::mixer, QUrl("qrc:/mixer.qml"));
    EXPECT_TRUE(PanelLayout::isVisibleInPanel(defaults, S::mixer, partial));
}

TEST(PanelLayout, CollapsedSectionsAreStoredSortedAndResetOncePerRelease) {
    platform::SimUserDefaults defaults;
    PanelLayout::setCollapsed(defaults, true, S::power);
    PanelLayout::setCollapsed(defaults, true, S::disk);
    EXPECT_EQ(defaults.stringValue(DefaultsKey::panelCollapsedSections), QStringLiteral("disk,power"));
    EXPECT_TRUE(PanelLayout::isCollapsed(defaults, S::power));
    EXPECT_FALSE(PanelLayout::isCollapsed(defaults, S::system));
    PanelLayout::setCollapsed(defaults, false, S::power);
    PanelLayout::setCollapsed(defaults, false, S::disk);
    EXPECT_EQ(defaults.stringValue(DefaultsKey::panelCollapsedSections), QString());

    PanelLayout::setCollapsed(defaults, true, S::disk);
    PanelLayout::resetCollapsedSectionsOnce(defaults, "2.15.1");
    EXPECT_FALSE(defaults.isStored(DefaultsKey::panelCollapsedSections));
    EXPECT_EQ(defaults.stringValue(DefaultsKey::panelCollapsedResetVersion), QStringLiteral("2.15.1"));
    PanelLayout::setCollapsed(defaults, true, S::disk);
    PanelLayout::resetCollapsedSectionsOnce(defaults, "2.15.1");
    EXPECT_TRUE(PanelLayout::isCollapsed(defaults, S::disk));
}
