#include "FakeSystemTree.h"
#include "LocalHttpServer.h"
#include "platform/core/SystemRoot.h"
#include "settings/feedback/FeedbackService.h"
#include "settings/feedback/FeedbackSupport.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtNetwork/QTcpServer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using testsupport::LocalHttpServer;
using Response = LocalHttpServer::Response;
using namespace std::chrono_literals;

namespace {

const QString validID = QStringLiteral("AbCdEfGhIjKlMnOpQrStUvWxYz012_-9");

FeedbackDiagnostics sampleDiagnostics(std::optional<QString> model = QStringLiteral("ThinkPad X13 Gen 2")) {
    return {QStringLiteral("3.4.0"), QStringLiteral("812"), QStringLiteral("6.1.0"), std::move(model),
            QStringLiteral("en-US"), false, QStringLiteral("stable")};
}

Response created(const QString& id = validID) {
    Response response;
    response.status = 201;
    response.headers = {{"Content-Type", "application/json"}};
    response.body = QJsonDocument(QJsonObject{{QStringLiteral("id"), id}}).toJson(QJsonDocument::Compact);
    return response;
}

Response status(int code, QByteArray body = {}) {
    Response response;
    response.status = code;
    response.body = std::move(body);
    return response;
}

QString letters(int count) { return QString(count, QLatin1Char('a')); }

} // namespace

TEST(FeedbackSupport, MessageLimitsCountTrimmedUtf16Units) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x99\x82"); // two UTF-16 units
    struct Row {
        QString message;
        bool accepted;
    };
    const Row table[] = {
        {QStringLiteral("  \n ninechars \n\t "), false},
        {QStringLiteral("  \n tenletters \n\t "), true},
        {letters(1999) + emoji, false},
        {letters(1998) + emoji, true},
        {QStringLiteral("   ") + letters(2000) + QStringLiteral("\n\n"), true},
        {letters(2001), false},
        {QString(), false},
    };
    for (const Row& row : table) {
        EXPECT_EQ(FeedbackSupport::isWithinLimits(FeedbackSupport::trimmedMessage(row.message)), row.accepted)
            << row.message.size();
    }
    EXPECT_EQ(FeedbackSupport::trimmedMessage(QStringLiteral("\n first line\nsecond line \n")),
              QStringLiteral("first line\nsecond line"));
}

TEST(FeedbackSupport, TheBodyKeepsItsMembersInOrderAndLeavesOutWhatIsAbsent) {
    EXPECT_EQ(FeedbackSupport::encodedSubmission(FeedbackKind::feature, QStringLiteral("Say \"hi\"\nplease"), std::nullopt),
              QByteArray(R"({"kind":"feature","message":"Say \"hi\"\nplease"})"));
    EXPECT_EQ(FeedbackSupport::encodedSubmission(FeedbackKind::bug, QStringLiteral("0123456789"), sampleDiagnostics(std::nullopt)),
              QByteArray(R"({"kind":"bug","message":"0123456789","diagnostics":{"appVersion":"3.4.0","appBuild":"812",)"
                         R"("macOS":"6.1.0","language":"en-US","isBeta":false,"updateChannel":"stable"}})"));
    // What is written reads back as the same record.
    const QByteArray body = FeedbackSupport::encodedSubmission(FeedbackKind::bug, QStringLiteral("0123456789"), sampleDiagnostics());
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    EXPECT_EQ(FeedbackDiagnostics::fromJson(object.value(QStringLiteral("diagnostics")).toObject()), sampleDiagnostics());
    QJsonObject missing = object.value(QStringLiteral("diagnostics")).toObject();
    missing.remove(QStringLiteral("updateChannel"));
    EXPECT_EQ(FeedbackDiagnostics::fromJson(missing), std::nullopt);
}

