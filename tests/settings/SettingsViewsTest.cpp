#include "TestEnvironment.h"
#include "ViewTestSupport.h"
#include "core/features/FeatureRuntime.h"
#include "core/features/FeatureServices.h"
#include "core/localization/L10n.h"
#include "platform/core/SimClock.h"
#include "settings/SettingsViewModel.h"
#include "settings/SettingsViews.h"
#include "settings/SettingsWindowNavigation.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

using testsupport::itemNamed;

namespace {

using P = SettingsPage;
using A = SettingsSectionAnchor;

FeatureSettingsDestination at(SettingsPage page, std::optional<SettingsSectionAnchor> anchor = std::nullopt) {
    return {page, anchor};
}

void type(QWindow* window, const QString& text) {
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

class SettingsViewsTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        for (AppFeature feature : allAppFeatures)
            defaults.setValue(availabilityKey(feature), true);
        runtime = std::make_unique<FeatureRuntime>(defaults, services);
        l10n = std::make_unique<L10n>(defaults, QStringList{QStringLiteral("en-US")});
        model = std::make_unique<SettingsViewModel>(
            SettingsViewModel::Services{router, defaults, clock, *runtime, *l10n, {}, {},
                                        [](const FeatureSettingsDestination&) { return true; }});
    }

    void TearDown() override {
        window.reset();
        // The views go before the model they show.
        qDeleteAll(owner.children());
        model.reset();
        ViewTest::TearDown();
    }

    QQuickItem* make(const QString& name, const QVariantMap& properties = {}) {
        return makeView(SettingsViews::url(name), properties, &owner);
    }

    QVariantMap withModel() const { return {{QStringLiteral("model"), QVariant::fromValue(model.get())}}; }

    // Shows `item` in a window of `size`, active, as the settings window would.
    QQuickWindow& show(QQuickItem* item, QSize size) {
        window = std::make_unique<QQuickWindow>();
        window->setColor(controller->isDark() ? QColor(30, 30, 30) : QColor(236, 236, 236));
        window->resize(size);
        item->setParentItem(window->contentItem());
        item->setSize(QSizeF(size));
        window->show();
        window->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    static void save(const QImage& image, const QString& name) {
        QDir().mkpath(QStringLiteral(QUORVELLE_RENDER_DIR));
        EXPECT_TRUE(image.save(QStringLiteral(QUORVELLE_RENDER_DIR "/") + name + QStringLiteral(".png")));
    }


    platform::SimClock clock;
    FeatureServices services;
    std::unique_ptr<FeatureRuntime> runtime;
    std::unique_ptr<L10n> l10n;
    SettingsRouter router;
    std::unique_ptr<SettingsViewModel> model;
    std::unique_ptr<QQuickWindow> window;
    QObject owner;
};

TEST_F(SettingsViewsTest, EveryViewOfTheModuleLoadsAndDrawsWithoutWarnings) {
    const QStringList files =
        QDir(QStringLiteral(":/qt/qml/Quorvelle/Settings")).entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 11);
    const QStringList needModel{"SettingsView", "SettingsSidebar", "SidebarSearchField", "SettingsPageView"};
    for (const QString& file : files) {
        const QString name = file.chopped(4);
        SCOPED_TRACE(name.toStdString());
        QVariantMap properties;
        if (needModel.contains(name))
            properties = withModel();
        else if (name == QLatin1String("SettingsRow"))
            properties = {{"symbol", "gearshape"}, {"title", "Launch at login"}, {"badge", "Beta"},
                          {"caption", "Opens by itself every time you turn on your computer."}};
        else if (name == QLatin1String("SettingsChoiceRow") || name == QLatin1String("SettingsMenuRow"))
            properties = {{"symbol", "gearshape"}, {"title", "Appearance"},
                          {"options", QStringList{"System", "Light", "Dark"}}, {"currentIndex", 0}};
        else if (name == QLatin1String("SettingsCard"))
            properties = {{"title", "Menu bar"}};
        QQuickItem* item = make(name, properties);
        ASSERT_NE(item, nullptr);
        QQuickWindow& shown = show(item, QSize(640, 420));
        const QImage image = shown.grabWindow();
        EXPECT_FALSE(image.isNull());
        save(image, QStringLiteral("view-") + name);
        item->setParentItem(nullptr);
        window.reset();
    }
}

