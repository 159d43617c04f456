#include "FakeNotificationServer.h"
#include "PrivateBus.h"
#include "TestEnvironment.h"
#include "app/services/Notifier.h"
#include "platform/Platform.h"
#include "platform/desktop/LinuxNotifications.h"
#include "platform/desktop/SimNotifications.h"

#include <QtCore/QThread>
#include <QtDBus/QDBusConnection>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using platform::Notifications;
using platform::SimNotifications;
using Status = platform::Notifications::AuthorizationStatus;

namespace {

const QString undoAction = QStringLiteral("com.quorvelle.notification.whatsapp-organizer.undo");
const QString organizerCategory = QStringLiteral("com.quorvelle.notification.whatsapp-organizer");
const QString transactionKey = QStringLiteral("com.quorvelle.notification.whatsapp-organizer.transaction");

// The notification log's lines while it lives, as "<level> <message>".
class NotificationLog {
public:
    NotificationLog() : m_previous(qInstallMessageHandler(&NotificationLog::handle)) { s_lines.clear(); }
    ~NotificationLog() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (qstrcmp(context.category, "quorvelle.notifications") != 0 || type == QtDebugMsg)
            return;
        s_lines.append((type == QtInfoMsg ? QStringLiteral("default ") : QStringLiteral("error ")) + message);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

class NotifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim.setAuthorizationStatus(Status::Authorized);
        platform::Platform::shared().useNotifications(&sim);
    }
    void TearDown() override { platform::Platform::shared().useNotifications(nullptr); }

    // Lets the centre answer everything asked so far.
    static void settle() { QTest::qWait(20); }

    static Notifications::Response response(const QString& action, const QVariantMap& userInfo) {
        return Notifications::Response{action, {"id", {"t", "b", organizerCategory, userInfo}}};
    }

    SimNotifications sim;
};

} // namespace

TEST_F(NotifierTest, PostsOnlyWhenAuthorizedOrProvisional) {
    struct Case {
        Status status;
        const char* logged; // nullptr: delivered
    };
    const Case cases[] = {
        {Status::Authorized, nullptr},
        {Status::Provisional, nullptr},
        {Status::NotDetermined, "default notification dropped: authorization status 0"},
        {Status::Denied, "default notification dropped: authorization status 1"},
        {Status::Ephemeral, "default notification dropped: authorization status 4"},
    };
    for (const Case& c : cases) {
        SimNotifications center;
        center.setAuthorizationStatus(c.status);
        platform::Platform::shared().useNotifications(&center);
        NotificationLog log;
        Notifier::post("Keep awake ended", "The timer ran out.");
        settle();
        if (c.logged) {
            EXPECT_TRUE(center.delivered().isEmpty());
            EXPECT_EQ(log.lines(), QStringList{c.logged});
        } else {
            ASSERT_EQ(center.delivered().size(), 1);
            EXPECT_TRUE(log.lines().isEmpty());
        }
        // Posting never asks for permission by itself.
        EXPECT_TRUE(center.authorizationRequests().isEmpty());
    }
}

TEST_F(NotifierTest, APlainPostHasNoCategoryButtonsOrUserInformation) {
    Notifier::postWhatsAppOrganization("Organized", "3 files", "Undo", QUuid::createUuid());
    Notifier::post("Update installed", "Version 2");
    settle();
    ASSERT_EQ(sim.delivered().size(), 2);
    const auto plain = sim.delivered()[1];
    EXPECT_EQ(plain.request.content.title, "Update installed");
    EXPECT_EQ(plain.request.content.body, "Version 2");
    EXPECT_TRUE(plain.request.content.categoryIdentifier.isEmpty());
    EXPECT_TRUE(plain.request.content.userInfo.isEmpty());
    EXPECT_TRUE(plain.actions.isEmpty());
    // Each request has its own identifier, a UUID.
    EXPECT_NE(plain.request.identifier, sim.delivered()[0].request.identifier);
    EXPECT_FALSE(QUuid::fromString(plain.request.identifier).isNull());
}

TEST_F(NotifierTest, EveryOrganizerNotificationCarriesUndoAndItsOwnTransaction) {
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    Notifier::postWhatsAppOrganization("Organized", "3 files", "Undo", first);
    Notifier::postWhatsAppOrganization("Organized", "1 file", "Undo", second);
    settle();
    ASSERT_EQ(sim.delivered().size(), 2);
    QList<Notifications::Response> responses;
    QObject::connect(&sim, &Notifications::didReceive, [&](const Notifications::Response& r) { responses << r; });
    const QUuid uuids[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        const auto& d = sim.delivered()[i];
        EXPECT_EQ(d.request.content.categoryIdentifier, organizerCategory);
        EXPECT_EQ(d.request.content.userInfo,
                  (QVariantMap{{transactionKey, uuids[i].toString(QUuid::WithoutBraces).toUpper()}}));
        ASSERT_EQ(d.actions.size(), 1);
        EXPECT_EQ(d.actions[0].identifier, undoAction);
        EXPECT_EQ(d.actions[0].title, "Undo");
        EXPECT_EQ(d.actions[0].options, Notifications::ActionOptions(Notifications::Foreground));

        ASSERT_TRUE(sim.respond(d.request.identifier, undoAction));
        ASSERT_EQ(responses.size(), i + 1);
        EXPECT_EQ(Notifier::whatsAppOrganizerTransactionID(responses[i]), uuids[i]);
    }
}

