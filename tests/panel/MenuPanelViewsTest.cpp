#include "PanelTestSupport.h"
#include "TestEnvironment.h"
#include "ViewTestSupport.h"
#include "app/look/WindowUtilities.h"
#include "core/settings/DefaultsKey.h"
#include "panel/MenuPanelContent.h"
#include "panel/MenuPanelFocus.h"
#include "panel/MenuPanelModel.h"
#include "panel/MenuPanelViews.h"
#include "panel/PanelInteractionState.h"
#include "panel/PanelItemOrder.h"
#include "panel/PanelLayout.h"
#include "panel/PanelLayoutEditorModel.h"
#include "panel/PanelRowState.h"
#include "panel/PopoverBubble.h"
#include "panel/UpdateBannerModel.h"
#include "platform/Platform.h"
#include "platform/ui/SimScreens.h"

#include <QtCore/QDir>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickTest/quicktest.h>
#include <QtTest/QTest>
#include <cmath>

using S = PanelSectionID;

namespace {

using testsupport::itemNamed;
using paneltest::RecordingUpdates;

QUrl testView(const char* name) {
    return QUrl::fromLocalFile(QStringLiteral(QUORVELLE_PANEL_TEST_QML "/") + QLatin1String(name));
}

QPoint centre(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

class MenuPanelViewsTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Views made in QML read the settings through the shared platform.
        platform.useUserDefaults(&defaults);
        for (AppFeature f : allAppFeatures)
            defaults.setValue(availabilityKey(f), false);
        for (AppFeature f : {AppFeature::keepAwake, AppFeature::monitorCPU, AppFeature::monitorNetwork,
                             AppFeature::monitorDisk, AppFeature::screenshot, AppFeature::quickToggles,
                             AppFeature::wallpaper, AppFeature::mixer})
            defaults.setValue(availabilityKey(f), true);
        for (PanelSectionID section : allPanelSections)
            content.provideSection(section, testView("TestPlainSection.qml"));
        content.provideSection(S::utilities, testView("TestSection.qml"));
        model = new MenuPanelModel(defaults, screens, focus, interaction, content, &owner);
        model->actions().openSettings = [this](SettingsPage page) { settingsOpened << page; };
        model->actions().quit = [this] { ++quits; };
        model->updateBanner()->setSource(&updates);
    }

    void TearDown() override {
        window.reset();
        ViewTest::TearDown();
        platform.useUserDefaults(nullptr);
    }

    QQuickItem* make(const QUrl& url, const QVariantMap& properties = {}) { return makeView(url, properties, &owner); }

    QQuickItem* makePanel() {
        return make(MenuPanelViews::url(QStringLiteral("MenuPanelView")),
                    {{QStringLiteral("model"), QVariant::fromValue(model)}});
    }

    // Shows `item` in a window of its size on a desktop-like ground; the window lives until the test ends.
    QQuickWindow* show(QQuickItem* item, QSizeF size = {}) {
        window = std::make_unique<QQuickWindow>();
        window->setColor(controller->isDark() ? QColor(58, 63, 74) : QColor(214, 220, 230));
        item->setParentItem(window->contentItem());
        const QSizeF fitting = size.isEmpty() ? WindowUtilities::fittingSize(item) : size;
        if (!size.isEmpty())
            item->setSize(size);
        window->resize(int(std::ceil(fitting.width())), int(std::ceil(fitting.height())));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window.get();
    }

    QImage grab() {
        QTest::qWait(0);
        return window->grabWindow();
    }

    static void save(const QImage& image, const QString& name) {
        QDir().mkpath(QStringLiteral(QUORVELLE_RENDER_DIR));
        EXPECT_TRUE(image.save(QStringLiteral(QUORVELLE_RENDER_DIR "/") + name + QStringLiteral(".png")));
    }

