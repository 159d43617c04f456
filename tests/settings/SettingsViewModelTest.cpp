#include "SettingsTestSupport.h"
#include "core/features/FeatureRuntime.h"
#include "core/features/FeatureServices.h"
#include "core/localization/L10n.h"
#include "platform/core/SimClock.h"
#include "platform/settings/SimUserDefaults.h"
#include "settings/SettingsViewModel.h"

#include <QtCore/QEasingCurve>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

namespace {

using P = SettingsPage;
using A = SettingsSectionAnchor;
using F = AppFeature;

QStringList keysOf(const QVariantList& rows, const QString& kind = QStringLiteral("row")) {
    QStringList keys;
    for (const QVariant& row : rows) {
        const QVariantMap map = row.toMap();
        if (map.value("kind") == kind)
            keys.append(map.value(kind == "header" ? "title" : "key").toString());
    }
    return keys;
}

QString selectedKey(const QVariantList& rows) {
    for (const QVariant& row : rows) {
        if (row.toMap().value("selected").toBool())
            return row.toMap().value("key").toString();
    }
    return {};
}

QStringList anchorsOf(const QVariantList& sections) {
    QStringList anchors;
    for (const QVariant& section : sections)
        anchors.append(section.toMap().value("anchor").toString());
    return anchors;
}

class ViewModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (F feature : allAppFeatures)
            defaults.setValue(availabilityKey(feature), true);
        registerEveryView(registry);
    }

    SettingsViewModel& model() {
        if (!m_model)
            m_model = std::make_unique<SettingsViewModel>(SettingsViewModel::Services{
                router, defaults, clock, runtime, l10n, [] { return true; }, [this] { return reduceMotion; },
                [this](const FeatureSettingsDestination& place) { return registry.hasContent(place); }});
        return *m_model;
    }

    void uninstall(std::initializer_list<F> features) { runtime.setAvailable(QList<F>(features), false, false); }

    platform::SimUserDefaults defaults;
    platform::SimClock clock;
    FeatureServices services;
    FeatureRuntime runtime{defaults, services};
    L10n l10n{defaults, {QStringLiteral("en-US")}};
    SettingsRouter router;
    SettingsContentRegistry registry;
    bool reduceMotion = false;

private:
    std::unique_ptr<SettingsViewModel> m_model;
};

TEST_F(ViewModelTest, TheSidebarShowsTheRoutersPlaceAndARowClickNavigatesWithoutScrolling) {
    SettingsViewModel& m = model();
    EXPECT_EQ(keysOf(m.sidebarRows(), "header"),
              (QStringList{"Essentials", "Utilities", "Sound", "Energy and display", "Window controls", "Files",
                           "App management", "App"}));
    EXPECT_EQ(selectedKey(m.sidebarRows()), QStringLiteral("page:general"));
    EXPECT_EQ(m.pageTitle(), QStringLiteral("General"));

    QSignalSpy reveals(&m, &SettingsViewModel::revealSidebarRow);
    m.activateSidebarRow(QStringLiteral("feature:scrollHorizontal"));
    EXPECT_EQ(router.destination(), at(P::mouse, A::scrollDirection));
    EXPECT_EQ(router.sidebarFeature(), F::scrollHorizontal);
    // Two rows lead to the same section: the clicked one stays selected.
    EXPECT_EQ(selectedKey(m.sidebarRows()), QStringLiteral("feature:scrollHorizontal"));
    clock.advance(0);
    EXPECT_EQ(reveals.count(), 0);

    // A request from elsewhere opens the collapsed section and brings its row into view.
    m.toggleSection(1);
    EXPECT_FALSE(keysOf(m.sidebarRows()).contains("feature:dockClick"));
    router.request(settingsDestination(F::dockClick));
    EXPECT_TRUE(keysOf(m.sidebarRows()).contains("feature:dockClick"));
    clock.advance(0);
    ASSERT_EQ(reveals.count(), 1);
    const int index = reveals.first().first().toInt();
    EXPECT_EQ(m.sidebarRows().at(index).toMap().value("key"), QStringLiteral("feature:dockClick"));
    EXPECT_TRUE(m.canGoBack());
    EXPECT_FALSE(m.canGoForward());
}

