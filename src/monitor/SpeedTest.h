#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// Measures the connection on demand against the speed-test service: the latency (best of five
// empty round trips), then the download rate (back-to-back large downloads within a time box),
// then the upload rate (one large upload within the same box). Main thread.
class SpeedTest : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString phase READ phaseName NOTIFY changed)
public:
    enum class Phase { idle, latency, download, upload, done, failed };

    struct Options {
        // The service's origin (scheme and host); an empty or refused one makes start() fail.
        QUrl origin;
        bool allowLoopbackHttp = false;
        double sampleSeconds = 5;
        // Monotonic seconds.
        std::function<double()> clock;
        // Calls `action` after `seconds`; returns a function that cancels it. None: a timer.
        std::function<std::function<void()>(double seconds, std::function<void()> action)> scheduleTimeBox;
        qint64 downloadBytes = 90000000;
        qint64 uploadBytes = 100000000;
    };

    explicit SpeedTest(Options options, QObject* parent = nullptr);
    ~SpeedTest() override;
    // Over the build setting QUORVELLE_SPEEDTEST_ORIGIN.
    static SpeedTest& shared();
    // Whether the build names a service; without one the views leave the speed test out.
    bool isAvailable() const { return m_host.isValid(); }

    Phase phase() const { return m_phase; }
    QString phaseName() const;
    // The message of a failed run.
    QString failure() const { return m_failure; }
    std::optional<double> latencyMs() const { return m_latencyMs; }
    std::optional<double> downloadMbps() const { return m_downloadMbps; }
    std::optional<double> uploadMbps() const { return m_uploadMbps; }
    bool isRunning() const { return m_phase == Phase::latency || m_phase == Phase::download || m_phase == Phase::upload; }

    void start();
    void cancel();

Q_SIGNALS:
    void changed();

private:
    enum class Kind { none, download, upload };

    void setPhase(Phase phase, const QString& failure = {});
    void measureLatency(int remaining, double best);
    void startTransfer(Kind kind);
    void beginChunk();
    void chunkFinished(QNetworkReply* reply);
    void finishTransfer(bool timedOut);
    void fail(const QString& message);
    void cancelTimeBox();
    void abortTask();
    QUrl url(const QString& path, const QString& query = {}) const;

    Options m_options;
    QUrl m_host;
    QNetworkAccessManager* m_network;
    Phase m_phase = Phase::idle;
    QString m_failure;
    std::optional<double> m_latencyMs;
    std::optional<double> m_downloadMbps;
    std::optional<double> m_uploadMbps;

    QPointer<QNetworkReply> m_task;
    Kind m_kind = Kind::none;
    qint64 m_transferred = 0;
    qint64 m_chunkTransferred = 0;
    double m_startedAt = 0;
    bool m_finished = true;
    int m_generation = 0;
    std::function<void()> m_cancelTimeBox;
};
