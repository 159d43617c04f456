#include "FakeNotificationServer.h"
#include "PrivateBus.h"
#include "TestEnvironment.h"
#include "platform/desktop/LinuxNotifications.h"
#include "platform/desktop/SimNotifications.h"

#include <QtDBus/QDBusConnection>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using platform::LinuxNotifications;
using platform::Notifications;
using platform::SimNotifications;
using testsupport::FakeNotificationServer;
using testsupport::PrivateBus;

namespace {

const QString undoId = QStringLiteral("com.example.undo");

// A LinuxNotifications on a private bus, with the answers it gave.
class LinuxNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QUORVELLE_REQUIRE(bus.isRunning(), "dbus-daemon for a private bus");
        connection = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address(), clientName));
        ASSERT_TRUE(connection->isConnected());
        center = std::make_unique<LinuxNotifications>(*connection, QStringLiteral("Quorvelle"),
                                                      QStringLiteral("com.quorvelle.utils"));
        QObject::connect(center.get(), &Notifications::didReceive,
                         [this](const Notifications::Response& r) { responses.append(r); });
    }
    void TearDown() override {
        center.reset();
        connection.reset();
        QDBusConnection::disconnectFromBus(clientName);
    }

    Notifications::AuthorizationStatus status() {
        std::optional<Notifications::AuthorizationStatus> answer;
        center->getNotificationSettings([&](Notifications::Settings s) { answer = s.authorizationStatus; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
        return answer.value_or(Notifications::AuthorizationStatus::NotDetermined);
    }

    // Posts and waits for the outcome; the error of a failed delivery.
    std::optional<QString> post(const QString& id, const QString& title, const QString& category = {},
                                const QVariantMap& userInfo = {}) {
        bool done = false;
        std::optional<QString> error;
        center->add(Notifications::Request{id, {title, title + " body", category, userInfo}},
                    [&](std::optional<QString> e) {
                        error = e;
                        done = true;
                    });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
        return error;
    }

    bool waitForResponses(int count) {
        return QTest::qWaitFor([&] { return responses.size() >= count; }, 5000);
    }

    PrivateBus bus;
    const QString clientName = QStringLiteral("notifications-client");
    std::unique_ptr<QDBusConnection> connection;
    std::unique_ptr<LinuxNotifications> center;
    QList<Notifications::Response> responses;
};

} // namespace

TEST_F(LinuxNotificationsTest, PostsWithTheCategoryButtonsAndAnswersTheInvokedAction) {
    FakeNotificationServer server(bus.address());
    ASSERT_TRUE(server.isRunning());
    EXPECT_EQ(status(), Notifications::AuthorizationStatus::Authorized);

    center->setNotificationCategories(
        {{QStringLiteral("organizer"), {{undoId, QStringLiteral("Undo"), Notifications::Foreground}}}});
    const QVariantMap userInfo{{"transaction", "6F9619FF-8B86-D011-B42D-00C04FC964FF"}};
    ASSERT_EQ(post("request-1", "Sorted 3 files", "organizer", userInfo), std::nullopt);
    ASSERT_EQ(post("request-2", "Plain"), std::nullopt);

    const auto calls = server.notifyCalls();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].appName, "Quorvelle");
    EXPECT_EQ(calls[0].summary, "Sorted 3 files");
    EXPECT_EQ(calls[0].body, "Sorted 3 files body");
    EXPECT_EQ(calls[0].actions, (QStringList{"default", "", undoId, "Undo"}));
    EXPECT_EQ(calls[0].hints.value("desktop-entry").toString(), "com.quorvelle.utils");
    EXPECT_EQ(calls[0].expireTimeout, -1);
    // The user information stays with us.
    EXPECT_FALSE(calls[0].hints.contains("transaction"));
    EXPECT_EQ(calls[1].actions, (QStringList{"default", ""}));

    server.invokeAction(calls[0].id, undoId);
    ASSERT_TRUE(waitForResponses(1));
    EXPECT_EQ(responses[0].actionIdentifier, undoId);
    EXPECT_EQ(responses[0].request.identifier, "request-1");
    EXPECT_EQ(responses[0].request.content.userInfo, userInfo);

    // Servers close a notification after its action: no dismissal follows.
    server.closeNotification(calls[0].id, 2);
    server.invokeAction(calls[1].id, Notifications::defaultActionIdentifier);
    ASSERT_TRUE(waitForResponses(2));
    EXPECT_EQ(responses[1].actionIdentifier, Notifications::defaultActionIdentifier);
    EXPECT_EQ(responses[1].request.identifier, "request-2");
    QTest::qWait(50);
    EXPECT_EQ(responses.size(), 2);
}