TEST_F(ViewModelTest, ArrowsMoveThroughTheResultsAndReturnOpensOne) {
    SettingsViewModel& m = model();
    m.setSearchQuery(QStringLiteral("   "));
    EXPECT_FALSE(m.hasSearchQuery());
    EXPECT_EQ(m.activeSearchIndex(), std::nullopt);
    EXPECT_FALSE(m.handleSearchKey(Qt::Key_Down, Qt::NoModifier, false));

    m.setSearchQuery(QStringLiteral("scroll"));
    ASSERT_TRUE(m.hasSearchQuery());
    const int count = int(m.selectableResults().size());
    ASSERT_GT(count, 2);
    // A new query selects its first row.
    EXPECT_EQ(m.activeSearchIndex(), 0);
    EXPECT_TRUE(m.handleSearchKey(Qt::Key_Up, Qt::NoModifier, false));
    EXPECT_EQ(m.activeSearchIndex(), count - 1);
    EXPECT_TRUE(m.handleSearchKey(Qt::Key_Down, Qt::NoModifier, false));
    EXPECT_EQ(m.activeSearchIndex(), 0);
    EXPECT_TRUE(m.handleSearchKey(Qt::Key_Down, Qt::KeypadModifier, false));
    EXPECT_EQ(m.activeSearchIndex(), 1);
    // Keys with modifiers and keys of an input method's composition reach the field.
    EXPECT_FALSE(m.handleSearchKey(Qt::Key_Down, Qt::ShiftModifier, false));
    EXPECT_FALSE(m.handleSearchKey(Qt::Key_Return, Qt::ControlModifier, false));
    EXPECT_FALSE(m.handleSearchKey(Qt::Key_Return, Qt::NoModifier, true));
    EXPECT_FALSE(m.handleSearchKey(Qt::Key_Escape, Qt::NoModifier, false));
    EXPECT_EQ(m.activeSearchIndex(), 1);

    const SettingsSearchSuggestion chosen = m.selectableResults().at(1);
    EXPECT_TRUE(m.handleSearchKey(Qt::Key_Enter, Qt::KeypadModifier, false));
    EXPECT_EQ(router.destination(), chosen.item.destination);
    // The request ends the search.
    EXPECT_EQ(m.searchQuery(), QString());
    EXPECT_FALSE(m.hasSearchQuery());
    EXPECT_EQ(m.activeSearchIndex(), std::nullopt);
    EXPECT_FALSE(m.handleSearchKey(Qt::Key_Return, Qt::NoModifier, false));
}

TEST_F(ViewModelTest, TheSelectedResultStaysWhenTheResultsChangeUnderTheSameQuery) {
    SettingsViewModel& m = model();
    m.setSearchQuery(QStringLiteral("mouse"));
    ASSERT_GE(m.selectableResults().size(), 3);
    m.handleSearchKey(Qt::Key_Down, Qt::NoModifier, false);
    m.handleSearchKey(Qt::Key_Down, Qt::NoModifier, false);
    const QString chosen = m.selectableResults().at(*m.activeSearchIndex()).id.key();
    // A feature removed meanwhile drops rows before the chosen one; the chosen one stays chosen.
    uninstall({F::mouseButtonShortcuts});
    ASSERT_TRUE(m.activeSearchIndex());
    EXPECT_EQ(m.selectableResults().at(*m.activeSearchIndex()).id.key(), chosen);
    // Typing more chooses the first row again.
    m.setSearchQuery(QStringLiteral("mouse "));
    EXPECT_EQ(m.activeSearchIndex(), 0);
}

TEST_F(ViewModelTest, TheRouterIsKeptOnAPageAndSectionTheSidebarCanShow) {
    router.request(at(P::dock));
    SettingsViewModel& m = model();
    // The dock's features go: the router moves to the feature hub.
    uninstall({F::dockPreview, F::dockClick});
    EXPECT_EQ(router.page(), P::features);
    // Back skips the hidden page.
    router.request(at(P::about));
    EXPECT_TRUE(m.canGoBack());
    m.goBack();
    EXPECT_EQ(router.page(), P::features);
    m.goBack();
    EXPECT_EQ(router.page(), P::general);

    // A general tool without its row: the whole general page, in place of the visit the request
    // recorded.
    uninstall({F::mixer});
    router.request(at(P::general, A::mixer));
    EXPECT_EQ(router.destination(), at(P::general));
    EXPECT_EQ(router.historyDestinations(), (QList<FeatureSettingsDestination>{at(P::general), at(P::general)}));
    EXPECT_TRUE(m.pageSections().isEmpty());
    // With its row the general page shows that tool alone.
    router.request(at(P::general, A::musicBlocking));
    EXPECT_EQ(router.destination(), at(P::general, A::musicBlocking));
    EXPECT_EQ(anchorsOf(m.pageSections()), QStringList{"musicBlocking"});

    // An energy section whose feature is gone: the first energy row instead.
    uninstall({F::keepAwake});
    router.request(at(P::energy, A::keepAwake));
    EXPECT_EQ(router.destination(), at(P::energy, A::brightness));
    // Another page keeps its section even without a row.
    router.request(at(P::mouse, A::dockClick));
    EXPECT_EQ(router.destination(), at(P::mouse, A::dockClick));
}

