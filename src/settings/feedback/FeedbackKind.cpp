#include "settings/feedback/FeedbackKind.h"

QString rawValue(FeedbackKind kind) {
    switch (kind) {
    case FeedbackKind::bug:
        return QStringLiteral("bug");
    case FeedbackKind::feature:
        return QStringLiteral("feature");
    }
    return {};
}

std::optional<FeedbackKind> feedbackKindFromRaw(const QString& raw) {
    for (const FeedbackKind kind : allFeedbackKinds) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}
