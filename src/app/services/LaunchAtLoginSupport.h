#pragma once

// The pure rule that reconciles the user's wish to start at login with what the system reports.
namespace LaunchAtLoginSupport {

// The login item as the system reports it.
enum class Registration {
    enabled,
    needsApproval, // registered, but switched off by the user in the desktop's settings
    off,           // not registered
};

enum class StartupAction {
    none,
    adoptEnabled, // the item is enabled although the wish is off: take it as the wish
    register_,    // the wish is on but no item is registered: register it ("register" is a keyword)
};

StartupAction startupAction(bool wanted, Registration registration, bool locationIsUnstable);

} // namespace LaunchAtLoginSupport
