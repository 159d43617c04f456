#pragma once

#include "settings/feedback/FeedbackDiagnostics.h"
#include "settings/feedback/FeedbackError.h"
#include "settings/feedback/FeedbackKind.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <optional>

// The rules of one feedback submission: the message limits, the request body, where it goes and
// what each answer means. Pure.
namespace FeedbackSupport {

// Lengths are counted in UTF-16 code units.
inline constexpr int minimumMessageLength = 10;
inline constexpr int maximumMessageLength = 2000;
inline constexpr int maximumBodyBytes = 8192;
inline constexpr int maximumAnswerBytes = 16384;
inline const QString endpointPath = QStringLiteral("/v1/feedback");

// The message without white space and line breaks at either end; interior breaks stay.
QString trimmedMessage(const QString& message);
// The trimmed message is long enough and not too long.
bool isWithinLimits(const QString& trimmed);

// The request body: compact UTF-8 JSON with "kind", "message" and, only when given,
// "diagnostics", in that order.
QByteArray encodedSubmission(FeedbackKind kind, const QString& trimmed,
                             const std::optional<FeedbackDiagnostics>& diagnostics);

// The endpoint on `origin`: an https origin (scheme and host, optionally a port) without user,
// password, path, query or fragment. `allowLoopbackHttp` also takes http to this machine's own
// addresses (tests). Invalid when the origin is none of these.
QUrl endpoint(const QUrl& origin, bool allowLoopbackHttp = false);

// A submission id: exactly 32 ASCII letters, digits, "_" or "-".
bool isValidSubmissionID(const QString& id);

// What an HTTP answer (its whole body already within the size limit) means: nothing for a
// success, else the error.
std::optional<FeedbackError> classifyAnswer(int status, const QByteArray& body);

} // namespace FeedbackSupport
