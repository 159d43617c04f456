#include "settings/feedback/FeedbackSupport.h"

#include "settings/feedback/FeedbackJson_p.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtNetwork/QHostAddress>

namespace FeedbackSupport {

QString trimmedMessage(const QString& message) { return message.trimmed(); }

bool isWithinLimits(const QString& trimmed) {
    return trimmed.size() >= minimumMessageLength && trimmed.size() <= maximumMessageLength;
}

QByteArray encodedSubmission(FeedbackKind kind, const QString& trimmed,
                             const std::optional<FeedbackDiagnostics>& diagnostics) {
    using namespace FeedbackJson;
    QByteArray body = '{' + member("kind", string(rawValue(kind))) + ',' + member("message", string(trimmed));
    if (diagnostics)
        body += ',' + member("diagnostics", diagnostics->toJson());
    return body + '}';
}

QUrl endpoint(const QUrl& origin, bool allowLoopbackHttp) {
    if (!origin.isValid() || origin.host().isEmpty() || !origin.userInfo().isEmpty() || origin.hasQuery() ||
        origin.hasFragment() || !(origin.path().isEmpty() || origin.path() == QLatin1String("/")))
        return {};
    const bool secure = origin.scheme() == QLatin1String("https");
    const bool loopback = origin.scheme() == QLatin1String("http") && allowLoopbackHttp &&
                          (origin.host() == QLatin1String("localhost") || QHostAddress(origin.host()).isLoopback());
    if (!secure && !loopback)
        return {};
    QUrl result = origin;
    result.setPath(endpointPath);
    return result;
}

bool isValidSubmissionID(const QString& id) {
    if (id.size() != 32)
        return false;
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
                             u == u'_' || u == u'-';
        if (!allowed)
            return false;
    }
    return true;
}

std::optional<FeedbackError> classifyAnswer(int status, const QByteArray& body) {
    if (status == 429)
        return FeedbackError::rateLimited;
    if (status == 201) {
        const QJsonDocument document = QJsonDocument::fromJson(body);
        const QJsonValue id = document.object().value(QLatin1String("id"));
        if (document.isObject() && id.isString() && isValidSubmissionID(id.toString()))
            return std::nullopt;
        return FeedbackError::invalidResponse;
    }
    if (status >= 500 && status <= 599)
        return FeedbackError::unavailable;
    return FeedbackError::rejected;
}

} // namespace FeedbackSupport
