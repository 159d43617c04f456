#pragma once

#include <functional>

// The number of holders of the regular activation policy.
struct WindowActivationRetention {
    int count = 0;

    // Adds a holder; true for the first one.
    bool retain();
    // Drops a holder; true when that was the last one. Without holders nothing changes (false).
    bool release();
};

enum class ActivationPolicy { Regular, Accessory };

// A counted switch between the accessory policy (the normal state of a tray application) and the
// regular one, held while ordinary windows such as the settings window are open. It never demotes
// an application that was regular before the first hold.
//
// On Linux a taskbar entry and window cycling belong to each ordinary window rather than to the
// process, and the popover and panels are tool windows that stay out of the taskbar by their type;
// so the policy has no window-system switch of its own here. The process keeps the value, which is
// what the default application reads and writes; windows that must follow it ask current().
namespace WindowActivationPolicy {

// How the policy is read and switched.
struct Application {
    std::function<ActivationPolicy()> activationPolicy;
    // Answers whether the switch took effect.
    std::function<bool(ActivationPolicy)> setActivationPolicy;
};

// Replaces the application the switch acts on (tests; the default keeps the process's value).
void setApplication(Application application);
ActivationPolicy current();

// Called in pairs by the owners of ordinary windows.
void retain();
void release();

const WindowActivationRetention& retention();
// The switch to regular was made here and not yet undone.
bool promoted();

} // namespace WindowActivationPolicy
