#pragma once

#include "settings/feedback/FeedbackDiagnostics.h"
#include "settings/feedback/FeedbackError.h"
#include "settings/feedback/FeedbackKind.h"

#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;

// Sends one feedback message to the maker's endpoint and says whether it was taken. One call is
// one request at most: no retry, no queue, nothing kept or logged. The request carries no cookie,
// cache entry, credential or anything that names the user; only https is spoken, redirects are
// not followed, and an answer is read up to 16 KiB at most. Main thread only.
class FeedbackService : public QObject {
    Q_OBJECT
public:
    struct Options {
        // Tests talk to a server on this machine over plain http; the application never does.
        bool allowLoopbackHttp = false;
        // The transfer ends when nothing moves for this long, and in any case after the total.
        std::chrono::milliseconds inactivityTimeout{20000};
        std::chrono::milliseconds totalTimeout{30000};
    };

    // Sends to `origin` + "/v1/feedback". Without a valid origin the service is unavailable.
    explicit FeedbackService(const QUrl& origin, Options options, QObject* parent = nullptr);
    explicit FeedbackService(const QUrl& origin, QObject* parent = nullptr) : FeedbackService(origin, Options{}, parent) {}
    ~FeedbackService() override;

    // The application's service, over the origin of the build setting QUORVELLE_FEEDBACK_ORIGIN.
    static FeedbackService& shared();

    // Whether this build has an endpoint at all.
    bool isAvailable() const { return m_endpoint.isValid(); }
    QUrl endpoint() const { return m_endpoint; }

    // Nothing on success, else why not. Called once, on a later turn of the main loop, also when
    // the message breaks the limits (no request is made then).
    using Completion = std::function<void(std::optional<FeedbackError>)>;
    void submit(FeedbackKind kind, const QString& message, const std::optional<FeedbackDiagnostics>& diagnostics,
                Completion completion);

private:
    void finishLater(Completion completion, std::optional<FeedbackError> result);

    QUrl m_endpoint;
    Options m_options;
    QNetworkAccessManager* m_network;
};
