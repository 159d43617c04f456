#include "LocalHttpServer.h"
#include "app/look/AppAppearanceController.h"
#include "core/features/FeatureRuntime.h"
#include "core/features/FeatureServices.h"
#include "core/localization/L10n.h"
#include "core/localization/TextCatalogs.h"
#include "core/settings/DefaultsKey.h"
#include "keepawake/KeepAwakeHotkey.h"
#include "platform/Platform.h"
#include "platform/core/Bundle.h"
#include "platform/core/SimClock.h"
#include "platform/desktop/LinuxAutostart.h"
#include "platform/desktop/SimAutostart.h"
#include "platform/desktop/SimSystemKeybindings.h"
#include "platform/input/SimGlobalHotkeys.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/ui/SimAppearance.h"
#include "platform/ui/SimDialogService.h"
#include "settings/SettingsContentRegistry.h"
#include "settings/SettingsRouter.h"
#include "settings/feedback/FeedbackService.h"
#include "settings/pages/AboutSettingsModel.h"
#include "settings/pages/AdvancedSettingsModel.h"
#include "settings/pages/FeedbackFormModel.h"
#include "settings/pages/FeedbackFormSupport.h"
#include "settings/pages/GeneralSettingsModel.h"
#include "settings/pages/SelfRemoval.h"
#include "settings/pages/SupportSettingsModel.h"
#include "settings/pages/XLogoShape.h"
#include "shortcuts/SystemShortcutTakeover.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStandardPaths>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using testsupport::LocalHttpServer;

namespace {

QString letters(int count) { return QString(count, QLatin1Char('a')); }

// A removal whose operations record their calls and finish when the test says.
struct RecordingRemoval {
    SelfRemoval removal;
    int clears = 0;
    int uninstalls = 0;
    std::function<void(bool)> finishClear;
    std::function<void(const QString&)> failUninstall;

    void provide() {
        removal.provide(
            [this](std::function<void(bool)> completion) {
                ++clears;
                finishClear = std::move(completion);
            },
            [this](std::function<void(const QString&)> onFailure) {
                ++uninstalls;
                failUninstall = std::move(onFailure);
            });
    }
};

} // namespace

TEST(FeedbackFormSupport, TheCapKeepsWholeCharactersAndTheRulesCountUtf16Units) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x99\x82");
    const QString longCluster = QStringLiteral("e") + QString(2100, QChar(0x0301)); // one character
    struct Row {
        const char* what;
        QString previous;
        QString typed;
        QString kept;
    };
    const Row table[] = {
        {"within the limit", QString(), letters(2000), letters(2000)},
        {"a paste over the limit", QString(), letters(2500), letters(2000)},
        {"an emoji after 1999 letters", letters(1999), letters(1999) + emoji, letters(1999)},
        {"an emoji after 1998 letters", letters(1998), letters(1998) + emoji, letters(1998) + emoji},
        {"one character over the limit", QStringLiteral("abc"), longCluster, QStringLiteral("abc")},
    };
    for (const Row& row : table)
        EXPECT_EQ(FeedbackFormSupport::cappedMessage(row.previous, row.typed), row.kept) << row.what;

    EXPECT_FALSE(FeedbackFormSupport::canSend(QStringLiteral("   ninechars \n"), false));
    EXPECT_TRUE(FeedbackFormSupport::canSend(QStringLiteral("   tenletters \n"), false));
    EXPECT_FALSE(FeedbackFormSupport::canSend(QStringLiteral("tenletters"), true));
    EXPECT_FALSE(FeedbackFormSupport::canSend(letters(2001), false));
    EXPECT_EQ(FeedbackFormSupport::channelTitle(QStringLiteral("beta-opt-in")), QStringLiteral("Beta Opt In"));
    EXPECT_EQ(FeedbackFormSupport::channelTitle(QStringLiteral("stable")), QStringLiteral("Stable"));
}

