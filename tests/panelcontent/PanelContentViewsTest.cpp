// The panel's own sections as views: every view of the module loads without warnings, each
// section is rendered in light and dark (renders/ holds the pictures to look at), and clicks on
// their rows reach the services.

#include "PanelContentViewTest.h"

TEST_F(PanelContentViewsTest, EveryViewOfTheModuleLoadsWithoutWarnings) { expectEveryViewLoads("PanelContent", 3); }

TEST_F(PanelContentViewsTest, TheUtilitiesInLightAndDarkOpenAToolPageInPlace) {
    for (UtilityPanelItem item : allUtilityPanelItems)
        install({facts(item).feature});
    for (bool dark : {false, true}) {
        setDark(dark);
        const QString scheme = dark ? "dark" : "light";
        QQuickItem* section = make("UtilitiesSection");
        show(section);
        render(section, "utilities-" + scheme);
        if (!dark) {
            click(itemNamed(section, "editButton"));
            // Off the button, so its help does not come up over a closed window.
            QTest::mouseMove(window.get(), QPoint(2, 2));
            render(section, "utilities-edit-" + scheme);
        }
        window.reset();
    }

    setDark(false);
    QQuickItem* section = make("UtilitiesSection");
    show(section);
    // A tile that starts a tool closes the popover first.
    click(itemNamed(itemNamed(section, "tile-colorPicker"), "mainButton"));
    EXPECT_EQ(log, QStringList({"closePopover"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() == 2; }));
    EXPECT_EQ(log.last(), "start colorPicker");

    // A page takes the tiles' place, keeps the popover open and closes with its own control.
    click(itemNamed(itemNamed(section, "tile-cleaner"), "mainButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return itemNamed(section, "closePage") != nullptr; }));
    EXPECT_FALSE(itemNamed(section, "tiles")->isVisible());
    EXPECT_TRUE(PanelInteractionState::shared().viewKeepsPopoverOpen());
    EXPECT_EQ(PanelInteractionState::shared().hostedSettingsPage, SettingsPage::cleaner);
    render(section, "utilities-page-light");
    click(itemNamed(section, "closePage"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return itemNamed(section, "tiles")->isVisible(); }));
    EXPECT_FALSE(PanelInteractionState::shared().viewKeepsPopoverOpen());
}

TEST_F(PanelContentViewsTest, TheQuickControlsInLightAndDarkAndASwitchWritesItsSetting) {
    for (ControlPanelItem item : allControlPanelItems)
        install({facts(item).feature});
    defaults.applyChanges({{DefaultsKey::panelControlWindowsExpanded, true},
                           {DefaultsKey::panelControlInputExpanded, true},
                           {DefaultsKey::panelControlFilesExpanded, true},
                           {DefaultsKey::keyboardDebounceEnabled, true},
                           {DefaultsKey::shelfEnabled, true},
                           {DefaultsKey::notchEnabled, true}});
    for (bool dark : {false, true}) {
        setDark(dark);
        const QString scheme = dark ? "dark" : "light";
        QQuickItem* section = make("QuickControlsSection");
        show(section);
        render(section, "controls-" + scheme);
        window.reset();
    }
    // The categories closed: only their headers and counts.
    setDark(false);
    defaults.applyChanges({{DefaultsKey::panelControlWindowsExpanded, false},
                           {DefaultsKey::panelControlInputExpanded, false},
                           {DefaultsKey::panelControlFilesExpanded, false}});
    QQuickItem* section = make("QuickControlsSection");
    show(section);
    render(section, "controls-closed-light");
    EXPECT_EQ(itemNamed(itemNamed(section, "header-windows"), "count")->property("text"), "2/8");

    // The header opens its category; the switch writes its setting and re-syncs the feature.
    click(itemNamed(section, "header-windows"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return itemNamed(section, "control-autoQuit")->isVisible(); }));
    fit(section);
    log.clear();
    click(itemNamed(itemNamed(section, "control-autoQuit"), "switch"));
    EXPECT_TRUE(defaults.boolValue(DefaultsKey::autoQuitEnabled));
    EXPECT_EQ(log.first(), "sync autoQuit");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return itemNamed(itemNamed(section, "header-windows"), "count")->property("text") == QStringLiteral("3/8");
    }));
}

