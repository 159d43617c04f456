#pragma once

#include "core/localization/Strings.h"

#include <QtCore/QList>
#include <optional>

// How the first-run wizard runs.
enum class OnboardingMode { full };

inline QString rawValue(OnboardingMode) { return QStringLiteral("full"); }
// Exact match of a raw value; nothing otherwise.
inline std::optional<OnboardingMode> onboardingModeFromRaw(const QString& raw) {
    return raw == QLatin1String("full") ? std::optional<OnboardingMode>(OnboardingMode::full) : std::nullopt;
}

// The wizard's pages.
enum class OnboardingStep { welcome, purpose, permissions, done };

namespace OnboardingModeSupport {

// The wizard window's title.
inline QString title(OnboardingMode, const Strings& s) { return s.obStepWelcomeTitle; }

// The pages of the mode, in order.
inline QList<OnboardingStep> steps(OnboardingMode) {
    return {OnboardingStep::welcome, OnboardingStep::purpose, OnboardingStep::permissions, OnboardingStep::done};
}

} // namespace OnboardingModeSupport