TEST(XLogoShape, TheMarkFillsTheCentredSquareWithItsBarCutOut) {
    const QPainterPath path = XLogoShape::path(QRectF(0, 0, 48, 24));
    const QRectF bounds = path.boundingRect();
    // Grid unit 1, grid from x 12: the mark spans x 13.25 ... 34.83 and y 2.25 ... 21.75.
    EXPECT_NEAR(bounds.left(), 13.25, 1e-9);
    EXPECT_NEAR(bounds.right(), 34.83, 1e-9);
    EXPECT_NEAR(bounds.top(), 2.25, 1e-9);
    EXPECT_NEAR(bounds.bottom(), 21.75, 1e-9);
    EXPECT_TRUE(path.contains(QPointF(12 + 2.2, 3)));    // the wide stroke's rim
    EXPECT_FALSE(path.contains(QPointF(12 + 11, 12)));   // its hollow
    EXPECT_TRUE(path.contains(QPointF(12 + 19.5, 3)));   // the thin stroke
    EXPECT_FALSE(path.contains(QPointF(12 + 20, 12)));   // beside the mark
}

namespace {

class FeedbackFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.listen());
        l10n = std::make_unique<L10n>(defaults, QStringList{QStringLiteral("en-US")});
        service = std::make_unique<FeedbackService>(server.origin(), FeedbackService::Options{true});
        server.setHandler([this](const LocalHttpServer::Request&) { return answer; });
    }

    std::unique_ptr<FeedbackFormModel> makeForm(FeedbackKind kind = FeedbackKind::bug,
                                                std::optional<QString> model = QStringLiteral("ThinkPad X13")) {
        return std::make_unique<FeedbackFormModel>(
            kind, *service,
            FeedbackDiagnostics{QStringLiteral("3.4.0"), QStringLiteral("812"), QStringLiteral("6.1.0"), model,
                                QStringLiteral("en-US"), true, QStringLiteral("beta-opt-in")},
            *l10n);
    }

    static LocalHttpServer::Response created() {
        LocalHttpServer::Response response;
        response.status = 201;
        response.body = R"({"id":"AbCdEfGhIjKlMnOpQrStUvWxYz012_-9"})";
        return response;
    }

    static void waitUntilSent(FeedbackFormModel& form) {
        EXPECT_TRUE(form.isSending());
        EXPECT_FALSE(form.canSend());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isSending(); }, 10000));
    }

    platform::SimUserDefaults defaults;
    std::unique_ptr<L10n> l10n;
    LocalHttpServer server;
    LocalHttpServer::Response answer = created();
    std::unique_ptr<FeedbackService> service;
};

} // namespace