    void drag(QPoint from, QPoint to, bool release = true) {
        QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
        const int steps = 12;
        for (int i = 1; i <= steps; ++i) {
            QTest::mouseMove(window.get(), from + (to - from) * i / steps);
            QTest::qWait(5);
        }
        if (release)
            QTest::mouseRelease(window.get(), Qt::LeftButton, {}, to);
    }

    platform::Platform platform{platform::Platform::Mode::Simulated};
    platform::SimScreens screens;
    MenuPanelFocus focus;
    PanelInteractionState interaction;
    MenuPanelContent content;
    RecordingUpdates updates;
    QObject owner;
    MenuPanelModel* model = nullptr;
    QList<SettingsPage> settingsOpened;
    int quits = 0;
    std::unique_ptr<QQuickWindow> window;
};

} // namespace

TEST_F(MenuPanelViewsTest, EveryViewOfTheModuleLoadsWithoutWarnings) {
    const QStringList files =
        QDir(QStringLiteral(":/qt/qml/Quorvelle/Panel")).entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 18);
    auto* rowState = new PanelRowState(&owner);
    auto* order = new PanelItemOrder(defaults, &owner);
    const QVariantMap withModel{{QStringLiteral("model"), QVariant::fromValue(model)}};
    const QVariantMap properties[] = {
        {},
        withModel,
        {{QStringLiteral("model"), QVariant::fromValue(model->updateBanner())}},
        {{QStringLiteral("rowState"), QVariant::fromValue(rowState)}},
        {{QStringLiteral("item"), QStringLiteral("a")}, {QStringLiteral("order"), QVariant::fromValue(order)}},
    };
    for (const QString& file : files) {
        const QString name = file.chopped(4);
        SCOPED_TRACE(name.toStdString());
        QVariantMap given = properties[0];
        if (QStringList{"MenuPanelView", "MenuPanelHeader", "SectionStrip", "MetricHeader", "PanelFooter"}.contains(name))
            given = properties[1];
        else if (name == QLatin1String("UpdateBanner"))
            given = properties[2];
        else if (name == QLatin1String("PanelItemRow"))
            given = properties[3];
        else if (name == QLatin1String("PanelReorderableItem"))
            given = properties[4];
        else if (name == QLatin1String("PanelSectionRow"))
            given = {{"editor", QVariant::fromValue(new PanelLayoutEditorModel(defaults, &owner))},
                     {"sectionId", "mixer"}, {"title", "Volume mixer"}, {"description", "Volume of each app."},
                     {"symbolName", "slider.horizontal.3"}, {"isActive", true}, {"isHovered", false},
                     {"isDragging", false}, {"showsSwitch", true}, {"shown", true}, {"switchEnabled", true}};
        QQuickItem* item = make(MenuPanelViews::url(name), given);
        ASSERT_NE(item, nullptr);
    }
}

TEST_F(MenuPanelViewsTest, ThePanelInLightAndDark) {
    model->setBeta(true);
    defaults.setValue(DefaultsKey::panelSectionOrder, QStringLiteral("keepAwake,utilities"));
    for (bool dark : {false, true}) {
        setDark(dark);
        const QString scheme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        model->selectSection(QStringLiteral("utilities"));
        updates.set({UpdateBannerSource::State::Kind::available, "3.2.0", std::nullopt});
        QQuickItem* panel = makePanel();
        show(panel);
        // The section measured itself; the popover is its height plus the chrome with the banner.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->measuredSectionHeight() > 100; }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->measuredBannerHeight() > 30; }));
        EXPECT_DOUBLE_EQ(model->panelHeight(),
                         model->measuredSectionHeight() + std::max(model->measuredBannerHeight(), 48.0) + 12 + 180);
        window->resize(int(model->panelWidth()), int(std::ceil(model->panelHeight())));
        save(grab(), QStringLiteral("panel-utilities-") + scheme);

        updates.set({UpdateBannerSource::State::Kind::downloading, {}, 0.427});
        model->selectSection(QStringLiteral("keepAwake"));
        window->resize(int(model->panelWidth()), int(std::ceil(model->panelHeight())));
        save(grab(), QStringLiteral("panel-empty-section-downloading-") + scheme);

        updates.set({UpdateBannerSource::State::Kind::idle, {}, std::nullopt});
        focus.focus(MetricDetailKind::cpu);
        window->resize(int(model->panelWidth()), int(std::ceil(model->panelHeight())));
        save(grab(), QStringLiteral("panel-metric-") + scheme);
        focus.showNormalPanel();
        window.reset();
    }
    // Inside the island: strip, content and footer fill the page.
    model->setNotchSize(QSizeF(520, 420));
    model->selectSection(QStringLiteral("utilities"));
    show(makePanel(), QSizeF(520, 420));
    save(grab(), QStringLiteral("panel-island-dark"));
}

