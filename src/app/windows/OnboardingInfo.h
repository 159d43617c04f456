#pragma once

// The generation of the onboarding feature list: a user who saw an older one is shown what came since.
namespace OnboardingInfo {

inline constexpr int currentFeatureSet = 4;

} // namespace OnboardingInfo
