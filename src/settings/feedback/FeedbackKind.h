#pragma once

#include <QtCore/QString>
#include <array>
#include <optional>

// What a feedback message is about; the opener of the feedback window picks one beforehand.
enum class FeedbackKind { bug, feature };

inline constexpr std::array<FeedbackKind, 2> allFeedbackKinds{FeedbackKind::bug, FeedbackKind::feature};

QString rawValue(FeedbackKind kind);
// Exact, case-sensitive match of a raw value; nothing otherwise.
std::optional<FeedbackKind> feedbackKindFromRaw(const QString& raw);
