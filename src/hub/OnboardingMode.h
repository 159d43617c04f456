#pragma once

#include "core/localization/Strings.h"

#include <QtCore/QList>

// How the first-run wizard runs.
enum class OnboardingMode { full };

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
