#include "monitor/SpeedTest.h"

#include "monitor/SpeedTestEndpoint.h"
#include "platform/Platform.h"
#include "platform/core/Clock.h"
#include "platform/net/ServiceOrigin.h"

#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <limits>

namespace {

constexpr int latencyProbes = 5;
constexpr int requestTimeoutMs = 20000;
constexpr int uploadTimeoutMs = 60000;

QNetworkRequest request(const QUrl& url, int timeoutMs) {
    QNetworkRequest r(url);
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    r.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    r.setTransferTimeout(timeoutMs);
    return r;
}

bool succeeded(QNetworkReply* reply) {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status <= 299;
}

// What a reply with a status outside 2xx says.
QString badServerResponse() { return QStringLiteral("The server answered with an unexpected response."); }

} // namespace

SpeedTest::SpeedTest(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)),
      m_host(platform::acceptedServiceOrigin(m_options.origin, m_options.allowLoopbackHttp)), m_network(new QNetworkAccessManager(this)) {
    m_network->setCache(nullptr);
    if (!m_options.clock)
        m_options.clock = [] { return platform::Platform::shared().clock().uptime(); };
    if (!m_options.scheduleTimeBox)
        m_options.scheduleTimeBox = [this](double seconds, std::function<void()> action) {
            auto* timer = new QTimer(this);
            timer->setSingleShot(true);
            connect(timer, &QTimer::timeout, this, [timer, action] {
                timer->deleteLater();
                action();
            });
            timer->start(int(seconds * 1000));
            QPointer<QTimer> guard(timer);
            return std::function<void()>([guard] {
                if (guard) {
                    guard->stop();
                    guard->deleteLater();
                }
            });
        };
}

SpeedTest::~SpeedTest() {
    ++m_generation;
    abortTask();
}

SpeedTest& SpeedTest::shared() {
    static SpeedTest* test = [] {
        Options options;
        options.origin = QUrl(QStringLiteral(QUORVELLE_SPEEDTEST_ORIGIN));
        return new SpeedTest(options);
    }();
    return *test;
}

QString SpeedTest::phaseName() const {
    switch (m_phase) {
    case Phase::idle: return QStringLiteral("idle");
    case Phase::latency: return QStringLiteral("latency");
    case Phase::download: return QStringLiteral("download");
    case Phase::upload: return QStringLiteral("upload");
    case Phase::done: return QStringLiteral("done");
    case Phase::failed: return QStringLiteral("failed");
    }
    return {};
}

QUrl SpeedTest::url(const QString& path, const QString& query) const {
    QUrl u = m_host;
    u.setPath(path);
    if (!query.isEmpty())
        u.setQuery(query);
    return u;
}

void SpeedTest::setPhase(Phase phase, const QString& failure) {
    m_phase = phase;
    m_failure = failure;
    Q_EMIT changed();
}

void SpeedTest::start() {
    if (isRunning())
        return;
    m_latencyMs.reset();
    m_downloadMbps.reset();
    m_uploadMbps.reset();
    if (!isAvailable()) {
        setPhase(Phase::failed, QStringLiteral("No speed-test service is set up in this build."));
        return;
    }
    // The phase changes now, so a second click in the same turn of the event loop starts nothing.
    setPhase(Phase::latency);
    ++m_generation;
    measureLatency(latencyProbes, std::numeric_limits<double>::max());
}

void SpeedTest::measureLatency(int remaining, double best) {
    if (remaining == 0) {
        if (best != std::numeric_limits<double>::max())
            m_latencyMs = best;
        Q_EMIT changed();
        startTransfer(Kind::download);
        return;
    }
    const double started = m_options.clock();
    const int generation = m_generation;
    QNetworkReply* reply = m_network->get(request(url(QStringLiteral("/__down"), QStringLiteral("bytes=0")), requestTimeoutMs));
    m_task = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, started, generation, remaining, best] {
        reply->deleteLater();
        const double roundTrip = (m_options.clock() - started) * 1000;
        if (generation != m_generation)
            return;
        if (reply->error() != QNetworkReply::NoError && !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            return fail(reply->errorString());
        if (!succeeded(reply))
            return fail(badServerResponse());
        measureLatency(remaining - 1, std::min(best, roundTrip));
    });
}