TEST_F(ViewModelTest, APageShowsASectionPerInstalledOwner) {
    SettingsViewModel& m = model();
    uninstall({F::smoothScroll, F::scrollInverter});
    router.request(at(P::mouse, A::focusFollowsMouse));
    EXPECT_EQ(m.pageTitle(), QStringLiteral("Mouse & Trackpad"));
    EXPECT_EQ(m.pageDescription(), QStringLiteral("Give the wheel, the side buttons and the trackpad new jobs."));
    EXPECT_EQ(anchorsOf(m.pageSections()),
              (QStringList{"scrollDirection", "focusFollowsMouse", "mouseAcceleration", "mouseNavigation",
                           "mouseButtonShortcuts", "middleClick", "mouseClickDebounce"}));
    // The scroll section lists the one of its two features still installed.
    EXPECT_EQ(m.pageSections().first().toMap().value("rows").toList().size(), 1);
    router.request(at(P::shortcuts));
    EXPECT_EQ(anchorsOf(m.pageSections()), QStringList{"keyboardBrightnessShortcuts"});
}

TEST_F(ViewModelTest, ARequestedSectionIsConsumedScrolledToAndFlashedThenFades) {
    SettingsViewModel& m = model();
    SettingsSectionFocus* focus = m.sectionFocus();
    QSignalSpy scrolls(focus, &SettingsSectionFocus::scrollRequested);

    router.request(at(P::mouse, A::smoothScroll));
    // Consumed at once; nothing moves before the next turn.
    EXPECT_FALSE(router.pendingDestinationRequest());
    EXPECT_EQ(focus->highlightAnchor(), QStringLiteral("smoothScroll"));
    EXPECT_FALSE(focus->highlightVisible());
    clock.advance(0);
    ASSERT_EQ(scrolls.count(), 1);
    EXPECT_EQ(scrolls.at(0).at(0).toString(), QStringLiteral("smoothScroll"));
    // Scrolled in 0.3 s, easing in and out.
    EXPECT_EQ(scrolls.at(0).at(1).toInt(), 300);
    EXPECT_EQ(scrolls.at(0).at(2).toInt(), int(QEasingCurve::InOutQuad));
    EXPECT_TRUE(focus->highlightVisible());
    clock.advance(0.08);
    EXPECT_EQ(scrolls.count(), 2);
    clock.advance(1.79);
    EXPECT_TRUE(focus->highlightVisible());
    clock.advance(0.01);
    EXPECT_FALSE(focus->highlightVisible());
    // Faded out in 0.4 s, easing out.
    EXPECT_EQ(focus->highlightMotion(), SettingsSectionFocus::Motion::easeOut);
    EXPECT_EQ(SettingsSectionFocus::durationMs(focus->highlightMotion()), 400);
    EXPECT_EQ(SettingsSectionFocus::easingType(focus->highlightMotion()), int(QEasingCurve::OutQuad));
    // The fading highlight keeps its frame.
    EXPECT_EQ(focus->highlightAnchor(), QStringLiteral("smoothScroll"));

    // A newer request stops the older one's steps.
    scrolls.clear();
    router.request(at(P::mouse, A::middleClick));
    clock.advance(0.05);
    router.request(at(P::mouse, A::mouseNavigation));
    clock.advance(0);
    clock.advance(0.08);
    QStringList scrolled;
    for (const auto& call : scrolls)
        scrolled.append(call.at(0).toString());
    EXPECT_EQ(scrolled, (QStringList{"middleClick", "mouseNavigation", "mouseNavigation"}));
    clock.advance(1.8);
    EXPECT_FALSE(focus->highlightVisible());
    EXPECT_EQ(clock.pendingTimers(), 0u);

    // A request without a section hides the highlight without scrolling.
    router.request(at(P::mouse, A::smoothScroll));
    clock.advance(0);
    scrolls.clear();
    router.request(at(P::mouse));
    EXPECT_FALSE(focus->highlightVisible());
    clock.advance(2);
    EXPECT_EQ(scrolls.count(), 0);
}

TEST_F(ViewModelTest, GeneralAndEnergyFlashWithoutScrollingAndLessMotionMeansNoAnimation) {
    reduceMotion = true;
    SettingsViewModel& m = model();
    QSignalSpy scrolls(m.sectionFocus(), &SettingsSectionFocus::scrollRequested);
    router.request(at(P::energy, A::brightness));
    clock.advance(0);
    EXPECT_TRUE(m.sectionFocus()->highlightVisible());
    EXPECT_EQ(scrolls.count(), 0);

    router.request(at(P::switcher, A::switcher));
    clock.advance(0);
    ASSERT_EQ(scrolls.count(), 1);
    EXPECT_EQ(scrolls.at(0).at(1).toInt(), 0);
    clock.advance(2);
    EXPECT_FALSE(m.sectionFocus()->highlightVisible());
    EXPECT_EQ(m.sectionFocus()->highlightMotion(), SettingsSectionFocus::Motion::immediate);
}