TEST_F(FeedbackFormTest, EditingCountsCapsAndFollowsTheKind) {
    auto form = makeForm();
    EXPECT_EQ(form->placeholder(), QStringLiteral("Tell me what happened and what you expected."));
    form->setKindIndex(1);
    EXPECT_EQ(form->kind(), FeedbackKind::feature);
    EXPECT_EQ(form->placeholder(), QStringLiteral("Describe the idea and how it would help."));

    form->setMessage(QStringLiteral("   ninechars   "));
    EXPECT_FALSE(form->canSend());
    form->setMessage(QStringLiteral("   ninechars!   "));
    EXPECT_TRUE(form->canSend());

    form->setMessage(letters(2500));
    EXPECT_EQ(form->message(), letters(2000));
    EXPECT_EQ(form->counterText(), QStringLiteral("2000 of 2000 characters"));
    EXPECT_FALSE(form->counterOverLimit());
    // A cut that gives back the stored text still tells the editor to drop what it holds.
    form->setMessage(letters(1999));
    QSignalSpy changed(form.get(), &FeedbackFormModel::messageChanged);
    form->setMessage(letters(1999) + QString::fromUtf8("\xF0\x9F\x99\x82"));
    EXPECT_EQ(form->message(), letters(1999));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(FeedbackFormTest, TheDetailsShownAreTheOnesSentAndOnlyWhenAskedFor) {
    auto form = makeForm();
    const auto rows = [&form] {
        QStringList lines;
        for (const QVariant& row : form->detailRows())
            lines.append(row.toMap().value(QStringLiteral("label")).toString() + QStringLiteral(": ") +
                         row.toMap().value(QStringLiteral("value")).toString());
        return lines;
    };
    EXPECT_EQ(rows(), (QStringList{"Quorvelle: 3.4.0 (812)", "System: 6.1.0", "Computer: ThinkPad X13", "Language: en-US",
                                   "Beta: ✓", "Update channel: Beta Opt In"}));
    EXPECT_EQ(makeForm(FeedbackKind::bug, std::nullopt)->detailRows().size(), 5);

    form->setMessage(QStringLiteral("The panel closes when I scroll."));
    form->send();
    waitUntilSent(*form);
    form.reset();
    auto withDetails = makeForm();
    withDetails->setMessage(QStringLiteral("The panel closes when I scroll."));
    withDetails->setIncludeDiagnostics(true);
    withDetails->send();
    waitUntilSent(*withDetails);

    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_FALSE(QJsonDocument::fromJson(server.requests()[0].body).object().contains(QStringLiteral("diagnostics")));
    const QJsonObject sent = QJsonDocument::fromJson(server.requests()[1].body).object();
    EXPECT_EQ(FeedbackDiagnostics::fromJson(sent.value(QStringLiteral("diagnostics")).toObject()),
              withDetails->diagnostics());
}

TEST_F(FeedbackFormTest, EachOutcomeShowsItsWordsAndASuccessGivesWayToTheThankYou) {
    struct Row {
        int status;
        const char* error;
    };
    const Row table[] = {
        {429, "Too many submissions from this network. Please try again later."},
        {503, "Could not connect. Check your internet connection and try again."},
        {400, "Could not send the feedback right now."},
    };
    auto form = makeForm();
    form->setMessage(QStringLiteral("Something is not right here."));
    for (const Row& row : table) {
        answer = LocalHttpServer::Response{};
        answer.status = row.status;
        form->send();
        waitUntilSent(*form);
        EXPECT_EQ(form->errorMessage(), QString::fromUtf8(row.error)) << row.status;
        // The message, kind and switch stay for another try.
        EXPECT_EQ(form->message(), QStringLiteral("Something is not right here."));
        EXPECT_TRUE(form->canSend());
    }
    form->setMessage(QStringLiteral("Something is not right here!"));
    EXPECT_EQ(form->errorMessage(), QString());

    // The words follow the language, the error's too.
    form->send();
    waitUntilSent(*form);
    ASSERT_TRUE(l10n->setLanguage(AppLanguage::ptBR));
    EXPECT_EQ(form->errorMessage(), QStringLiteral("Não foi possível enviar o feedback agora."));
    ASSERT_TRUE(l10n->setLanguage(AppLanguage::enUS));

    answer = created();
    form->send();
    waitUntilSent(*form);
    EXPECT_TRUE(form->wasSent());
    EXPECT_EQ(form->message(), QString());
    EXPECT_EQ(form->errorMessage(), QString());
    QSignalSpy closing(form.get(), &FeedbackFormModel::closeRequested);
    form->close();
    EXPECT_EQ(closing.count(), 1);
}

TEST_F(FeedbackFormTest, ABuildWithoutAnEndpointSaysSoAndCannotSend) {
    FeedbackService none{QUrl()};
    FeedbackFormModel form(FeedbackKind::bug, none, FeedbackDiagnostics{}, *l10n);
    form.setMessage(QStringLiteral("A perfectly long message."));
    EXPECT_FALSE(form.canSend());
    EXPECT_EQ(form.unavailableNote(), QStringLiteral("Feedback isn’t available in this copy of Quorvelle."));
    form.send();
    EXPECT_FALSE(form.isSending());
}

namespace {

class GeneralSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        l10n = std::make_unique<L10n>(defaults, QStringList{QStringLiteral("en-US")});
        appearance = std::make_unique<AppAppearanceController>(defaults, desktop);
        takeover = std::make_unique<SystemShortcutTakeover>(defaults, keybindings, nullptr, clock);
        hotkeys = std::make_unique<KeepAwakeHotkey>(defaults, globalHotkeys, *takeover);
        platform::Platform::shared().useUserDefaults(&defaults);
        platform::Platform::shared().useAutostart(&autostart);
    }

    void TearDown() override {
        model.reset();
        platform::Platform::shared().useAutostart(nullptr);
        platform::Platform::shared().useUserDefaults(nullptr);
    }

    GeneralSettingsModel& make() {
        model = std::make_unique<GeneralSettingsModel>(GeneralSettingsModel::Services{
            defaults, *l10n, *appearance, router, hotkeys.get(), [] { return LaunchAtLogin::isEnabled(); },
            [](bool on) { return LaunchAtLogin::setEnabled(on); },
            [this](std::function<void()> job) { background.append(std::move(job)); },
            [this](FeedbackKind kind) { feedbackOpened.append(kind); }});
        return *model;
    }

    platform::SimUserDefaults defaults;
    platform::SimAppearance desktop;
    platform::SimAutostart autostart;
    platform::SimSystemKeybindings keybindings;
    platform::SimGlobalHotkeys globalHotkeys;
    platform::SimClock clock;
    std::unique_ptr<L10n> l10n;
    std::unique_ptr<AppAppearanceController> appearance;
    std::unique_ptr<SystemShortcutTakeover> takeover;
    std::unique_ptr<KeepAwakeHotkey> hotkeys;
    SettingsRouter router;
    QList<std::function<void()>> background;
    QList<FeedbackKind> feedbackOpened;
    std::unique_ptr<GeneralSettingsModel> model;
};

} // namespace