TEST_F(SettingsViewsTest, TheWindowAtItsSmallestSizeInLightAndDark) {
    for (const bool dark : {false, true}) {
        setDark(dark);
        QQuickItem* view = make(QStringLiteral("SettingsView"), withModel());
        ASSERT_NE(view, nullptr);
        QQuickWindow& shown = show(view, QSize(772, 528));
        const QImage image = shown.grabWindow();
        save(image, dark ? QStringLiteral("settings-window-dark") : QStringLiteral("settings-window-light"));
        EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(772, 528));
        view->setParentItem(nullptr);
        window.reset();
    }
}

TEST_F(SettingsViewsTest, TypingArrowsAndReturnOpenAResultsPageWithItsSectionHighlighted) {
    QQuickItem* view = make(QStringLiteral("SettingsView"), withModel());
    ASSERT_NE(view, nullptr);
    QQuickWindow& shown = show(view, QSize(900, 640));
    auto* field = itemNamed(view, QStringLiteral("searchField"));
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    type(&shown, QStringLiteral("middle"));
    EXPECT_EQ(model->searchQuery(), QStringLiteral("middle"));
    EXPECT_TRUE(itemNamed(view, QStringLiteral("searchResults"))->isVisible());
    EXPECT_FALSE(itemNamed(view, QStringLiteral("sidebarList"))->isVisible());
    QTest::keyClick(&shown, Qt::Key_Down);
    EXPECT_EQ(model->activeSearchIndex(), 1);
    save(shown.grabWindow(), QStringLiteral("settings-search"));
    QTest::keyClick(&shown, Qt::Key_Up);
    // The cursor stayed in the field: the arrows moved the results, not the text.
    EXPECT_EQ(field->property("cursorPosition").toInt(), 6);
    QTest::keyClick(&shown, Qt::Key_Return);
    EXPECT_EQ(router.destination(), at(P::mouse, A::middleClick));
    EXPECT_EQ(field->property("text").toString(), QString());
    EXPECT_TRUE(itemNamed(view, QStringLiteral("sidebarList"))->isVisible());

    // The section is scrolled to and flashed on the next turn.
    clock.advance(0);
    auto* highlight = itemNamed(view, QStringLiteral("sectionHighlight"));
    auto* section = itemNamed(view, QStringLiteral("section:middleClick"));
    ASSERT_NE(highlight, nullptr);
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(highlight->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return highlight->opacity() == 1.0; }));
    const QRectF sectionInView = section->mapRectToItem(view, QRectF(0, 0, section->width(), section->height()));
    const QRectF highlightInView = highlight->mapRectToItem(view, QRectF(0, 0, highlight->width(), highlight->height()));
    EXPECT_EQ(highlightInView, sectionInView);
    // The page scrolled to bring it to the middle, as far as the page reaches.
    auto* page = itemNamed(view, QStringLiteral("pageFlickable"));
    auto* content = page->property("contentItem").value<QQuickItem*>();
    const QRectF inContent = section->mapRectToItem(content, QRectF(0, 0, section->width(), section->height()));
    const double limit = page->property("contentHeight").toDouble() - page->height();
    ASSERT_GT(limit, 0);
    const double expected = std::clamp(inContent.center().y() - page->height() / 2, 0.0, limit);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->property("contentY").toDouble() == expected; }))
        << page->property("contentY").toDouble() << " != " << expected;
    save(shown.grabWindow(), QStringLiteral("settings-section-highlight"));

    clock.advance(0.08 + 1.8);
    EXPECT_TRUE(QTest::qWaitFor([&] { return highlight->opacity() == 0.0; }));
}

TEST_F(SettingsViewsTest, EscapeAndTheClearButtonEmptyTheFieldAndKeepItsFocus) {
    QQuickItem* view = make(QStringLiteral("SettingsView"), withModel());
    QQuickWindow& shown = show(view, QSize(900, 640));
    auto* field = itemNamed(view, QStringLiteral("searchField"));
    auto* clear = itemNamed(view, QStringLiteral("clearSearchButton"));
    field->forceActiveFocus();
    EXPECT_FALSE(clear->isVisible());
    type(&shown, QStringLiteral("dock"));
    EXPECT_TRUE(clear->isVisible());
    QTest::keyClick(&shown, Qt::Key_Escape);
    EXPECT_EQ(field->property("text").toString(), QString());
    EXPECT_FALSE(clear->isVisible());
    EXPECT_TRUE(field->hasActiveFocus());
    type(&shown, QStringLiteral("dock"));
    QMetaObject::invokeMethod(clear, "clicked");
    EXPECT_EQ(model->searchQuery(), QString());
    EXPECT_TRUE(field->hasActiveFocus());
}