TEST_F(ViewModelTest, ARequestMadeBeforeTheWindowOpensIsConsumedWhenItsPageIsShown) {
    router.request(at(P::dock, A::dockClick));
    ASSERT_TRUE(router.pendingDestinationRequest());
    SettingsViewModel& m = model();
    EXPECT_FALSE(router.pendingDestinationRequest());
    clock.advance(0);
    EXPECT_EQ(m.sectionFocus()->highlightAnchor(), QStringLiteral("dockClick"));
    EXPECT_TRUE(m.sectionFocus()->highlightVisible());
}

TEST_F(ViewModelTest, TextsFollowTheLanguage) {
    SettingsViewModel& m = model();
    EXPECT_EQ(m.searchPlaceholder(), QStringLiteral("Search settings"));
    EXPECT_EQ(m.backTitle(), QStringLiteral("Back"));
    QSignalSpy texts(&m, &SettingsViewModel::textsChanged);
    ASSERT_TRUE(l10n.setLanguage(AppLanguage::ptBR));
    EXPECT_EQ(texts.count(), 1);
    EXPECT_EQ(m.backTitle(), QStringLiteral("Voltar"));
    EXPECT_EQ(keysOf(m.sidebarRows(), "header").first(), QStringLiteral("Essenciais"));
    EXPECT_EQ(m.pageTitle(), QStringLiteral("Geral"));
}

} // namespace

// What no feature area has filled yet is left out everywhere: sidebar rows, whole pages, search
// entries and the cards of a page; a general tool page is titled as its row.
TEST_F(ViewModelTest, PlacesWithoutViewsAreLeftOut) {
    SettingsContentRegistry partial;
    partial.registerPage(P::general, QUrl("qrc:/general.qml"));
    partial.registerPage(P::about, QUrl("qrc:/about.qml"));
    partial.registerSection(A::panelConfiguration, QUrl("qrc:/menuBar.qml"));
    partial.registerSection(A::keepAwake, QUrl("qrc:/keepAwake.qml"));
    SettingsViewModel m(SettingsViewModel::Services{router, defaults, clock, runtime, l10n, [] { return true; },
                                                    [] { return false; },
                                                    [&partial](const FeatureSettingsDestination& place) {
                                                        return partial.hasContent(place);
                                                    }});

    const QStringList rows = keysOf(m.sidebarRows());
    EXPECT_TRUE(rows.contains("page:general"));
    EXPECT_TRUE(rows.contains("setting:panelConfiguration"));
    EXPECT_TRUE(rows.contains("feature:keepAwake"));
    EXPECT_TRUE(rows.contains("page:about"));
    for (const char* absent : {"page:monitor", "page:quickTools", "page:clipboard", "page:releaseNotes",
                               "feature:mixer", "feature:colorPicker"})
        EXPECT_FALSE(rows.contains(absent)) << absent;
    EXPECT_FALSE(m.isPageVisible(P::releaseNotes));
    EXPECT_TRUE(m.isPageVisible(P::energy));

    m.setSearchQuery(QStringLiteral("mixer"));
    for (const SettingsSearchSuggestion& result : m.selectableResults())
        EXPECT_TRUE(partial.hasContent(result.item.destination)) << result.item.title.toStdString();

    router.request(at(P::energy));
    for (const QString& anchor : anchorsOf(m.pageSections()))
        EXPECT_EQ(anchor, QStringLiteral("keepAwake"));

    router.request(at(P::general, A::panelConfiguration));
    EXPECT_EQ(m.pageTitle(), QStringLiteral("Menu bar"));
}

TEST(SettingsContentRegistry, HasContentWhereAViewFillsThePlace) {
    SettingsContentRegistry registry;
    EXPECT_FALSE(registry.hasContent(P::energy));
    registry.registerSection(A::keepAwake, QUrl("qrc:/keepAwake.qml"));
    EXPECT_TRUE(registry.hasContent(P::energy));
    EXPECT_TRUE(registry.hasContent(at(P::energy, A::keepAwake)));
    EXPECT_FALSE(registry.hasContent(at(P::energy, A::brightness)));
    // A page's own view draws its sections, except the general page's tools, which come alone.
    registry.registerPage(P::general, QUrl("qrc:/general.qml"));
    EXPECT_TRUE(registry.hasContent(P::general));
    EXPECT_FALSE(registry.hasContent(at(P::general, A::mixer)));
    registry.registerSection(A::mixer, QUrl("qrc:/mixer.qml"));
    EXPECT_TRUE(registry.hasContent(at(P::general, A::mixer)));
}