TEST_F(GeneralSettingsTest, TurningLaunchAtLoginOnWritesTheAutostartEntryAndOffRemovesIt) {
    // A program in a lasting place: a test binary built under /tmp would count as one that cannot
    // start at login.
    const QString program = QFileInfo(QStandardPaths::findExecutable(QStringLiteral("true"))).canonicalFilePath();
    ASSERT_FALSE(program.isEmpty());
    platform::LinuxAutostart linux(QStringLiteral("com.quorvelle.utils"), QStringLiteral("Quorvelle"), program);
    platform::Platform::shared().useAutostart(&linux);
    const QString entry = QDir::homePath() + QStringLiteral("/.config/autostart/com.quorvelle.utils.desktop");
    ASSERT_TRUE(QDir::homePath().startsWith(QDir::tempPath())) << "runs in a temporary HOME only";

    GeneralSettingsModel& page = make();
    EXPECT_FALSE(page.launchAtLogin());
    page.setLaunchAtLogin(true);
    EXPECT_TRUE(page.launchAtLogin());
    EXPECT_EQ(page.loginError(), QString());
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << entry.toStdString();
    EXPECT_TRUE(file.readAll().contains("Exec="));
    file.close();
    // The entry starts the program it was made for.
    EXPECT_EQ(linux.status(), platform::Autostart::ItemStatus::Enabled);
    EXPECT_TRUE(defaults.boolValue(DefaultsKey::launchAtLoginWanted));

    page.setLaunchAtLogin(false);
    EXPECT_FALSE(page.launchAtLogin());
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(defaults.boolValue(DefaultsKey::launchAtLoginWanted));
}