TEST_F(MenuPanelViewsTest, StripButtonsSwitchSectionsAndThePanelFitsEach) {
    QQuickItem* panel = makePanel();
    show(panel, QSizeF(332, 800));
    QQuickItem* utilities = itemNamed(panel, "stripButton-utilities");
    QQuickItem* system = itemNamed(panel, "stripButton-system");
    ASSERT_NE(utilities, nullptr);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(model->sectionIds().size(), 8);

    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(utilities));
    EXPECT_EQ(model->activeSection(), S::utilities);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->measuredSectionHeight() > 100; }));
    const double utilitiesHeight = model->panelHeight();
    EXPECT_DOUBLE_EQ(utilitiesHeight, model->measuredSectionHeight() + 180);
    EXPECT_DOUBLE_EQ(panel->height(), utilitiesHeight);

    // Another section's view is measured as it comes, and the panel fits it.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(system));
    EXPECT_EQ(model->activeSection(), S::system);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->measuredSectionHeight() == 150; }));
    EXPECT_DOUBLE_EQ(model->panelHeight(), 150 + 180);

    // Keyboard: Tab moves to the next strip button, which shows its section.
    QTest::keyClick(window.get(), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->activeSection() != S::system; }));
    EXPECT_EQ(model->activeSection(), S::network);
}

TEST_F(MenuPanelViewsTest, EditModeReordersByDragAndTheOrderIsStored) {
    model->selectSection(QStringLiteral("utilities"));
    QQuickItem* panel = makePanel();
    show(panel, QSizeF(332, 860));
    ASSERT_TRUE(QTest::qWaitFor([&] { return itemNamed(panel, "row-cleaning") != nullptr; }));
    QQuickItem* edit = itemNamed(panel, "editButton");
    ASSERT_NE(edit, nullptr);

    // Outside edit mode rows do not drag, and the hidden row is not shown.
    QQuickItem* screenshot = itemNamed(panel, "row-screenshot");
    QQuickItem* cleaning = itemNamed(panel, "row-cleaning");
    EXPECT_FALSE(itemNamed(panel, "row-picker")->isVisible());
    drag(centre(cleaning), centre(screenshot));
    EXPECT_FALSE(defaults.isStored("panelTestOrder"));

    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(edit));
    ASSERT_TRUE(QTest::qWaitFor([&] { return itemNamed(panel, "row-picker")->isVisible(); }));
    EXPECT_TRUE(itemNamed(panel, "resetButton")->isVisible());
    // The section measured itself anew and everything is laid out.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* section = itemNamed(panel, "sectionContent")->property("item").value<QQuickItem*>();
        return std::abs(model->measuredSectionHeight() - section->implicitHeight()) < 1 &&
               !QQuickTest::qIsPolishScheduled(window.get());
    }));
    drag(centre(cleaning), centre(screenshot));
    EXPECT_EQ(defaults.stringValue("panelTestOrder"), QStringLiteral("cleaning,screenshot,ocr,picker"));
    // The same row objects moved: the dragged one is now first.
    EXPECT_LT(cleaning->y(), screenshot->y());

    // A drag let go outside the list moves what it passed over and leaves no row marked as dragged.
    drag(centre(screenshot), QPoint(300, 840));
    const auto* list = panel->findChild<PanelItemOrder*>(QStringLiteral("testOrder"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->dragging(), QString());

    // Reset brings the default order back.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(itemNamed(panel, "resetButton")));
    EXPECT_FALSE(defaults.isStored("panelTestOrder"));
    EXPECT_EQ(list->order(), QStringList({"screenshot", "ocr", "picker", "cleaning"}));
}