TEST_F(LinuxNotificationsTest, OnlyTheUsersDismissalOfOurOwnNotificationIsAnAnswer) {
    FakeNotificationServer server(bus.address());
    ASSERT_TRUE(server.isRunning());
    ASSERT_EQ(post("expires", "a"), std::nullopt);
    ASSERT_EQ(post("dismissed", "b"), std::nullopt);
    const auto calls = server.notifyCalls();
    ASSERT_EQ(calls.size(), 2);

    server.closeNotification(calls[0].id, 1); // expired
    server.invokeAction(calls[0].id, undoId); // forgotten once closed
    server.invokeAction(calls[1].id + 100, undoId); // another application's
    server.closeNotification(calls[1].id, 2);
    ASSERT_TRUE(waitForResponses(1));
    QTest::qWait(50);
    ASSERT_EQ(responses.size(), 1);
    EXPECT_EQ(responses[0].actionIdentifier, Notifications::dismissActionIdentifier);
    EXPECT_EQ(responses[0].request.identifier, "dismissed");
}

TEST_F(LinuxNotificationsTest, WithoutAServerPostingIsDeniedAndDeliveryFails) {
    // Nothing serves notifications on this bus.
    EXPECT_EQ(status(), Notifications::AuthorizationStatus::Denied);

    std::optional<std::pair<bool, std::optional<QString>>> answer;
    center->requestAuthorization(Notifications::Alert | Notifications::Sound,
                                 [&](bool granted, std::optional<QString> error) { answer = {granted, error}; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_FALSE(answer->first);
    EXPECT_EQ(answer->second, std::nullopt) << "no server is a refusal, not an error";

    EXPECT_NE(post("lost", "a"), std::nullopt);
}

TEST_F(LinuxNotificationsTest, BodiesShowAsWrittenWhetherTheServerReadsMarkupOrNot) {
    FakeNotificationServer server(bus.address());
    ASSERT_TRUE(server.isRunning());
    const QString title = QStringLiteral("<b>Tom & Jerry</b>");
    ASSERT_EQ(post("plain", title), std::nullopt);
    server.setCapabilities({"actions", "body", "body-markup"});
    ASSERT_EQ(post("markup", title), std::nullopt);
    const auto calls = server.notifyCalls();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].body, "<b>Tom & Jerry</b> body");
    EXPECT_EQ(calls[1].body, "&lt;b&gt;Tom &amp; Jerry&lt;/b&gt; body");
    // The summary is never markup.
    EXPECT_EQ(calls[1].summary, title);
}

TEST_F(LinuxNotificationsTest, AServerThatRefusesGivesTheDeliveryError) {
    FakeNotificationServer server(bus.address());
    ASSERT_TRUE(server.isRunning());
    server.setRefuseNotify(true);
    EXPECT_EQ(post("refused", "a"), std::optional<QString>("refused by the test"));
}

TEST(LinuxNotifications, WithoutABusEverythingFailsAtOnce) {
    LinuxNotifications center(QDBusConnection(QStringLiteral("no-such-connection")), "Quorvelle", {});
    std::optional<Notifications::AuthorizationStatus> status;
    std::optional<QString> error;
    center.getNotificationSettings([&](Notifications::Settings s) { status = s.authorizationStatus; });
    center.add({"x", {"t", "b", {}, {}}}, [&](std::optional<QString> e) { error = e; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return status && error; }, 1000));
    EXPECT_EQ(*status, Notifications::AuthorizationStatus::Denied);
}

TEST(SimNotifications, AsksOnceAndKeepsTheAnswer) {
    struct Case {
        bool grant;
        Notifications::AuthorizationStatus after;
    };
    for (const Case c : {Case{true, Notifications::AuthorizationStatus::Authorized},
                         Case{false, Notifications::AuthorizationStatus::Denied}}) {
        SimNotifications sim;
        sim.setAuthorizationAnswer(c.grant);
        QList<bool> answers;
        sim.requestAuthorization(Notifications::Alert, [&](bool granted, auto) { answers << granted; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 1; }, 1000));
        sim.setAuthorizationAnswer(!c.grant); // asked once only: a changed mind no longer counts
        sim.requestAuthorization(Notifications::Alert, [&](bool granted, auto) { answers << granted; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 1000));
        EXPECT_EQ(answers, (QList<bool>{c.grant, c.grant}));
        EXPECT_EQ(sim.authorizationStatus(), c.after);
    }
}

TEST(SimNotifications, RecordsButtonsAnswersAndFailures) {
    SimNotifications sim;
    sim.setNotificationCategories({{"c", {{undoId, "Undo", {}}}}});
    sim.add({"one", {"t", "b", "c", {}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.delivered().size() == 1; }, 1000));
    sim.setDeliveryError(QStringLiteral("full"));
    std::optional<QString> error;
    sim.add({"two", {"t", "b", {}, {}}}, [&](std::optional<QString> e) { error = e; });
    QList<Notifications::Response> responses;
    QObject::connect(&sim, &Notifications::didReceive, [&](const Notifications::Response& r) { responses << r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return error.has_value(); }, 1000));

    ASSERT_EQ(sim.delivered().size(), 1);
    EXPECT_EQ(sim.delivered()[0].actions.size(), 1);
    EXPECT_EQ(*error, "full");
    EXPECT_TRUE(sim.respond("one", undoId));
    EXPECT_FALSE(sim.respond("two", undoId));
    ASSERT_EQ(responses.size(), 1);
    EXPECT_EQ(responses[0].request.identifier, "one");
}
