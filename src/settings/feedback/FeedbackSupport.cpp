#include "settings/feedback/FeedbackSupport.h"

#include "platform/net/ServiceOrigin.h"
#include "settings/feedback/FeedbackJson_p.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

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
    QUrl result = platform::acceptedServiceOrigin(origin, allowLoopbackHttp);
    if (!result.isEmpty())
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