TEST(FeedbackSupport, OnlyHttpsOriginsWithoutPathOrCredentialsAreEndpoints) {
    struct Row {
        const char* origin;
        bool loopbackAllowed;
        const char* endpoint; // empty: refused
    };
    const Row table[] = {
        {"https://feedback.example.org", false, "https://feedback.example.org/v1/feedback"},
        {"https://feedback.example.org:8443/", false, "https://feedback.example.org:8443/v1/feedback"},
        {"http://feedback.example.org", false, ""},
        {"http://feedback.example.org", true, ""},
        {"https://user:secret@feedback.example.org", false, ""},
        {"https://feedback.example.org/api", false, ""},
        {"https://feedback.example.org?key=1", false, ""},
        {"https://feedback.example.org#top", false, ""},
        {"ftp://feedback.example.org", false, ""},
        {"", false, ""},
        {"http://127.0.0.1:8080", false, ""},
        {"http://127.0.0.1:8080", true, "http://127.0.0.1:8080/v1/feedback"},
        {"http://localhost:8080", true, "http://localhost:8080/v1/feedback"},
        {"http://10.1.2.3", true, ""},
    };
    for (const Row& row : table) {
        EXPECT_EQ(FeedbackSupport::endpoint(QUrl(QString::fromUtf8(row.origin)), row.loopbackAllowed),
                  QUrl(QString::fromUtf8(row.endpoint)))
            << row.origin;
    }
}

TEST(FeedbackSupport, AnswersAreClassifiedByStatusAndSubmissionID) {
    const auto idBody = [](const QJsonValue& id) {
        return QJsonDocument(QJsonObject{{QStringLiteral("id"), id}}).toJson(QJsonDocument::Compact);
    };
    struct Row {
        int status;
        QByteArray body;
        std::optional<FeedbackError> result;
    };
    const Row table[] = {
        {201, idBody(validID), std::nullopt},
        {201, idBody(validID.left(31)), FeedbackError::invalidResponse},
        {201, idBody(validID + QLatin1Char('x')), FeedbackError::invalidResponse},
        {201, idBody(validID.left(31) + QLatin1Char('+')), FeedbackError::invalidResponse},
        {201, idBody(validID.left(31) + QLatin1Char('/')), FeedbackError::invalidResponse},
        {201, idBody(42), FeedbackError::invalidResponse},
        {201, "{}", FeedbackError::invalidResponse},
        {201, "[\"" + validID.toUtf8() + "\"]", FeedbackError::invalidResponse},
        {201, "not json", FeedbackError::invalidResponse},
        {200, idBody(validID), FeedbackError::rejected},
        {204, {}, FeedbackError::rejected},
        {302, {}, FeedbackError::rejected},
        {400, {}, FeedbackError::rejected},
        {429, {}, FeedbackError::rateLimited},
        {499, {}, FeedbackError::rejected},
        {500, {}, FeedbackError::unavailable},
        {503, {}, FeedbackError::unavailable},
        {599, {}, FeedbackError::unavailable},
        {600, {}, FeedbackError::rejected},
    };
    for (const Row& row : table)
        EXPECT_EQ(FeedbackSupport::classifyAnswer(row.status, row.body), row.result) << row.status << " " << row.body.data();
}

TEST(FeedbackDiagnosticsSupport, ChannelVersionAndModel) {
    using namespace FeedbackDiagnosticsSupport;
    EXPECT_EQ(updateChannel(true, true, true), QStringLiteral("developer"));
    EXPECT_EQ(updateChannel(false, true, false), QStringLiteral("beta"));
    EXPECT_EQ(updateChannel(false, false, true), QStringLiteral("beta-opt-in"));
    EXPECT_EQ(updateChannel(false, false, false), QStringLiteral("stable"));

    EXPECT_EQ(systemVersion(QStringLiteral("6.1.0-18-amd64")), QStringLiteral("6.1.0"));
    EXPECT_EQ(systemVersion(QStringLiteral("6.8")), QStringLiteral("6.8.0"));
    EXPECT_EQ(systemVersion(QStringLiteral("5.15.153.1-microsoft-standard")), QStringLiteral("5.15.153"));
    EXPECT_EQ(systemVersion(QStringLiteral("unknown")), QStringLiteral("0.0.0"));

    testsupport::FakeSystemTree tree;
    const platform::SystemRoot root(tree.root());
    EXPECT_EQ(modelIdentifier(root), std::nullopt);
    tree.write(QStringLiteral("/sys/class/dmi/id/product_name"), "  \n");
    EXPECT_EQ(modelIdentifier(root), std::nullopt);
    tree.write(QStringLiteral("/sys/class/dmi/id/product_name"), "ThinkPad X13 Gen 2\n");
    EXPECT_EQ(modelIdentifier(root), QStringLiteral("ThinkPad X13 Gen 2"));
}

