// The panel's own sections as views: every view of the module loads without warnings, each
// section is rendered in light and dark (renders/ holds the pictures to look at), and clicks on
// their rows reach the services.

#include "PanelTestSupport.h"
#include "TestEnvironment.h"
#include "ViewTestSupport.h"
#include "core/features/FeatureServices.h"
#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "panel/PanelInteractionState.h"
#include "panelcontent/ControlPanelItem.h"
#include "panelcontent/PanelContentSources.h"
#include "panelcontent/PanelContentViews.h"
#include "panelcontent/UtilityPanelItem.h"
#include "platform/Platform.h"
#include "platform/core/LinuxClock.h"
#include "platform/desktop/SimSystemActions.h"
#include "platform/ui/SimDialogService.h"
#include "tools/QuickTogglesService.h"

#include <QtCore/QDir>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

namespace {

using testsupport::itemNamed;

QPoint centre(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

// The panel's content width: the popover's 332 less its insets.
constexpr int sectionWidth = 308;

class PanelContentViewsTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        platform.useUserDefaults(&defaults);
        platform.useSystemActions(&actions);
        Defaults::registerDefaults(defaults, {QStringLiteral("3.0.0"), false, std::nullopt});
        for (AppFeature f : allAppFeatures)
            defaults.setValue(availabilityKey(f), false);
        QuickTogglesService::setShared(&toggles);

        PanelContentSources& sources = PanelContentSources::shared();
        sources.closePopover = [this] { log << "closePopover"; };
        const QUrl page = QUrl::fromLocalFile(QStringLiteral(QUORVELLE_PANELCONTENT_TEST_QML "/TestToolPage.qml"));
        for (UtilityPanelItem item : allUtilityPanelItems) {
            const QString id = rawValue(item);
            if (facts(item).kind == UtilityTileKind::opensPage)
                sources.provideToolPage(id, page);
            else
                sources.provideToolStart(id, [this, id] { log << "start " + id; });
        }
        sources.provideToolPage(QStringLiteral("recentCaptures"), page);
        for (ControlPanelItem item : allControlPanelItems) {
            const AppFeature f = facts(item).feature;
            FeatureServices::shared().bind(f, [this, f] { log << "sync " + rawValue(f); });
        }
        sources.keyboardLightEnabled = [this] { return std::optional<bool>(keyboardLight); };
        sources.setKeyboardLightEnabled = [this](bool on) { keyboardLight = on; };
        sources.microphoneMuted = [] { return false; };
        sources.toggleMicrophone = [this] { log << "toggle microphone"; };
        sources.shelfItemCount = [] { return 2; };
        sources.expandDockedShelf = [this] { log << "expand shelf"; };
    }

    void TearDown() override {
        window.reset();
        ViewTest::TearDown();
        QuickTogglesService::setShared(nullptr);
        platform.useSystemActions(nullptr);
        platform.useUserDefaults(nullptr);
    }

    void install(std::initializer_list<AppFeature> features) {
        for (AppFeature f : features)
            defaults.setValue(availabilityKey(f), true);
    }

    QQuickItem* make(const QString& name, const QVariantMap& properties = {}) {
        return makeView(PanelContentViews::url(name), properties, &owner);
    }

    // Shows the section at the panel's width and the height it asks for.
    QQuickWindow* show(QQuickItem* section) {
        window = std::make_unique<QQuickWindow>();
        window->setColor(controller->isDark() ? QColor(40, 42, 48) : QColor(238, 238, 242));
        section->setParentItem(window->contentItem());
        section->setX(12);
        section->setY(12);
        section->setWidth(sectionWidth);
        window->resize(sectionWidth + 24, 600);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        fit(section);
        return window.get();
    }
    // The window follows the section's height once it has laid itself out.
    void fit(QQuickItem* section) { EXPECT_TRUE(viewtest::fitHeight(*window, *section, 24)); }

    void render(QQuickItem* section, const QString& name) {
        fit(section);
        QDir().mkpath(QStringLiteral(QUORVELLE_RENDER_DIR));
        EXPECT_TRUE(window->grabWindow().save(QStringLiteral(QUORVELLE_RENDER_DIR "/") + name + ".png"));
    }

    void click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isVisible());
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(item));
    }

    platform::Platform platform{platform::Platform::Mode::Simulated};
    platform::SimSystemActions actions;
    platform::LinuxClock clock;
    platform::SimDialogService dialogs;
    QuickTogglesService toggles{defaults, actions, desktop, clock, dialogs,
                                [] { return QuickTogglesService::FileManagerAccess::granted; }};
    bool keyboardLight = true;
    QStringList log;
    QObject owner;
    std::unique_ptr<QQuickWindow> window;
};

} // namespace

TEST_F(PanelContentViewsTest, EveryViewOfTheModuleLoadsWithoutWarnings) {
    const QStringList files = QDir(QStringLiteral(":/qt/qml/Quorvelle/PanelContent"))
                                  .entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 6);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_NE(make(file.chopped(4)), nullptr);
    }
}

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

TEST_F(PanelContentViewsTest, TheQuickTogglesInLightAndDarkRunTheirActions) {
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
