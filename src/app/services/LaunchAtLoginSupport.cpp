#include "app/services/LaunchAtLoginSupport.h"

namespace LaunchAtLoginSupport {

StartupAction startupAction(bool wanted, Registration registration, bool locationIsUnstable) {
    switch (registration) {
    case Registration::enabled: return wanted ? StartupAction::none : StartupAction::adoptEnabled;
    // Only the user can approve an item waiting for approval.
    case Registration::needsApproval: return StartupAction::none;
    case Registration::off: return wanted && !locationIsUnstable ? StartupAction::register_ : StartupAction::none;
    }
    return StartupAction::none;
}

} // namespace LaunchAtLoginSupport