void SpeedTest::startTransfer(Kind kind) {
    ++m_generation;
    m_kind = kind;
    m_transferred = 0;
    m_finished = false;
    setPhase(kind == Kind::download ? Phase::download : Phase::upload);
    m_startedAt = m_options.clock();
    cancelTimeBox();
    const int generation = m_generation;
    m_cancelTimeBox = m_options.scheduleTimeBox(m_options.sampleSeconds, [this, generation] {
        if (generation == m_generation)
            finishTransfer(true);
    });
    beginChunk();
}

void SpeedTest::beginChunk() {
    if (m_finished)
        return;
    m_chunkTransferred = 0;
    QNetworkReply* reply = nullptr;
    if (m_kind == Kind::download) {
        reply = m_network->get(request(url(QStringLiteral("/__down"), QStringLiteral("bytes=%1").arg(m_options.downloadBytes)),
                                       requestTimeoutMs));
        connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
            if (reply != m_task || m_kind == Kind::none)
                return;
            // Counted and dropped: nothing is kept.
            const qint64 n = reply->skip(reply->bytesAvailable());
            m_transferred += n;
            m_chunkTransferred += n;
        });
    } else {
        QNetworkRequest r = request(url(QStringLiteral("/__up")), uploadTimeoutMs);
        r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        reply = m_network->post(r, QByteArray(m_options.uploadBytes, '\0'));
        connect(reply, &QNetworkReply::uploadProgress, this, [this, reply](qint64 sent, qint64) {
            if (reply != m_task || m_kind == Kind::none)
                return;
            m_chunkTransferred += sent - m_transferred;
            m_transferred = sent;
        });
    }
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        if (reply != m_task || m_kind == Kind::none || m_finished)
            return;
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() && !succeeded(reply))
            fail(badServerResponse());
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { chunkFinished(reply); });
    m_task = reply;
}

void SpeedTest::chunkFinished(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != m_task || m_kind == Kind::none)
        return;
    const bool failed = reply->error() != QNetworkReply::NoError && reply->error() != QNetworkReply::OperationCanceledError;
    // An upload that completed sent its whole body, whatever progress was reported on the way.
    if (!failed && m_kind == Kind::upload && reply->error() == QNetworkReply::NoError)
        m_transferred = m_options.uploadBytes;
    if (failed && m_transferred == 0)
        return fail(reply->errorString());
    // Downloads repeat until the time box ends; a chunk that failed without bringing anything
    // ends the transfer with what was measured rather than retrying at once, again and again.
    if (m_kind == Kind::download && !m_finished && !(failed && m_chunkTransferred == 0))
        return beginChunk();
    finishTransfer(false);
}

void SpeedTest::finishTransfer(bool timedOut) {
    if (m_finished)
        return;
    m_finished = true;
    cancelTimeBox();
    const double elapsed = m_options.clock() - m_startedAt;
    if (timedOut)
        abortTask();
    m_task = nullptr;
    const Kind kind = m_kind;
    m_kind = Kind::none;
    double rate = elapsed > 0 ? double(m_transferred) * 8 / elapsed / 1000000 : 0;
    if (rate < 0)
        rate = 0;
    if (kind == Kind::download) {
        m_downloadMbps = rate;
        Q_EMIT changed();
        startTransfer(Kind::upload);
    } else {
        m_uploadMbps = rate;
        setPhase(Phase::done);
    }
}

void SpeedTest::fail(const QString& message) {
    ++m_generation;
    m_finished = true;
    cancelTimeBox();
    abortTask();
    m_kind = Kind::none;
    setPhase(Phase::failed, message);
}

void SpeedTest::cancel() {
    ++m_generation;
    cancelTimeBox();
    abortTask();
    m_kind = Kind::none;
    m_finished = true;
    setPhase(Phase::idle);
}

void SpeedTest::cancelTimeBox() {
    if (m_cancelTimeBox) {
        auto cancelIt = std::move(m_cancelTimeBox);
        m_cancelTimeBox = nullptr;
        cancelIt();
    }
}

void SpeedTest::abortTask() {
    if (QNetworkReply* task = m_task) {
        m_task = nullptr;
        task->abort();
    }
}