TEST_F(GeneralSettingsTest, AFailedSwitchShowsItsReasonAndTheRealState) {
    struct Row {
        const char* what;
        std::function<void(platform::SimAutostart&)> arrange;
        QString error;
        bool shown;
    };
    const Row table[] = {
        {"a place that cannot start at login", [](platform::SimAutostart& a) { a.setLocationIsUnstable(true); },
         QStringLiteral("The app is running from a place that cannot open at login. Drag Quorvelle to the "
                        "Applications folder, open it from there and turn this on again."),
         false},
        {"switched off in the desktop's settings",
         [](platform::SimAutostart& a) { a.setStatus(platform::Autostart::ItemStatus::RequiresApproval); },
         QStringLiteral("The login item is registered but still switched off in the desktop’s settings. Open the desktop’s startup "
                        "applications and turn Quorvelle on."),
         false},
        {"the service refuses",
         [](platform::SimAutostart& a) { a.setRegisterError(platform::Autostart::Error{QStringLiteral("disk full")}); },
         QStringLiteral("disk full"), false},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.what);
        platform::SimAutostart fresh;
        row.arrange(fresh);
        platform::Platform::shared().useAutostart(&fresh);
        GeneralSettingsModel& page = make();
        page.setLaunchAtLogin(true);
        EXPECT_EQ(page.launchAtLogin(), row.shown);
        EXPECT_EQ(page.loginError(), row.error);
        // A refresh keeps the error; the next success clears it.
        fresh.setLocationIsUnstable(false);
        fresh.setStatus(platform::Autostart::ItemStatus::NotRegistered);
        fresh.setRegisterError(std::nullopt);
        page.setLaunchAtLogin(true);
        EXPECT_TRUE(page.launchAtLogin());
        EXPECT_EQ(page.loginError(), QString());
        platform::Platform::shared().useAutostart(&autostart);
    }
}

TEST_F(GeneralSettingsTest, AStatusReadThatEndsAfterTheUserSwitchedIsDropped) {
    autostart.setStatus(platform::Autostart::ItemStatus::Enabled);
    GeneralSettingsModel& page = make();
    EXPECT_FALSE(page.launchAtLogin()); // the stored wish, until the real state is read
    page.refreshLaunchAtLogin();
    ASSERT_EQ(background.size(), 1);
    background.takeFirst()();
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.launchAtLogin(); }, 2000));

    page.refreshLaunchAtLogin();
    page.setLaunchAtLogin(false);
    autostart.setStatus(platform::Autostart::ItemStatus::Enabled); // what the stale read will see
    background.takeFirst()();
    QCoreApplication::processEvents();
    QTest::qWait(0);
    EXPECT_FALSE(page.launchAtLogin());
}

TEST_F(GeneralSettingsTest, LanguageAppearanceShortcutAndFeedback) {
    GeneralSettingsModel& page = make();
    // Every complete language is offered, English and Brazilian Portuguese first.
    QStringList complete;
    for (const AppLanguage language : TextCatalogs::selectableLanguages())
        complete.append(AppLanguageSupport::displayName(language));
    EXPECT_EQ(page.languageNames(), complete);
    EXPECT_EQ(complete.mid(0, 2), (QStringList{"English (US)", "Português (Brasil)"}));
    EXPECT_EQ(page.languageIndex(), 0);
    page.chooseLanguage(1);
    EXPECT_EQ(l10n->language(), AppLanguage::ptBR);
    EXPECT_EQ(page.languageIndex(), 1);
    EXPECT_EQ(page.launchAtLoginTitle(), l10n->s().launchAtLogin);
    EXPECT_NE(page.launchAtLoginTitle(), QStringLiteral("Launch at login"));
    page.chooseLanguage(0);

    page.chooseAppearance(QStringLiteral("dark"));
    EXPECT_EQ(appearance->appearance(), AppAppearance::dark);
    int selected = 0;
    for (const QVariant& choice : page.appearanceChoices())
        selected += choice.toMap().value(QStringLiteral("selected")).toBool() ? 1 : 0;
    EXPECT_EQ(selected, 1);

    // The shortcut card exists only while keep awake is installed.
    defaults.setValue(availabilityKey(AppFeature::keepAwake), false);
    EXPECT_FALSE(page.showsShortcutCard());
    defaults.setValue(availabilityKey(AppFeature::keepAwake), true);
    EXPECT_TRUE(page.showsShortcutCard());
    // A refused hot key is told only while the switch is on; switching off removes it.
    globalHotkeys.setAvailable(false);
    page.setHotkeyEnabled(false);
    page.setHotkeyEnabled(true);
    EXPECT_TRUE(hotkeys->registrationFailed());
    EXPECT_TRUE(page.showsShortcutUnavailable());
    page.setHotkeyEnabled(false);
    EXPECT_FALSE(defaults.boolValue(DefaultsKey::hotkeyEnabled));
    EXPECT_FALSE(page.showsShortcutUnavailable());
    globalHotkeys.setAvailable(true);
    page.setHotkeyEnabled(true);
    EXPECT_FALSE(page.showsShortcutUnavailable());
    EXPECT_EQ(globalHotkeys.registrationCount(), 1);

    page.openFeedback();
    EXPECT_EQ(feedbackOpened, QList<FeedbackKind>{FeedbackKind::bug});
}

