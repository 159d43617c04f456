#include "PanelTestSupport.h"
#include "core/settings/DefaultsKey.h"
#include "panel/PanelLayout.h"
#include "panel/PanelLayoutEditorModel.h"
#include "platform/settings/SimUserDefaults.h"

#include <gtest/gtest.h>

using S = PanelSectionID;

namespace {

struct Fixture {
    platform::SimUserDefaults defaults;
    std::unique_ptr<PanelLayoutEditorModel> editor;

    explicit Fixture(QList<AppFeature> installed) {
        for (AppFeature f : allAppFeatures)
            defaults.setValue(availabilityKey(f), installed.contains(f));
        paneltest::buildEverySection(MenuPanelContent::shared());
        editor = std::make_unique<PanelLayoutEditorModel>(defaults);
    }

    QStringList rows() const {
        QStringList ids;
        for (int i = 0; i < editor->rowCount(); ++i)
            ids << editor->data(editor->index(i), PanelLayoutEditorModel::IdRole).toString();
        return ids;
    }
    QVariant row(const QString& id, int role) const {
        const int at = int(rows().indexOf(id));
        return at < 0 ? QVariant() : editor->data(editor->index(at), role);
    }
};

const QList<AppFeature> everyday{AppFeature::keepAwake, AppFeature::mixer, AppFeature::monitorCPU,
                                 AppFeature::quickToggles, AppFeature::wallpaper, AppFeature::fanControl,
                                 AppFeature::brightness};

} // namespace

TEST(PanelLayoutEditorModel, ListsTheAvailableSectionsWithoutFansOrDisplaysWhileTheyAreOff) {
    Fixture f(everyday);
    EXPECT_EQ(f.rows(), QStringList({"keepAwake", "mixer", "system", "fanControl", "toggles", "wallpaper"}));
    EXPECT_FALSE(f.row("fanControl", PanelLayoutEditorModel::ShowsSwitchRole).toBool());
    EXPECT_TRUE(f.row("wallpaper", PanelLayoutEditorModel::LastRole).toBool());
    EXPECT_EQ(f.row("wallpaper", PanelLayoutEditorModel::DescriptionRole),
              QStringLiteral("Pick a still wallpaper without opening the desktop’s settings."));
    EXPECT_EQ(f.row("keepAwake", PanelLayoutEditorModel::DescriptionRole),
              QStringLiteral("Keeps your computer awake for as long as you want."));
    EXPECT_EQ(f.editor->hint(), QStringLiteral("Drag to reorder. Switch off anything you don’t need."));

    f.defaults.setValue(DefaultsKey::brightnessControlEnabled, true);
    f.defaults.setValue(DefaultsKey::panelShowFanControl, false);
    f.editor->reload();
    EXPECT_EQ(f.rows(), QStringList({"keepAwake", "brightness", "mixer", "system", "toggles", "wallpaper"}));
    // Hidden sections stay listed so they can be switched back on, but leave the miniature.
    f.editor->setShown("mixer", false);
    EXPECT_TRUE(f.rows().contains("mixer"));
    EXPECT_FALSE(f.editor->visibleSections().contains(S::mixer));
    EXPECT_EQ(f.editor->miniatureTabs().size(), 5);
}

TEST(PanelLayoutEditorModel, TheLastVisibleSectionCannotBeSwitchedOff) {
    Fixture f({AppFeature::mixer, AppFeature::wallpaper});
    f.editor->setShown("wallpaper", false);
    EXPECT_EQ(f.editor->visibleSections(), QList<S>{S::mixer});
    EXPECT_FALSE(f.row("mixer", PanelLayoutEditorModel::SwitchEnabledRole).toBool());
    f.editor->setShown("mixer", false);
    EXPECT_TRUE(PanelLayout::isShown(f.defaults, S::mixer));
    EXPECT_TRUE(f.row("wallpaper", PanelLayoutEditorModel::SwitchEnabledRole).toBool());
    f.editor->setShown("wallpaper", true);
    EXPECT_TRUE(f.row("mixer", PanelLayoutEditorModel::SwitchEnabledRole).toBool());
}

TEST(PanelLayoutEditorModel, HoverPreviewsAndLeavingReturnsToTheClickedOrFirstSection) {
    Fixture f(everyday);
    EXPECT_EQ(f.editor->previewSection(), S::keepAwake);
    f.editor->select("toggles");
    EXPECT_EQ(f.editor->previewSection(), S::toggles);
    f.editor->hover("system", true);
    EXPECT_EQ(f.editor->previewSection(), S::system);
    EXPECT_TRUE(f.row("system", PanelLayoutEditorModel::HoveredRole).toBool());
    f.editor->hover("mixer", false); // a row the pointer was not in
    EXPECT_EQ(f.editor->previewSection(), S::system);
    f.editor->hover("system", false);
    EXPECT_EQ(f.editor->previewSection(), S::toggles);
    f.editor->setShown("toggles", false);
    EXPECT_EQ(f.editor->previewSection(), S::keepAwake) << "the clicked section is hidden";
    EXPECT_TRUE(f.row("keepAwake", PanelLayoutEditorModel::ActiveRole).toBool());
}

TEST(PanelLayoutEditorModel, DraggingMovesTheSectionInTheWholeOrderAndStoresEachStep) {
    Fixture f(everyday);
    f.editor->startDrag("toggles");
    EXPECT_TRUE(f.row("toggles", PanelLayoutEditorModel::DraggingRole).toBool());
    f.editor->dragEntered("keepAwake");
    EXPECT_EQ(f.rows(), QStringList({"toggles", "keepAwake", "mixer", "system", "fanControl", "wallpaper"}));
    // Sections not listed (the displays, the unavailable ones) keep their places relative to each other.
    EXPECT_EQ(f.defaults.stringValue(DefaultsKey::panelSectionOrder),
              QStringLiteral("toggles,keepAwake,brightness,mixer,system,network,disk,power,fanControl,utilities,"
                             "controls,wallpaper"));
    f.editor->drop();
    EXPECT_FALSE(f.row("toggles", PanelLayoutEditorModel::DraggingRole).toBool());
    EXPECT_EQ(PanelLayout::order(f.defaults).first(), S::toggles);

    // A drag on itself or without a drag changes nothing; a drag that ends elsewhere undims its row.
    f.editor->dragEntered("wallpaper");
    f.editor->startDrag("wallpaper");
    f.editor->dragEntered("wallpaper");
    EXPECT_EQ(f.rows().last(), QStringLiteral("wallpaper"));
    f.editor->cancelDrag();
    EXPECT_EQ(f.editor->dragging(), std::nullopt);
}
