#include "core/settings/DefaultsKey.h"
#include "panel/PanelItemOrder.h"
#include "panel/PanelLayout.h"
#include "panel/PanelRowSupport.h"
#include "panel/PanelSectionState.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

TEST(PanelSectionState, CollapsingIsStoredAndEditingOpensTheSectionFirst) {
    platform::SimUserDefaults defaults;
    PanelLayout::setCollapsed(defaults, true, PanelSectionID::utilities);
    PanelSectionState section(defaults);
    section.setSupportsEditing(true);
    section.setSection("utilities");
    EXPECT_TRUE(section.collapsed());
    EXPECT_FALSE(section.expanded());

    section.toggleCollapsed();
    EXPECT_TRUE(section.expanded());
    EXPECT_EQ(defaults.stringValue(DefaultsKey::panelCollapsedSections), QString());

    section.toggleCollapsed();
    EXPECT_FALSE(section.isEditing());
    section.toggleEditing();
    EXPECT_TRUE(section.isEditing());
    EXPECT_TRUE(section.expanded()) << "the edit button opens a collapsed section";
    EXPECT_FALSE(PanelLayout::isCollapsed(defaults, PanelSectionID::utilities));
    EXPECT_EQ(section.editHelp(), QStringLiteral("Done!"));
    section.toggleEditing();
    EXPECT_FALSE(section.isEditing());
    EXPECT_EQ(section.editHelp(), QStringLiteral("Edit"));
    EXPECT_EQ(section.resetHelp(), QStringLiteral("Default"));
}

TEST(PanelSectionState, AnInvisibleEditButtonMeansNoEditMode) {
    platform::SimUserDefaults defaults;
    PanelSectionState section(defaults);
    section.setSection("controls");
    section.setSupportsEditing(true);
    section.setEditButtonVisible(false);
    section.toggleEditing();
    EXPECT_FALSE(section.isEditing());
    // A section that is not collapsible always shows its content.
    PanelLayout::setCollapsed(defaults, true, PanelSectionID::toggles);
    PanelSectionState fixed(defaults);
    fixed.setCollapsible(false);
    fixed.setSection("toggles");
    EXPECT_TRUE(fixed.expanded());
    fixed.toggleCollapsed();
    EXPECT_TRUE(PanelLayout::isCollapsed(defaults, PanelSectionID::toggles));
}

TEST(PanelItemOrder, DraggedRowsMoveLiveAndEveryMoveIsStored) {
    platform::SimUserDefaults defaults;
    defaults.setValue("testOrder", QStringLiteral("c,zzz,a"));
    PanelItemOrder list(defaults);
    list.setDefaultOrder({"a", "b", "c", "d", "e"});
    list.setSettingsKey("testOrder");
    EXPECT_EQ(list.order(), QStringList({"c", "a", "b", "d", "e"}));

    QSignalSpy moved(&list, &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    list.dragEntered("a"); // no drag yet
    EXPECT_EQ(list.order(), QStringList({"c", "a", "b", "d", "e"}));
    list.startDrag("b");
    EXPECT_EQ(list.dragging(), QStringLiteral("b"));
    list.dragEntered("c");
    list.dragEntered("b"); // itself
    list.dragEntered("elsewhere");
    EXPECT_EQ(list.order(), QStringList({"b", "c", "a", "d", "e"}));
    list.dragEntered("d");
    EXPECT_EQ(list.order(), QStringList({"c", "a", "d", "b", "e"}));
    EXPECT_EQ(defaults.stringValue("testOrder"), QStringLiteral("c,a,d,b,e"));
    EXPECT_EQ(moved.count(), 2);
    EXPECT_EQ(reset.count(), 0) << "rows move as rows, so a dragged row stays itself";

    // Let go anywhere: no row stays marked as dragged.
    list.endDrag();
    EXPECT_EQ(list.dragging(), QString());
    list.reset();
    EXPECT_FALSE(defaults.isStored("testOrder"));
    EXPECT_EQ(list.order(), QStringList({"a", "b", "c", "d", "e"}));
}

TEST(PanelRowSupport, TilesAndTogglesFollowTheirCallersInputs) {
    using namespace PanelRowSupport;
    const Inputs plain;
    EXPECT_EQ(tileForm(plain), TileForm::button);
    EXPECT_TRUE(tileRowIsButton(plain));

    // Edit mode wins over everything: no button, no small buttons; hide controls with a visibility.
    Inputs editing{.isEditing = true, .hasVisibility = true, .visible = false, .needsAttention = true,
                   .hasPermissionAction = true, .hasAccessoryTitle = true, .hasAccessoryAction = true};
    EXPECT_EQ(tileForm(editing), TileForm::editing);
    EXPECT_FALSE(tileRowIsButton(editing));
    EXPECT_FALSE(tileShowsPermissionButton(editing));
    EXPECT_FALSE(tileShowsAccessoryButton(editing));
    EXPECT_TRUE(showsHideControls(editing));
    EXPECT_TRUE(isHidden(editing));
    EXPECT_EQ(tileIconTone(editing), Tone::secondary);
    EXPECT_EQ(titleTone(editing), Tone::secondary);
    EXPECT_EQ(captionTone(editing), Tone::dimmedSecondary);
    // The toggle row keeps its permission button in edit mode and drops its accessory.
    EXPECT_TRUE(toggleShowsPermissionButton(editing));
    EXPECT_FALSE(toggleShowsAccessoryButton(editing));
    Inputs editingNoVisibility{.isEditing = true};
    EXPECT_FALSE(showsHideControls(editingNoVisibility));
    EXPECT_FALSE(isHidden(editingNoVisibility));

    // A permission action takes the row's click away; an accessory alone keeps it.
    Inputs permission{.needsAttention = true, .hasPermissionAction = true};
    EXPECT_EQ(tileForm(permission), TileForm::withButtons);
    EXPECT_FALSE(tileRowIsButton(permission));
    EXPECT_TRUE(tileShowsPermissionButton(permission));
    EXPECT_EQ(tileIconTone(permission), Tone::orange);
    EXPECT_EQ(captionTone(permission), Tone::orange);
    Inputs accessory{.hasAccessoryTitle = true, .hasAccessoryAction = true};
    EXPECT_EQ(tileForm(accessory), TileForm::withButtons);
    EXPECT_TRUE(tileRowIsButton(accessory));
    EXPECT_TRUE(tileShowsAccessoryButton(accessory));
    Inputs titleOnly{.hasAccessoryTitle = true};
    EXPECT_FALSE(tileShowsAccessoryButton(titleOnly));
    EXPECT_FALSE(toggleShowsAccessoryButton(titleOnly));
    Inputs actionOnly{.hasAccessoryAction = true};
    EXPECT_FALSE(tileShowsAccessoryButton(actionOnly));

    // The toggle row asks for a permission only while it needs attention.
    Inputs attentionOnly{.needsAttention = true};
    EXPECT_FALSE(toggleShowsPermissionButton(attentionOnly));
    Inputs actionWithoutAttention{.hasPermissionAction = true};
    EXPECT_FALSE(toggleShowsPermissionButton(actionWithoutAttention));
    EXPECT_EQ(toggleIconTone(plain, true), Tone::accent);
    EXPECT_EQ(toggleIconTone(plain, false), Tone::secondary);
    EXPECT_EQ(toggleIconTone(attentionOnly, false), Tone::orange);
    EXPECT_EQ(tileIconTone(plain), Tone::accent);
}
