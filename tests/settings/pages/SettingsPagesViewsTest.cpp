#include "LocalHttpServer.h"
#include "ViewTestSupport.h"
#include "core/features/AppLifecycle.h"
#include "core/features/FeatureRuntime.h"
#include "core/features/FeatureServices.h"
#include "core/localization/L10n.h"
#include "platform/Platform.h"
#include "platform/core/Bundle.h"
#include "platform/ui/SimDialogService.h"
#include "settings/SettingsContentRegistry.h"
#include "settings/SettingsRouter.h"
#include "settings/SettingsViews.h"
#include "settings/feedback/FeedbackService.h"
#include "settings/pages/AboutSettingsModel.h"
#include "settings/pages/AdvancedSettingsModel.h"
#include "settings/pages/FeedbackFormModel.h"
#include "settings/pages/SelfRemoval.h"
#include "settings/pages/SettingsPagesModule.h"
#include "settings/pages/SettingsPagesViews.h"
#include "settings/pages/SupportSettingsModel.h"
#include "settings/pages/XLogoShape.h"

#include <QtCore/QDir>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

using testsupport::LocalHttpServer;

using testsupport::itemNamed;

namespace {

class SettingsPagesViewsTest : public ViewTest {
protected:
    void SetUp() override {
        // The pages the window makes reach the application's services: simulated ones here.
        qputenv("QUORVELLE_PLATFORM", "sim");
        ViewTest::SetUp();
        l10n = std::make_unique<L10n>(defaults, QStringList{QStringLiteral("en-US")});
    }

    void TearDown() override {
        window.reset();
        qDeleteAll(owner.children());
        ViewTest::TearDown();
    }

    QQuickItem* make(const QString& name, const QVariantMap& properties = {}) {
        return makeView(SettingsPagesViews::url(name), properties, &owner);
    }

    QQuickWindow& show(QQuickItem* item, QSize size) {
        window = std::make_unique<QQuickWindow>();
        window->setColor(controller->isDark() ? QColor(30, 30, 30) : QColor(236, 236, 236));
        window->resize(size);
        item->setParentItem(window->contentItem());
        item->setSize(QSizeF(size));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    // Shows `item` and saves the picture for review.
    void render(QQuickItem* item, QSize size, const QString& name) {
        const QImage image = show(item, size).grabWindow();
        ASSERT_FALSE(image.isNull());
        viewtest::saveRender(image, QStringLiteral(QUORVELLE_RENDER_DIR), name);
        item->setParentItem(nullptr);
        window.reset();
    }


    // Views go before the models of the test that they show.
    void dropViews() {
        window.reset();
        qDeleteAll(owner.children());
    }

    static QString scheme(bool dark) { return dark ? QStringLiteral("dark") : QStringLiteral("light"); }

    std::unique_ptr<FeedbackFormModel> feedbackForm(FeedbackService& service) {
        return std::make_unique<FeedbackFormModel>(
            FeedbackKind::bug, service,
            FeedbackDiagnostics{QStringLiteral("3.4.0"), QStringLiteral("812"), QStringLiteral("6.1.0"),
                                QStringLiteral("ThinkPad X13 Gen 2"), QStringLiteral("en-US"), false,
                                QStringLiteral("stable")},
            *l10n);
    }

    std::unique_ptr<L10n> l10n;
    std::unique_ptr<QQuickWindow> window;
    QObject owner;
};

} // namespace

TEST_F(SettingsPagesViewsTest, EveryViewOfTheModuleLoadsWithoutWarnings) {
    const QStringList files = QDir(QStringLiteral(":/qt/qml/Quorvelle/SettingsPages"))
                                  .entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 12);
    FeedbackService service{QUrl()};
    auto form = feedbackForm(service);
    platform::SimDialogService dialogs;
    FeatureServices featureServices;
    FeatureRuntime runtime(defaults, featureServices);
    SelfRemoval removal;
    AdvancedSettingsModel advanced({defaults, dialogs, runtime, removal, *l10n, QStringLiteral("3.4.0")});
    AboutSettingsModel about({platform::Bundle::main(), defaults, *l10n, {}, {}, {}, {}});
    SupportSettingsModel support({*l10n, {}, {}});
    const QHash<QString, QObject*> models{{"FeedbackView", form.get()},
                                          {"AdvancedSettings", &advanced},
                                          {"AboutSettings", &about},
                                          {"SupportSettings", &support}};
    for (const QString& file : files) {
        const QString name = file.chopped(4);
        SCOPED_TRACE(name.toStdString());
        QVariantMap properties;
        if (models.contains(name))
            properties = {{QStringLiteral("model"), QVariant::fromValue(models.value(name))}};
        else if (name == QLatin1String("GeneralSettings"))
            continue; // made through GeneralSettingsPage
        else if (name == QLatin1String("OutcomeLine"))
            properties = {{QStringLiteral("text"), QStringLiteral("Export settings…")}};
        const qsizetype before = warnings->warnings().size();
        QQuickItem* item = make(name, properties);
        ASSERT_NE(item, nullptr);
        render(item, QSize(620, 700), QStringLiteral("view-") + name);
        EXPECT_EQ(warnings->warnings().mid(before), QStringList()) << "made";
        delete item;
        EXPECT_EQ(warnings->warnings().mid(before), QStringList()) << "deleted";
    }
}