TEST_F(GeneralSettingsTest, ADestinationNamingAToolShowsThatToolAlone) {
    const QUrl menuBar(QStringLiteral("qrc:/test/MenuBar.qml"));
    SettingsContentRegistry::shared().registerSection(SettingsSectionAnchor::panelConfiguration, menuBar);
    GeneralSettingsModel& page = make();
    EXPECT_EQ(page.toolAnchor(), QString());
    struct Row {
        FeatureSettingsDestination destination;
        QString anchor;
        QString title;
        QUrl view;
    };
    const Row table[] = {
        {{SettingsPage::general, SettingsSectionAnchor::panelConfiguration}, "panelConfiguration", "Menu bar", menuBar},
        {{SettingsPage::general, SettingsSectionAnchor::audioPriority}, "audioPriority", "Audio priority", QUrl()},
        {{SettingsPage::general, SettingsSectionAnchor::soundOutputSwitcher}, "soundOutputSwitcher", "Output switcher",
         QUrl()},
        {{SettingsPage::general, SettingsSectionAnchor::mixer}, "mixer", QString(), QUrl()},
        {{SettingsPage::general, std::nullopt}, QString(), QString(), QUrl()},
        {{SettingsPage::energy, SettingsSectionAnchor::keepAwake}, QString(), QString(), QUrl()},
    };
    for (const Row& row : table) {
        router.request(row.destination);
        EXPECT_EQ(page.toolAnchor(), row.anchor);
        EXPECT_EQ(page.toolTitle(), row.title);
        EXPECT_EQ(page.toolView(), row.view);
    }
}

namespace {

class AdvancedSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        l10n = std::make_unique<L10n>(defaults, QStringList{QStringLiteral("en-US")});
        runtime = std::make_unique<FeatureRuntime>(defaults, featureServices);
        removal.provide();
    }

    std::unique_ptr<AdvancedSettingsModel> make() {
        return std::make_unique<AdvancedSettingsModel>(AdvancedSettingsModel::Services{
            defaults, dialogs, *runtime, removal.removal, *l10n, QStringLiteral("3.4.0")});
    }

    struct Shown {
        QString exportOutcome;
        QString importFailure;
        QString clearOutcome;
        bool working;
        bool backupEnabled;
        bool canClear;
        bool canUninstall;

        bool operator==(const Shown&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
            return out << "{" << s.exportOutcome.toStdString() << "|" << s.importFailure.toStdString() << "|"
                       << s.clearOutcome.toStdString() << "|" << s.working << s.backupEnabled << s.canClear
                       << s.canUninstall << "}";
        }
    };

    static Shown shown(const AdvancedSettingsModel& page) {
        return {page.exportOutcome(), page.importFailureText(), page.clearOutcome(), page.working(),
                page.backupEnabled(), page.canClear(),          page.canUninstall()};
    }

    QString path(const QString& name) const { return QDir::homePath() + QLatin1Char('/') + name; }

    platform::SimUserDefaults defaults;
    platform::SimDialogService dialogs;
    FeatureServices featureServices;
    std::unique_ptr<FeatureRuntime> runtime;
    std::unique_ptr<L10n> l10n;
    RecordingRemoval removal;
};

