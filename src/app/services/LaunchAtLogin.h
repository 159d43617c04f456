#pragma once

#include "app/services/LaunchAtLoginSupport.h"
#include "platform/core/Result.h"
#include "platform/desktop/Autostart.h"

#include <QtCore/QString>
#include <type_traits>
#include <variant>

// Starting the application at login: the user's wish (the setting launchAtLoginWanted) and the
// system's login item, kept in step at every start. Refused while the application runs from a
// place it could not be started from at the next login.
namespace LaunchAtLogin {

struct UnstableLocationError {
    QString localizedDescription() const;
};
struct NeedsApprovalError {
    QString localizedDescription() const;
};
// A failure of the login-item service, with its own description.
using ServiceError = platform::Autostart::Error;
using Error = std::variant<UnstableLocationError, NeedsApprovalError, ServiceError>;

QString localizedDescription(const Error& error);

// The current state, read from the service each time.
LaunchAtLoginSupport::Registration registration();
bool isEnabled();

// Switches the login item on or off. After success the setting equals the wish; after a failure
// it equals the system's real state.
platform::Status<Error> setEnabled(bool enabled);

// Called once at start-up: applies the repair rule. Failures are dropped; the next start tries
// again.
void repairAtStartup();

} // namespace LaunchAtLogin
