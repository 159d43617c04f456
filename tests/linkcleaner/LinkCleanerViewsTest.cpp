#include "TestEnvironment.h"
#include "ViewTestSupport.h"
#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "linkcleaner/LinkCleanerViews.h"
#include "linkcleaner/URLCleanerPageModel.h"
#include "linkcleaner/URLCleanerRulesModel.h"
#include "platform/Platform.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtCore/QDir>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <cmath>

using testsupport::itemNamed;

namespace {

class LinkCleanerViewsTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        simulated().useUserDefaults(&settings());
        settings().registerDefaults(Defaults::registeredDefaults());
        settings().setValue(availabilityKey(AppFeature::urlCleaner), true);
    }

    void TearDown() override {
        window.reset();
        ViewTest::TearDown();
    }

    QQuickItem* make(const QString& name) { return makeView(LinkCleanerViews::url(name), {}, &owner); }

    void show(QQuickItem* item, double width) { window = viewtest::showInWindow(*item, width, controller->isDark()); }

    void save(QQuickItem* item, const QString& name) {
        EXPECT_TRUE(viewtest::fitHeight(*window, *item, 24));
        QDir().mkpath(QStringLiteral(QUORVELLE_RENDER_DIR));
        EXPECT_TRUE(window->grabWindow().save(QStringLiteral(QUORVELLE_RENDER_DIR "/") + name + QStringLiteral(".png")));
    }

    void click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        viewtest::clickCentre(*window, *item);
    }

    // The link cleaner's shared service keeps the platform and settings it was made with: one of
    // each for the whole run.
    static platform::Platform& simulated() {
        static platform::Platform p{platform::Platform::Mode::Simulated};
        return p;
    }
    static platform::SimUserDefaults& settings() {
        static platform::SimUserDefaults d;
        return d;
    }

    QObject owner;
    std::unique_ptr<QQuickWindow> window;
};

} // namespace

TEST_F(LinkCleanerViewsTest, EveryViewLoadsWithoutWarnings) {
    for (const char* name : {"PanelURLCleanerView", "URLCleanerSettings"})
        EXPECT_NE(make(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(LinkCleanerViewsTest, ThePanelPageCleansALongLinkAndClosesOnRequest) {
    for (const bool dark : {false, true}) {
        setDark(dark);
        const QString suffix = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        QQuickItem* page = make(QStringLiteral("PanelURLCleanerView"));
        ASSERT_NE(page, nullptr);
        show(page, 300);
        auto* model = page->property("model").value<URLCleanerPageModel*>();
        ASSERT_NE(model, nullptr);
        save(page, QStringLiteral("linkcleaner-panel-empty") + suffix);

        model->setInput(QStringLiteral("https://www.example.com/articles/2026/12/a-rather-long-headline-about-links?"
                                       "id=7&utm_source=newsletter&utm_medium=email&utm_campaign=december&fbclid=abc"));
        click(itemNamed(page, QStringLiteral("cleanButton")));
        EXPECT_EQ(model->message(), QStringLiteral("Removed utm_source, utm_medium, utm_campaign, fbclid"));
        const QString shown = itemNamed(page, QStringLiteral("outputText"))->property("text").toString();
        EXPECT_TRUE(shown.contains(QChar(0x2026)) || shown == model->output());
        save(page, QStringLiteral("linkcleaner-panel-cleaned") + suffix);

        click(itemNamed(page, QStringLiteral("clearButton")));
        EXPECT_FALSE(model->canClearInput());
        QSignalSpy closed(page, SIGNAL(closeRequested()));
        click(itemNamed(page, QStringLiteral("closeButton")));
        EXPECT_EQ(closed.size(), 1);
        window.reset();
    }
}

TEST_F(LinkCleanerViewsTest, TheSettingsPageShowsTheRulesAndEditsThem) {
    for (const bool dark : {false, true}) {
        setDark(dark);
        const QString suffix = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        settings().setValue(DefaultsKey::urlCleanerSiteParameters, QStringLiteral("shop.example|aff"));
        QQuickItem* page = make(QStringLiteral("URLCleanerSettings"));
        ASSERT_NE(page, nullptr);
        show(page, 600);
        auto* rules = page->property("rules").value<URLCleanerRulesModel*>();
        ASSERT_NE(rules, nullptr);
        rules->toggleExpanded(QString());
        rules->toggleExpanded(QStringLiteral("shop.example"));
        rules->setShowingAddSite(true);
        save(page, QStringLiteral("linkcleaner-settings") + suffix);

        // The delete button of a user's name removes it from the stored string.
        QQuickItem* entry = itemNamed(page, QStringLiteral("entry:aff"));
        ASSERT_NE(entry, nullptr);
        click(itemNamed(entry, QStringLiteral("deleteName")));
        EXPECT_EQ(settings().stringValue(DefaultsKey::urlCleanerSiteParameters), QString());
        window.reset();
    }
}