TEST_F(SettingsPagesViewsTest, ThePagesInTheSettingsWindowInLightAndDark) {
    SettingsPagesModule module;
    AppLifecycle lifecycle;
    module.attach(lifecycle);
    const struct {
        SettingsPage page;
        std::optional<SettingsSectionAnchor> anchor;
        const char* name;
    } pages[] = {
        {SettingsPage::general, std::nullopt, "general"},
        {SettingsPage::general, SettingsSectionAnchor::panelConfiguration, "general-menu-bar"},
        {SettingsPage::advanced, std::nullopt, "advanced"},
        {SettingsPage::about, std::nullopt, "about"},
        {SettingsPage::support, std::nullopt, "support"},
    };
    for (const bool dark : {false, true}) {
        setDark(dark);
        for (const auto& page : pages) {
            SCOPED_TRACE(page.name);
            SettingsRouter::shared().request({page.page, page.anchor});
            QQuickItem* view = SettingsViews::makeSettingsView(*engine);
            ASSERT_NE(view, nullptr);
            view->setParent(&owner);
            QQuickWindow& shown = show(view, QSize(900, 1000));
            ASSERT_TRUE(QTest::qWaitFor([&] {
                QQuickItem* content = itemNamed(view, QStringLiteral("pageContent"));
                return content && content->property("item").value<QQuickItem*>();
            }));
            if (page.anchor) {
                // The tool's own titled card is the one a request flashes.
                QQuickItem* card = itemNamed(view, QStringLiteral("toolCard"));
                QQuickItem* highlight = itemNamed(view, QStringLiteral("sectionHighlight"));
                ASSERT_TRUE(card && highlight);
                const auto inView = [&](QQuickItem* item) {
                    return item->mapRectToItem(view, QRectF(0, 0, item->width(), item->height()));
                };
                EXPECT_TRUE(QTest::qWaitFor([&] {
                    return highlight->isVisible() && highlight->opacity() > 0 &&
                           inView(highlight).center() == inView(card).center();
                }));
            }
            viewtest::saveRender(shown.grabWindow(), QStringLiteral(QUORVELLE_RENDER_DIR),
                                 QStringLiteral("settings-") + QLatin1String(page.name) + QLatin1Char('-') + scheme(dark));
            // Gone, so the next view alone answers the router's requests.
            delete view;
            window.reset();
        }
    }
}