class NavigationTest : public SettingsViewsTest {
protected:
    void SetUp() override {
        SettingsViewsTest::SetUp();
        router.request(at(P::dock));
        router.request(at(P::about));
        router.goBack(everyPage);
        navigation = std::make_unique<SettingsWindowNavigation>(router, everyPage, SettingsWindowNavigation::Claims{
            [this] { return capturing; }, [this](int b) { return radialButtons.contains(b); }, {}});
        auto* item = new QQuickItem;
        item->setParent(&owner);
        navigation->attach(&show(item, QSize(300, 200)));
    }

    void TearDown() override {
        navigation.reset();
        SettingsViewsTest::TearDown();
    }

    static inline const SettingsRouter::PageTest everyPage = [](SettingsPage) { return true; };
    std::unique_ptr<SettingsWindowNavigation> navigation;
    bool capturing = false;
    QSet<int> radialButtons;
};

TEST_F(NavigationTest, SideButtonsAndCtrlBracketsGoBackAndForward) {
    EXPECT_EQ(router.page(), P::dock);
    QTest::mousePress(window.get(), Qt::BackButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(router.page(), P::general);
    EXPECT_EQ(navigation->navigationButtons(), QSet<int>{3});
    QTest::mouseRelease(window.get(), Qt::BackButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_TRUE(navigation->navigationButtons().isEmpty());
    // At the first visit a press is still taken and changes nothing.
    QTest::mousePress(window.get(), Qt::BackButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseRelease(window.get(), Qt::BackButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(router.page(), P::general);
    QTest::mousePress(window.get(), Qt::ForwardButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseRelease(window.get(), Qt::ForwardButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(router.page(), P::dock);

    QTest::keyClick(window.get(), Qt::Key_BracketRight, Qt::ControlModifier);
    EXPECT_EQ(router.page(), P::about);
    QTest::keyClick(window.get(), Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_EQ(router.page(), P::dock);
    // Without Ctrl a bracket is just typing.
    QTest::keyClick(window.get(), Qt::Key_BracketLeft);
    EXPECT_EQ(router.page(), P::dock);
}

TEST_F(NavigationTest, ClaimedButtonsOtherButtonsAndARecordingControlKeepTheirClicks) {
    radialButtons = {3};
    QTest::mousePress(window.get(), Qt::BackButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseRelease(window.get(), Qt::BackButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(router.page(), P::dock);
    radialButtons.clear();

    QTest::mousePress(window.get(), Qt::ExtraButton3, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseRelease(window.get(), Qt::ExtraButton3, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(router.page(), P::dock);

    capturing = true;
    EXPECT_FALSE(navigation->canGoBack());
    QTest::mousePress(window.get(), Qt::BackButton, Qt::NoModifier, QPoint(50, 50));
    QTest::keyClick(window.get(), Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_EQ(router.page(), P::dock);
    EXPECT_TRUE(navigation->navigationButtons().isEmpty());
    capturing = false;
    EXPECT_TRUE(navigation->canGoBack());
    EXPECT_TRUE(navigation->canGoForward());
}

TEST_F(NavigationTest, APressWhoseReleaseWentElsewhereIsForgotten) {
    const auto send = [this](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(50, 50), QPointF(50, 50), QPointF(50, 50), button, held, Qt::NoModifier);
        return QCoreApplication::sendEvent(window.get(), &event);
    };
    EXPECT_TRUE(send(QEvent::MouseButtonPress, Qt::BackButton, Qt::BackButton));
    ASSERT_EQ(navigation->navigationButtons(), QSet<int>{3});
    EXPECT_EQ(router.page(), P::general);
    // Its drags are swallowed while it is held.
    EXPECT_TRUE(send(QEvent::MouseMove, Qt::NoButton, Qt::BackButton));
    EXPECT_EQ(navigation->navigationButtons(), QSet<int>{3});
    // The release never arrives; the next event shows the button up, and a later stray release
    // of that button is not taken for the end of the old press.
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(navigation->navigationButtons().isEmpty());
    // A new press is handled afresh; hiding the window forgets it as well.
    send(QEvent::MouseButtonPress, Qt::ForwardButton, Qt::ForwardButton);
    EXPECT_EQ(router.page(), P::dock);
    EXPECT_EQ(navigation->navigationButtons(), QSet<int>{4});
    window->hide();
    EXPECT_TRUE(navigation->navigationButtons().isEmpty());
}

} // namespace
