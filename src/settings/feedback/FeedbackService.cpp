#include "settings/feedback/FeedbackService.h"

#include "settings/feedback/FeedbackEndpoint.h"
#include "settings/feedback/FeedbackSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <memory>

namespace {

// Errors of the connection itself (refused, closed, timed out, cancelled, TLS, proxy), as against
// those a reply reports for an HTTP status it received.
bool isTransportError(QNetworkReply::NetworkError error) {
    const int code = int(error);
    return code >= 1 && code <= 199;
}

// Aborting inside one of the reply's own signals trips Qt's bookkeeping; the next turn is soon enough
// (what arrives meanwhile is not read).
void abortLater(QNetworkReply* reply) { QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection); }

struct Transfer {
    QByteArray body;
    bool oversize = false;
    bool timedOut = false;
};

// Adds what has arrived to the body, one byte past the cap at most; false once the body is over it.
bool takeBody(QNetworkReply& reply, Transfer& transfer) {
    using FeedbackSupport::maximumAnswerBytes;
    transfer.body += reply.read(maximumAnswerBytes + 1 - transfer.body.size());
    return transfer.body.size() <= maximumAnswerBytes;
}

} // namespace

FeedbackService::FeedbackService(const QUrl& origin, Options options, QObject* parent)
    : QObject(parent), m_endpoint(FeedbackSupport::endpoint(origin, options.allowLoopbackHttp)), m_options(options),
      m_network(new QNetworkAccessManager(this)) {}

FeedbackService::~FeedbackService() = default;

FeedbackService& FeedbackService::shared() {
    static FeedbackService* service = [] {
        auto* made = new FeedbackService(QUrl(QString::fromUtf8(QUORVELLE_FEEDBACK_ORIGIN)));
        if (auto* app = QCoreApplication::instance())
            made->moveToThread(app->thread());
        return made;
    }();
    return *service;
}

void FeedbackService::finishLater(Completion completion, std::optional<FeedbackError> result) {
    QMetaObject::invokeMethod(
        this, [completion = std::move(completion), result] { completion(result); }, Qt::QueuedConnection);
}

void FeedbackService::submit(FeedbackKind kind, const QString& message,
                             const std::optional<FeedbackDiagnostics>& diagnostics, Completion completion) {
    using namespace FeedbackSupport;
    if (!isAvailable()) {
        finishLater(std::move(completion), FeedbackError::unavailable);
        return;
    }
    const QString trimmed = trimmedMessage(message);
    if (!isWithinLimits(trimmed)) {
        finishLater(std::move(completion), FeedbackError::rejected);
        return;
    }
    const QByteArray body = encodedSubmission(kind, trimmed, diagnostics);
    if (body.size() > maximumBodyBytes) {
        finishLater(std::move(completion), FeedbackError::rejected);
        return;
    }

    QNetworkRequest request(m_endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    request.setRawHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
    // Nothing is remembered between requests: no cache, no cookies, no credentials, no redirects.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(int(m_options.inactivityTimeout.count()));

    QNetworkReply* reply = m_network->post(request, body);
    reply->setReadBufferSize(maximumAnswerBytes + 1);
    auto transfer = std::make_shared<Transfer>();

    // A declared length over the limit ends the transfer before its body arrives; a body without
    // one is counted as it comes.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, transfer] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maximumAnswerBytes) {
            transfer->oversize = true;
            abortLater(reply);
        }
    });
    connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer] {
        if (transfer->oversize)
            return;
        if (!takeBody(*reply, *transfer)) {
            transfer->oversize = true;
            abortLater(reply);
        }
    });
    auto* total = new QTimer(reply);
    total->setSingleShot(true);
    connect(total, &QTimer::timeout, reply, [reply, transfer] {
        transfer->timedOut = true;
        reply->abort();
    });
    total->start(m_options.totalTimeout);

    connect(reply, &QNetworkReply::finished, this, [reply, transfer, completion = std::move(completion)] {
        reply->deleteLater();
        if (transfer->oversize)
            return completion(FeedbackError::invalidResponse);
        const QNetworkReply::NetworkError error = reply->error();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A failure without any status is the transfer's too, whatever Qt files it under.
        if (transfer->timedOut || isTransportError(error) || (error != QNetworkReply::NoError && !status.isValid()))
            return completion(FeedbackError::unavailable);
        if (!takeBody(*reply, *transfer))
            return completion(FeedbackError::invalidResponse);
        if (!status.isValid())
            return completion(FeedbackError::invalidResponse);
        completion(classifyAnswer(status.toInt(), transfer->body));
    });
}