namespace {

class FeedbackServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.listen()); }

    std::unique_ptr<FeedbackService> makeService(FeedbackService::Options options = {}) {
        options.allowLoopbackHttp = true;
        return std::make_unique<FeedbackService>(server.origin(), options);
    }

    // Submits and waits for the one completion.
    std::optional<FeedbackError> submit(FeedbackService& service, const QString& message,
                                        const std::optional<FeedbackDiagnostics>& diagnostics = std::nullopt,
                                        FeedbackKind kind = FeedbackKind::bug) {
        bool done = false;
        int calls = 0;
        std::optional<FeedbackError> result;
        service.submit(kind, message, diagnostics, [&](std::optional<FeedbackError> r) {
            result = r;
            done = true;
            ++calls;
        });
        EXPECT_FALSE(done) << "the completion comes on a later turn";
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 1);
        return result;
    }

    LocalHttpServer server;
};

} // namespace

TEST_F(FeedbackServiceTest, ACreatedAnswerIsASuccessAndTheRequestCarriesOnlyWhatTheFormShows) {
    server.setHandler([](const LocalHttpServer::Request&) {
        Response response = created();
        // A cookie offered by the server is never sent back.
        response.headers.append(std::pair<QByteArray, QByteArray>("Set-Cookie", "session=abc; Path=/"));
        return response;
    });
    auto service = makeService();
    ASSERT_TRUE(service->isAvailable());
    EXPECT_EQ(submit(*service, QStringLiteral("\n  The panel closes\nwhen I scroll.  \n"), sampleDiagnostics(),
                     FeedbackKind::feature),
              std::nullopt);
    EXPECT_EQ(submit(*service, QStringLiteral("A second message, no details.")), std::nullopt);

    ASSERT_EQ(server.requests().size(), 2);
    const LocalHttpServer::Request& first = server.requests()[0];
    EXPECT_EQ(first.method, QByteArray("POST"));
    EXPECT_EQ(first.target, QByteArray("/v1/feedback"));
    EXPECT_EQ(first.headers.value("content-type"), QByteArray("application/json"));
    EXPECT_EQ(first.headers.value("accept"), QByteArray("application/json"));
    EXPECT_EQ(first.headers.value("cache-control"), QByteArray("no-store"));
    const QJsonObject body = QJsonDocument::fromJson(first.body).object();
    EXPECT_EQ(body.value(QStringLiteral("kind")).toString(), QStringLiteral("feature"));
    EXPECT_EQ(body.value(QStringLiteral("message")).toString(), QStringLiteral("The panel closes\nwhen I scroll."));
    EXPECT_EQ(FeedbackDiagnostics::fromJson(body.value(QStringLiteral("diagnostics")).toObject()), sampleDiagnostics());

    const LocalHttpServer::Request& second = server.requests()[1];
    EXPECT_EQ(QJsonDocument::fromJson(second.body).object().keys(), (QStringList{"kind", "message"}));
    for (const LocalHttpServer::Request& request : server.requests()) {
        EXPECT_FALSE(request.headers.contains("cookie"));
        EXPECT_FALSE(request.headers.contains("authorization"));
    }
}

