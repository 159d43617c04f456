#pragma once

// The panel's sections as views over the simulated platform, with the panel's sources recording
// what the sections ask: every tile's start and page, the feature syncs, the keyboard light, the
// microphone and the shelf.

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
#include "quicktools/QuickTogglesService.h"

#include <QtCore/QDir>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>
#include <functional>

namespace {

using testsupport::itemNamed;

inline QPoint centre(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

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
        sources.provideToggle(QStringLiteral("keyboardLight"), {[this] { return std::optional<bool>(keyboardLight); },
                                                                [this](bool on) { keyboardLight = on; }, {}});
        sources.provideToggle(QStringLiteral("micMute"), {[] { return std::optional<bool>(false); },
                                                          [this](bool) { log << "toggle microphone"; }, {}});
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
        return makeView(views(name), properties, &owner);
    }

    // Every view of the module in `folder` (under Quorvelle/) loads; it has `count` of them.
    void expectEveryViewLoads(const QString& folder, qsizetype count) {
        const QStringList files = QDir(QStringLiteral(":/qt/qml/Quorvelle/") + folder)
                                      .entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
        ASSERT_EQ(files.size(), count);
        for (const QString& file : files) {
            SCOPED_TRACE(file.toStdString());
            ASSERT_NE(make(file.chopped(4)), nullptr);
        }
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

    // The module whose views make() makes.
    std::function<QUrl(const QString& name)> views = PanelContentViews::url;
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