TEST_F(MenuPanelViewsTest, FooterButtonsOpenSettingsAndQuit) {
    QQuickItem* panel = makePanel();
    show(panel, QSizeF(332, 600));
    interaction.hostedSettingsPage = SettingsPage::windowLayout;
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(itemNamed(panel, "settingsButton")));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(itemNamed(panel, "quitButton")));
    EXPECT_EQ(settingsOpened, QList<SettingsPage>{SettingsPage::windowLayout});
    EXPECT_EQ(quits, 1);
}

TEST_F(MenuPanelViewsTest, TheLayoutEditorInLightAndDarkReordersByDrag) {
    // The editor made in QML lists the sections the application's modules have built.
    paneltest::buildEverySection(MenuPanelContent::shared());
    defaults.setValue(DefaultsKey::monitorShowDisk, false);
    for (bool dark : {false, true}) {
        setDark(dark);
        QQuickItem* editor = make(MenuPanelViews::url(QStringLiteral("PanelLayoutEditor")));
        ASSERT_NE(editor, nullptr);
        show(editor, QSizeF(600, 440));
        save(grab(), QStringLiteral("layout-editor-") + (dark ? QStringLiteral("dark") : QStringLiteral("light")));
        window.reset();
    }
    QQuickItem* editor = make(MenuPanelViews::url(QStringLiteral("PanelLayoutEditor")));
    show(editor, QSizeF(600, 440));
    QQuickItem* toggles = itemNamed(editor, "sectionRow-toggles");
    QQuickItem* keepAwake = itemNamed(editor, "sectionRow-keepAwake");
    ASSERT_NE(toggles, nullptr);
    ASSERT_NE(keepAwake, nullptr);
    // The grip end of the rows drags them.
    auto grip = [](QQuickItem* row) { return row->mapToScene(QPointF(40, row->height() / 2)).toPoint(); };
    drag(grip(toggles), grip(keepAwake));
    EXPECT_EQ(PanelLayout::order(defaults).first(), S::toggles);
    EXPECT_EQ(toggles->opacity(), 1.0) << "dropped: no longer dimmed";

    // Switching a section off hides it from the panel at once.
    QQuickItem* wallpaperSwitch = itemNamed(itemNamed(editor, "sectionRow-wallpaper"), "switch");
    ASSERT_NE(wallpaperSwitch, nullptr);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(wallpaperSwitch));
    EXPECT_FALSE(PanelLayout::isShown(defaults, S::wallpaper));
    EXPECT_FALSE(model->sectionIds().contains("wallpaper"));
}

TEST(PopoverBubble, TheOutlineHangsItsArrowFromTheTopNearTheTrailingEdge) {
    const QRectF rect(0, 0, 232, 150);
    const QPainterPath path = PopoverBubble::path(rect, 12, 14, 7, 22);
    EXPECT_EQ(path.boundingRect(), rect);
    EXPECT_EQ(path.elementAt(0).x, 12);
    EXPECT_EQ(path.elementAt(0).y, 7);
    // The tip, the arrow's base on the body's top edge, and the rounded corners.
    EXPECT_TRUE(path.contains(QPointF(210, 2)));
    EXPECT_FALSE(path.contains(QPointF(190, 2)));
    EXPECT_TRUE(path.contains(QPointF(116, 10)));
    EXPECT_FALSE(path.contains(QPointF(1, 8))) << "the top left corner is rounded";
    EXPECT_FALSE(path.contains(QPointF(231, 149)));
    EXPECT_TRUE(path.contains(QPointF(6, 140)));
}