const QString invalidFile = QStringLiteral("This file is not a valid Quorvelle backup.");

} // namespace

TEST_F(AdvancedSettingsTest, BackupOutcomesFollowTheStateTable) {
    auto page = make();
    EXPECT_EQ(shown(*page), (Shown{"", "", "", false, true, true, true}));

    dialogs.answerNextSave(path(QStringLiteral("Quorvelle Settings.plist")));
    page->exportSettings();
    EXPECT_EQ(page->exportOutcome(), QStringLiteral("saved"));
    EXPECT_EQ(page->exportOutcomeText(), QStringLiteral("Backup saved"));
    // Cancelled: the earlier line goes.
    dialogs.answerNextSave(std::nullopt);
    page->exportSettings();
    EXPECT_EQ(page->exportOutcome(), QString());
    dialogs.answerNextSave(path(QStringLiteral("missing/folder/backup.plist")));
    page->exportSettings();
    EXPECT_EQ(page->exportOutcome(), QStringLiteral("failed"));
    EXPECT_EQ(page->exportOutcomeText(), QStringLiteral("Could not save the backup."));

    // Import resets the export line even when cancelled.
    dialogs.answerNextOpen(std::nullopt);
    page->importSettings();
    EXPECT_EQ(shown(*page), (Shown{"", "", "", false, true, true, true}));
    QFile junk(path(QStringLiteral("junk.plist")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a property list");
    junk.close();
    dialogs.answerNextOpen(junk.fileName());
    page->importSettings();
    EXPECT_EQ(page->importFailureText(), invalidFile);
    EXPECT_TRUE(dialogs.confirmations().isEmpty());
    // Export hides the invalid-file line.
    dialogs.answerNextSave(std::nullopt);
    page->exportSettings();
    EXPECT_EQ(page->importFailureText(), QString());
    // A valid backup asks first; Cancel writes nothing.
    dialogs.answerNextSave(path(QStringLiteral("good.plist")));
    page->exportSettings();
    defaults.setValue(DefaultsKey::hotkeyEnabled, false);
    dialogs.answerNextOpen(path(QStringLiteral("good.plist")));
    dialogs.answerNextConfirmation(false);
    page->importSettings();
    ASSERT_EQ(dialogs.confirmations().size(), 1);
    EXPECT_EQ(dialogs.confirmations()[0].title, QStringLiteral("Import these settings?"));
    EXPECT_FALSE(defaults.boolValue(DefaultsKey::hotkeyEnabled));
}

TEST_F(AdvancedSettingsTest, ClearingAndUninstallingAskFirstAndBlockEachOtherAndTheBackup) {
    auto page = make();
    dialogs.answerNextConfirmation(false);
    page->clearPermissions();
    EXPECT_EQ(removal.clears, 0);

    dialogs.answerNextConfirmation(true);
    page->clearPermissions();
    EXPECT_EQ(removal.clears, 1);
    EXPECT_EQ(dialogs.confirmations().last().title, QStringLiteral("Clear all permissions?"));
    EXPECT_EQ(shown(*page), (Shown{"", "", "", true, false, false, false}));
    // Nothing else starts while it runs: no second run, no uninstall, no backup panel.
    page->clearPermissions();
    page->uninstall();
    page->exportSettings();
    page->importSettings();
    EXPECT_EQ(removal.clears, 1);
    EXPECT_EQ(removal.uninstalls, 0);
    EXPECT_TRUE(dialogs.saveRequests().isEmpty());
    EXPECT_TRUE(dialogs.openRequests().isEmpty());
    // A page built again meanwhile shows the run too.
    EXPECT_TRUE(make()->working());

    removal.finishClear(true);
    EXPECT_EQ(shown(*page), (Shown{"", "", "cleared", false, true, true, true}));
    EXPECT_EQ(page->clearOutcomeText(), QStringLiteral("Permissions cleared."));
    // The next run hides the line until it ends.
    dialogs.answerNextConfirmation(true);
    page->clearPermissions();
    EXPECT_EQ(page->clearOutcome(), QString());
    removal.finishClear(false);
    EXPECT_EQ(page->clearOutcome(), QStringLiteral("failed"));

    dialogs.answerNextConfirmation(true);
    page->uninstall();
    EXPECT_EQ(removal.uninstalls, 1);
    EXPECT_EQ(dialogs.confirmations().last().title, QStringLiteral("Uninstall Quorvelle?"));
    EXPECT_TRUE(page->working());
    // The page is left before the removal stops: the stop is still told.
    page.reset();
    removal.failUninstall(QStringLiteral("A system setting could not be put back."));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Uninstall stopped"));
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("A system setting could not be put back."));
    EXPECT_EQ(shown(*make()), (Shown{"", "", "", false, true, true, true}));
}

TEST_F(AdvancedSettingsTest, WithoutTheRemovalFeatureItsButtonsRest) {
    SelfRemoval none;
    AdvancedSettingsModel page({defaults, dialogs, *runtime, none, *l10n, QStringLiteral("3.4.0")});
    EXPECT_FALSE(page.canClear());
    EXPECT_FALSE(page.canUninstall());
    EXPECT_TRUE(page.backupEnabled());
    page.clearPermissions();
    page.uninstall();
    EXPECT_TRUE(dialogs.confirmations().isEmpty());
}

TEST(AboutAndSupportSettings, LinksTheBuildDoesNotNameAreLeftOut) {
    platform::SimUserDefaults defaults;
    L10n l10n(defaults, {QStringLiteral("en-US")});
    QList<QUrl> opened;
    const auto open = [&opened](const QUrl& url) { opened.append(url); };
    const QUrl repository(QStringLiteral("https://example.org/quorvelle"));

    const platform::Bundle beta(QStringLiteral("com.quorvelle.utils"),
                                {{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("3.5.0-Beta.2")}}, {});
    int reviews = 0;
    AboutSettingsModel about({beta, defaults, l10n, repository, open, [&reviews] { ++reviews; }, {}});
    EXPECT_EQ(about.versionText(), QStringLiteral("Version 3.5.0-Beta.2"));
    EXPECT_TRUE(about.showsBetaBadge());
    EXPECT_EQ(about.commitText(), QString());
    about.reviewIntroduction();
    about.reviewHighlights(); // no shell here: nothing happens
    EXPECT_EQ(reviews, 1);
    about.openRepository();
    EXPECT_EQ(opened, QList<QUrl>{repository});

    const platform::Bundle developer(QStringLiteral("com.quorvelle.utils.dev"),
                                     {{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("3.5.0")},
                                      {QStringLiteral("QuorvelleBuildCommit"), QStringLiteral("1a2b3c4")}},
                                     {});
    AboutSettingsModel dev({developer, defaults, l10n, QUrl(), open, {}, {}});
    EXPECT_FALSE(dev.showsBetaBadge());
    EXPECT_EQ(dev.commitText(), QStringLiteral("1a2b3c4"));
    EXPECT_FALSE(dev.showsRepository());
    dev.openRepository();
    EXPECT_EQ(opened.size(), 1);

    opened.clear();
    SupportSettingsModel none({l10n, {}, open});
    EXPECT_FALSE(none.showsDonate());
    EXPECT_FALSE(none.showsStarCard());
    EXPECT_FALSE(none.showsCommunityCard());
    none.openDonate();
    EXPECT_TRUE(opened.isEmpty());
    const QUrl social(QStringLiteral("https://example.org/@quorvelle"));
    SupportSettingsModel some({l10n, {QUrl(), QUrl(), QUrl(), social}, open});
    EXPECT_TRUE(some.showsCommunityCard());
    EXPECT_FALSE(some.showsDiscord());
    some.openDiscord();
    some.openSocial();
    EXPECT_EQ(opened, QList<QUrl>{social});
}
