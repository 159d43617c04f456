// The quick toggles' views: every view of the module loads without warnings, the section is
// rendered in light and dark (renders/ holds the pictures to look at), and clicks on its rows run
// their actions.

#include "PanelContentViewTest.h"
#include "quicktools/QuickToolsViews.h"

namespace {

class QuickToolsViewsTest : public PanelContentViewsTest {
protected:
    void SetUp() override {
        PanelContentViewsTest::SetUp();
        views = QuickToolsViews::url;
    }
};

} // namespace

TEST_F(QuickToolsViewsTest, EveryViewOfTheModuleLoadsWithoutWarnings) { expectEveryViewLoads("QuickTools", 3); }

TEST_F(QuickToolsViewsTest, TheQuickTogglesInLightAndDarkRunTheirActions) {
    install({AppFeature::quickToggles, AppFeature::micMute});
    actions.setVolumes({{"sdb1", "STICK", "", "/media/u/STICK", false, true, true, true, false}});
    for (bool dark : {false, true}) {
        setDark(dark);
        const QString scheme = dark ? "dark" : "light";
        QQuickItem* section = make("QuickTogglesSection");
        show(section);
        render(section, "toggles-" + scheme);
        window.reset();
    }
    setDark(false);
    QQuickItem* launcherPage = make("PanelQuickTogglesView");
    show(launcherPage);
    render(launcherPage, "toggles-launcher-page-light");
    window.reset();

    // Dark mode switches the desktop, and the row follows the view's scheme.
    controller->setAppearance(AppAppearance::system);
    QQuickItem* section = make("QuickTogglesSection");
    show(section);
    QQuickItem* darkMode = itemNamed(section, "toggle-darkMode");
    click(itemNamed(darkMode, "mainButton"));
    EXPECT_EQ(desktop.colorScheme(), platform::ColorScheme::dark);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->isDark(); }));
    render(section, "toggles-after-dark-mode");

    // Lock the screen: the popover goes first, the lock follows a moment later.
    log.clear();
    click(itemNamed(itemNamed(section, "toggle-lockScreen"), "mainButton"));
    EXPECT_EQ(log, QStringList({"closePopover"}));
    EXPECT_FALSE(actions.isLocked());
    EXPECT_TRUE(QTest::qWaitFor([&] { return actions.isLocked(); }));

    // The keyboard light is a switch.
    click(itemNamed(itemNamed(section, "toggle-keyboardLight"), "switch"));
    EXPECT_FALSE(keyboardLight);
}