TEST_F(FeedbackServiceTest, AnswersOtherThanCreatedFailAsTheirStatusSays) {
    struct Row {
        const char* what;
        Response response;
        FeedbackError error;
    };
    Response redirect = status(302);
    Response challenge = status(401);
    Response oversizeUndeclared = status(201, QByteArray(1 << 20, 'x'));
    oversizeUndeclared.sendContentLength = false;
    const QList<Row> table{
        {"rate limit", status(429), FeedbackError::rateLimited},
        {"a bad request", status(400), FeedbackError::rejected},
        {"server error without a body", status(503), FeedbackError::unavailable},
        {"server error with a body over 16 KiB", status(503, QByteArray(20000, 'x')), FeedbackError::invalidResponse},
        {"success with a body over 16 KiB and no length", oversizeUndeclared, FeedbackError::invalidResponse},
        {"a success without a valid id", created(validID.left(31)), FeedbackError::invalidResponse},
        {"200 is no success", status(200, created().body), FeedbackError::rejected},
        {"a redirect is not followed", redirect, FeedbackError::rejected},
        {"a challenge gets no credentials", challenge, FeedbackError::rejected},
    };
    auto service = makeService();
    for (const Row& row : table) {
        SCOPED_TRACE(row.what);
        Response response = row.response;
        if (response.status == 302)
            response.headers = {{"Location", server.origin().toString().toUtf8() + "/elsewhere"}};
        if (response.status == 401)
            response.headers = {{"WWW-Authenticate", "Basic realm=\"feedback\""}};
        server.setHandler([response](const LocalHttpServer::Request&) { return response; });
        const qsizetype before = server.requests().size();
        EXPECT_EQ(submit(*service, QStringLiteral("Something went wrong here.")), row.error);
        // One request: no redirect followed, no second try with credentials.
        EXPECT_EQ(server.requests().size(), before + 1);
    }
}

TEST_F(FeedbackServiceTest, ATransferThatStallsOrDragsOnEndsAsUnavailable) {
    Response silent;
    silent.delivery = Response::Delivery::silent;
    server.setHandler([silent](const LocalHttpServer::Request&) { return silent; });
    auto impatient = makeService({false, 300ms, 30000ms});
    EXPECT_EQ(submit(*impatient, QStringLiteral("Nothing answers this one.")), FeedbackError::unavailable);

    // Bytes keep coming, so the inactivity limit never strikes: the total one does.
    Response slow = created();
    slow.delivery = Response::Delivery::trickle;
    slow.trickleIntervalMs = 40;
    server.setHandler([slow](const LocalHttpServer::Request&) { return slow; });
    auto bounded = makeService({false, 5000ms, 500ms});
    EXPECT_EQ(submit(*bounded, QStringLiteral("This answer drags on.")), FeedbackError::unavailable);
}

TEST_F(FeedbackServiceTest, NoServerAtTheOriginIsUnavailable) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QUrl origin(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
    closed.close();
    FeedbackService service(origin, FeedbackService::Options{true});
    EXPECT_EQ(submit(service, QStringLiteral("Nobody is listening.")), FeedbackError::unavailable);
}

TEST_F(FeedbackServiceTest, MessagesOutsideTheLimitsAndServicesWithoutEndpointNeverReachTheNetwork) {
    auto service = makeService();
    EXPECT_EQ(submit(*service, QStringLiteral("   short   ")), FeedbackError::rejected);
    EXPECT_EQ(submit(*service, letters(2001)), FeedbackError::rejected);
    // Within 2000 units, but each control character takes six bytes in JSON.
    EXPECT_EQ(submit(*service, QStringLiteral("report") + QString(1990, QChar(0x01)) + QStringLiteral("end")),
              FeedbackError::rejected);
    EXPECT_TRUE(server.requests().isEmpty());

    // Plain http to another host is refused even where loopback is allowed; no origin at all is
    // the build without feedback.
    for (const QUrl& origin : {QUrl(QStringLiteral("http://feedback.example.org")), QUrl()}) {
        FeedbackService without(origin, FeedbackService::Options{true});
        EXPECT_FALSE(without.isAvailable());
        EXPECT_EQ(submit(without, QStringLiteral("This cannot be sent.")), FeedbackError::unavailable);
    }
}