TEST_F(SettingsPagesViewsTest, TheAdvancedAndSupportPagesWithEveryLineShown) {
    platform::SimDialogService dialogs;
    FeatureServices featureServices;
    FeatureRuntime runtime(defaults, featureServices);
    SelfRemoval removal;
    std::function<void(bool)> finish;
    removal.provide([&finish](std::function<void(bool)> done) { finish = std::move(done); },
                    [](std::function<void(const QString&)>) {});
    AdvancedSettingsModel advanced({defaults, dialogs, runtime, removal, *l10n, QStringLiteral("3.4.0")});
    dialogs.answerNextSave(QDir::homePath() + QStringLiteral("/backup.plist"));
    advanced.exportSettings();
    dialogs.answerNextConfirmation(true);
    advanced.clearPermissions();
    finish(false);
    const QUrl link(QStringLiteral("https://example.org/quorvelle"));
    SupportSettingsModel support({*l10n, {link, link, link, link}, {}});
    for (const bool dark : {false, true}) {
        setDark(dark);
        render(make(QStringLiteral("AdvancedSettings"), {{QStringLiteral("model"), QVariant::fromValue(&advanced)}}),
               QSize(560, 560), QStringLiteral("advanced-outcomes-") + scheme(dark));
        render(make(QStringLiteral("SupportSettings"), {{QStringLiteral("model"), QVariant::fromValue(&support)}}),
               QSize(620, 720), QStringLiteral("support-links-") + scheme(dark));
        // Narrow: the community's two buttons stand one above the other, the server's first.
        QQuickItem* narrow =
            make(QStringLiteral("SupportSettings"), {{QStringLiteral("model"), QVariant::fromValue(&support)}});
        show(narrow, QSize(380, 900));
        auto* actions = itemNamed(narrow, QStringLiteral("communityActions"));
        ASSERT_NE(actions, nullptr);
        EXPECT_EQ(actions->property("columns").toInt(), 1);
        EXPECT_LT(itemNamed(narrow, QStringLiteral("discordButton"))->y(), itemNamed(narrow, QStringLiteral("followButton"))->y());
        dropViews();
    }
    // The mark at a size where its corners can be judged.
    setDark(false);
    auto* mark = new XLogoShape;
    mark->setParent(&owner);
    mark->setColor(QColor(20, 20, 20));
    render(mark, QSize(96, 96), QStringLiteral("x-mark"));
}

TEST_F(SettingsPagesViewsTest, TheFeedbackFormKeepsItsEditorInStepAndShowsEachState) {
    testsupport::LocalHttpServer server;
    ASSERT_TRUE(server.listen());
    LocalHttpServer::Response answer;
    answer.status = 429;
    server.setHandler([&answer](const LocalHttpServer::Request&) { return answer; });
    FeedbackService service(server.origin(), FeedbackService::Options{true});

    for (const bool dark : {false, true}) {
        setDark(dark);
        auto form = feedbackForm(service);
        QQuickItem* view = make(QStringLiteral("FeedbackView"), {{QStringLiteral("model"), QVariant::fromValue(form.get())}});
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(QSizeF(view->implicitWidth(), view->implicitHeight()), QSizeF(600, 650));
        show(view, QSize(600, 650));
        render(view, QSize(600, 650), QStringLiteral("feedback-empty-") + scheme(dark));

        show(view, QSize(600, 650));
        auto* editor = itemNamed(view, QStringLiteral("messageEditor"));
        ASSERT_NE(editor, nullptr);
        // A paste over the limit leaves the first 2000 letters in the editor too.
        editor->setProperty("text", QString(2500, QLatin1Char('a')));
        EXPECT_EQ(form->message().size(), 2000);
        EXPECT_EQ(editor->property("text").toString().size(), 2000);
        editor->setProperty("text", QStringLiteral("The panel closes as soon as I scroll inside it."));
        EXPECT_EQ(form->message(), QStringLiteral("The panel closes as soon as I scroll inside it."));
        form->setIncludeDiagnostics(true);
        form->send();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isSending(); }));
        EXPECT_TRUE(itemNamed(view, QStringLiteral("errorText"))->isVisible());
        view->setParentItem(nullptr);
        window.reset();
        render(view, QSize(600, 650), QStringLiteral("feedback-details-error-") + scheme(dark));

        answer.status = 201;
        answer.body = R"({"id":"AbCdEfGhIjKlMnOpQrStUvWxYz012_-9"})";
        form->send();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->wasSent(); }));
        EXPECT_TRUE(itemNamed(view, QStringLiteral("sentView"))->isVisible());
        EXPECT_FALSE(itemNamed(view, QStringLiteral("form"))->isVisible());
        render(view, QSize(600, 650), QStringLiteral("feedback-sent-") + scheme(dark));
        dropViews();
        answer = {};
        answer.status = 429;
    }

    // Without an endpoint the form says so.
    FeedbackService none{QUrl()};
    auto form = feedbackForm(none);
    QQuickItem* view = make(QStringLiteral("FeedbackView"), {{QStringLiteral("model"), QVariant::fromValue(form.get())}});
    show(view, QSize(600, 650));
    EXPECT_TRUE(itemNamed(view, QStringLiteral("unavailableNote"))->isVisible());
    EXPECT_FALSE(itemNamed(view, QStringLiteral("sendButton"))->isEnabled());
    view->setParentItem(nullptr);
    window.reset();
    render(view, QSize(600, 650), QStringLiteral("feedback-unavailable-light"));
    dropViews();
}
