#pragma once

#include "platform/core/Clock.h"

#include <functional>

// Handing the keyboard focus to another application on purpose. For one second afterwards this
// application's own activation counts as part of the hand-off, so observers of activation (the
// recently-used window order) ignore it.
namespace ActivationHandoff {

// Notes the hand-off time, then runs `activateTarget`, which brings the other application forward.
void yield(platform::Clock& clock, const std::function<void()>& activateTarget);
// True for one second after the last yield().
bool isHandingOff(const platform::Clock& clock);

} // namespace ActivationHandoff
