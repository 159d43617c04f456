#include "monitor/SpeedTest.h"

#include "LocalHttpServer.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using testsupport::LocalHttpServer;

namespace {

// The service on 127.0.0.1, a clock the server's handler moves, and a time box the test fires.
struct Rig {
    LocalHttpServer server;
    double now = 0;
    std::function<void()> timeBox;
    int timeBoxesCancelled = 0;
    std::unique_ptr<SpeedTest> test;

    Rig(qint64 downloadBytes = 1000, qint64 uploadBytes = 1000) {
        EXPECT_TRUE(server.listen());
        SpeedTest::Options o;
        o.origin = server.origin();
        o.allowLoopbackHttp = true;
        o.clock = [this] { return now; };
        o.scheduleTimeBox = [this](double seconds, std::function<void()> action) {
            EXPECT_EQ(seconds, 5);
            timeBox = std::move(action);
            return std::function<void()>([this] { ++timeBoxesCancelled; });
        };
        o.downloadBytes = downloadBytes;
        o.uploadBytes = uploadBytes;
        test = std::make_unique<SpeedTest>(o);
    }
    int requests(const char* prefix) const {
        int n = 0;
        for (const auto& r : server.requests())
            n += r.target.startsWith(prefix);
        return n;
    }
    // The upload of 100,000,000 bytes goes through the test server's buffers, slow on a busy machine.
    bool waitFor(SpeedTest::Phase phase) {
        return QTest::qWaitFor([&] { return test->phase() == phase; }, 120000);
    }
};

LocalHttpServer::Response body(qint64 size) { return {200, {}, QByteArray(size, 'x')}; }

} // namespace

TEST(SpeedTest, FullRunMeasuresLatencyDownloadAndUpload) {
    Rig rig(1000, 1000000);
    int downloads = 0;
    rig.server.setHandler([&](const LocalHttpServer::Request& r) -> LocalHttpServer::Response {
        if (r.target == "/__down?bytes=0") {
            rig.now += 0.030; // each probe takes 30 ms
            return body(0);
        }
        if (r.target == "/__down?bytes=1000") {
            if (++downloads == 3) {
                // The third chunk is still arriving when the time box ends.
                rig.now = 102;
                LocalHttpServer::Response slow{200, {}, QByteArray(1000, 'x')};
                slow.delivery = LocalHttpServer::Response::Delivery::trickle;
                slow.trickleIntervalMs = 1000;
                return slow;
            }
            return body(1000);
        }
        if (r.method == "POST" && r.target == "/__up") {
            EXPECT_EQ(r.body.size(), 1000000);
            EXPECT_EQ(r.headers.value("content-type"), "application/octet-stream");
            rig.now += 4;
            return body(0);
        }
        return {404, {}, {}};
    });
    rig.now = 100;
    rig.test->start();
    rig.test->start(); // a second click in the same turn starts nothing
    EXPECT_EQ(rig.test->phase(), SpeedTest::Phase::latency);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.requests("/__down?bytes=1000") == 3; }, 20000));
    EXPECT_EQ(rig.requests("/__down?bytes=0"), 5);
    ASSERT_TRUE(rig.test->latencyMs());
    EXPECT_NEAR(*rig.test->latencyMs(), 30, 1e-6);
    // The box ends 2 s after the download began: the bytes of every chunk count.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.now == 102; }));
    const auto box = rig.timeBox;
    const double startedAt = 100.15;
    rig.now = startedAt + 2;
    box();
    ASSERT_TRUE(rig.test->downloadMbps());
    EXPECT_GE(*rig.test->downloadMbps(), 2000 * 8 / 2.0 / 1e6);
    EXPECT_LE(*rig.test->downloadMbps(), 3000 * 8 / 2.0 / 1e6);
    ASSERT_TRUE(rig.waitFor(SpeedTest::Phase::done));
    EXPECT_NEAR(*rig.test->uploadMbps(), 2, 1e-9); // 1,000,000 bytes in 4 s
}

TEST(SpeedTest, FailuresAndCancel) {
    {
        // A probe answered 503: failed, nothing measured.
        Rig rig;
        rig.server.setHandler([](const LocalHttpServer::Request&) { return LocalHttpServer::Response{503, {}, {}}; });
        rig.test->start();
        ASSERT_TRUE(rig.waitFor(SpeedTest::Phase::failed));
        EXPECT_FALSE(rig.test->latencyMs());
        EXPECT_EQ(rig.requests("/__down?bytes=1000"), 0);
        EXPECT_FALSE(rig.test->failure().isEmpty());
    }
    {
        // Cancel during the upload keeps the earlier results.
        Rig rig;
        rig.server.setHandler([&](const LocalHttpServer::Request& r) -> LocalHttpServer::Response {
            if (r.method == "POST") {
                LocalHttpServer::Response silent;
                silent.delivery = LocalHttpServer::Response::Delivery::silent;
                return silent;
            }
            return body(r.target == "/__down?bytes=0" ? 0 : 1000);
        });
        rig.test->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.requests("/__down?bytes=1000") >= 1; }));
        rig.now += 1;
        rig.timeBox();
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.requests("/__up") == 1; }, 20000));
        rig.test->cancel();
        EXPECT_EQ(rig.test->phase(), SpeedTest::Phase::idle);
        EXPECT_TRUE(rig.test->latencyMs());
        EXPECT_TRUE(rig.test->downloadMbps());
        EXPECT_FALSE(rig.test->uploadMbps());
        // The cancelled upload's late end changes nothing.
        QTest::qWait(0);
        EXPECT_EQ(rig.test->phase(), SpeedTest::Phase::idle);
    }
}

TEST(SpeedTest, AFailingChunkDoesNotSpin) {
    Rig rig;
    int chunks = 0;
    rig.server.setHandler([&](const LocalHttpServer::Request& r) -> LocalHttpServer::Response {
        if (r.target == "/__down?bytes=0")
            return body(0);
        if (r.method == "POST")
            return body(0);
        // Both chunks promise 5000 bytes and the connection ends early: the first after 1000, the
        // second before any.
        ++chunks;
        LocalHttpServer::Response cut{200, {{"Content-Length", "5000"}}, QByteArray(chunks == 1 ? 1000 : 0, 'x')};
        cut.sendContentLength = false;
        return cut;
    });
    rig.test->start();
    ASSERT_TRUE(rig.waitFor(SpeedTest::Phase::done));
    EXPECT_EQ(chunks, 2);
    EXPECT_TRUE(rig.test->downloadMbps());
}

TEST(SpeedTest, RefusesOriginsThatAreNotHttpsAndFailsAtOnceWithoutOne) {
    for (const char* origin : {"", "http://example.com", "https://example.com/path", "ftp://127.0.0.1"}) {
        SpeedTest::Options o;
        o.origin = QUrl(QString::fromUtf8(origin));
        o.allowLoopbackHttp = true;
        o.clock = [] { return 0.0; };
        SpeedTest test(o);
        EXPECT_FALSE(test.isAvailable()) << origin;
        test.start();
        EXPECT_EQ(test.phase(), SpeedTest::Phase::failed) << origin;
    }
    SpeedTest::Options o;
    o.origin = QUrl(QStringLiteral("https://speed.example.org"));
    EXPECT_TRUE(SpeedTest(o).isAvailable());
}
