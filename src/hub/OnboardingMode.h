#pragma once

#include "core/localization/Strings.h"

// How the first-run wizard runs.
enum class OnboardingMode { full };

namespace OnboardingModeSupport {

// The wizard window's title.
inline QString title(OnboardingMode, const Strings& s) { return s.obStepWelcomeTitle; }

} // namespace OnboardingModeSupport