TEST_F(NotifierTest, TheTransactionComesOnlyFromTheUndoActionWithAUUID) {
    const QUuid id = QUuid::fromString(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
    struct Case {
        QString action;
        QVariant value;
        std::optional<QUuid> expected;
    };
    const Case cases[] = {
        {undoAction, "6F9619FF-8B86-D011-B42D-00C04FC964FF", id},
        {undoAction, "6f9619ff-8b86-d011-b42d-00c04fc964ff", id},
        {Notifications::defaultActionIdentifier, "6F9619FF-8B86-D011-B42D-00C04FC964FF", std::nullopt},
        {Notifications::dismissActionIdentifier, "6F9619FF-8B86-D011-B42D-00C04FC964FF", std::nullopt},
        {undoAction, "not a uuid", std::nullopt},
        {undoAction, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}", std::nullopt},
        {undoAction, "6F9619FF8B86D011B42D00C04FC964FF", std::nullopt},
        {undoAction, QVariant(QByteArray("6F9619FF-8B86-D011-B42D-00C04FC964FF")), std::nullopt},
        {undoAction, QVariant(), std::nullopt},
    };
    for (const Case& c : cases) {
        QVariantMap userInfo;
        if (c.value.isValid())
            userInfo.insert(transactionKey, c.value);
        EXPECT_EQ(Notifier::whatsAppOrganizerTransactionID(response(c.action, userInfo)), c.expected)
            << c.action.toStdString() << " " << c.value.toString().toStdString();
    }
}

TEST_F(NotifierTest, PermissionRequestsAlertAndSoundAndLogsOnlyWhatWentWrong) {
    struct Case {
        bool grant;
        std::optional<QString> error;
        QStringList logged;
    };
    const Case cases[] = {
        {true, std::nullopt, {}},
        {false, std::nullopt, {"default notification authorization not granted"}},
        {false, QStringLiteral("bus gone"), {"error notification authorization failed: bus gone"}},
    };
    for (const Case& c : cases) {
        SimNotifications center;
        center.setAuthorizationAnswer(c.grant, c.error);
        platform::Platform::shared().useNotifications(&center);
        NotificationLog log;
        Notifier::requestPermission();
        settle();
        ASSERT_EQ(center.authorizationRequests().size(), 1);
        EXPECT_EQ(int(center.authorizationRequests()[0]), 6);
        EXPECT_EQ(log.lines(), c.logged);
    }
}

TEST_F(NotifierTest, AFailedDeliveryIsLogged) {
    sim.setDeliveryError(QStringLiteral("server gone"));
    NotificationLog log;
    Notifier::post("a", "b");
    settle();
    EXPECT_EQ(log.lines(), QStringList{"error notification delivery failed: server gone"});
}

TEST_F(NotifierTest, CallableFromAnyThread) {
    QThread worker;
    QObject::connect(&worker, &QThread::started, [] { Notifier::post("from a worker", "b"); });
    worker.start();
    worker.quit();
    worker.wait();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.delivered().size() == 1; }, 1000));
}

// The whole way: the notification server shows the organizer's report, the user clicks Undo, and
// the response names the transaction that was posted.
TEST(NotifierOnTheDesktop, TheUndoButtonBringsBackTheTransaction) {
    testsupport::PrivateBus bus;
    QUORVELLE_REQUIRE(bus.isRunning(), "dbus-daemon for a private bus");
    testsupport::FakeNotificationServer server(bus.address());
    ASSERT_TRUE(server.isRunning());
    const QString name = QStringLiteral("notifier-client");
    {
        platform::LinuxNotifications center(QDBusConnection::connectToBus(bus.address(), name), "Quorvelle",
                                            "com.quorvelle.utils");
        platform::Platform::shared().useNotifications(&center);
        QList<Notifications::Response> responses;
        QObject::connect(&center, &Notifications::didReceive,
                         [&](const Notifications::Response& r) { responses << r; });

        const QUuid transaction = QUuid::createUuid();
        Notifier::postWhatsAppOrganization("Downloads organized", "3 files moved", "Undo", transaction);
        ASSERT_TRUE(server.waitForNotifyCalls(1));
        const auto call = server.notifyCalls().constFirst();
        EXPECT_EQ(call.summary, "Downloads organized");
        EXPECT_EQ(call.actions, (QStringList{"default", "", undoAction, "Undo"}));

        server.invokeAction(call.id, Notifications::defaultActionIdentifier);
        server.invokeAction(call.id, undoAction);
        ASSERT_TRUE(QTest::qWaitFor([&] { return responses.size() == 2; }, 5000));
        EXPECT_EQ(Notifier::whatsAppOrganizerTransactionID(responses[0]), std::nullopt);
        EXPECT_EQ(Notifier::whatsAppOrganizerTransactionID(responses[1]), transaction);
        platform::Platform::shared().useNotifications(nullptr);
    }
    QDBusConnection::disconnectFromBus(name);
}

TEST(NotifierOnTheDesktop, WithoutANotificationServerNothingIsPostedAndTheDropIsLogged) {
    testsupport::PrivateBus bus;
    QUORVELLE_REQUIRE(bus.isRunning(), "dbus-daemon for a private bus");
    const QString name = QStringLiteral("notifier-client");
    {
        platform::LinuxNotifications center(QDBusConnection::connectToBus(bus.address(), name), "Quorvelle", {});
        platform::Platform::shared().useNotifications(&center);
        NotificationLog log;
        Notifier::post("a", "b");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !log.lines().isEmpty(); }, 5000));
        EXPECT_EQ(log.lines(), QStringList{"default notification dropped: authorization status 1"});
        platform::Platform::shared().useNotifications(nullptr);
    }
    QDBusConnection::disconnectFromBus(name);
}
