#include "app/services/LaunchAtLogin.h"

#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"

namespace LaunchAtLogin {

namespace {
using LaunchAtLoginSupport::Registration;
using platform::Autostart;

bool locationIsUnstable() { return platform::Platform::shared().autostart().locationIsUnstable(); }

void storeWish(bool wanted) { platform::Platform::shared().userDefaults().setValue(DefaultsKey::launchAtLoginWanted, wanted); }
} // namespace

QString UnstableLocationError::localizedDescription() const { return L10n::shared().s().launchAtLoginNeedsApplications; }

QString NeedsApprovalError::localizedDescription() const { return L10n::shared().s().launchAtLoginNeedsApproval; }

QString localizedDescription(const Error& error) {
    return std::visit(
        [](const auto& e) {
            if constexpr (std::is_same_v<std::decay_t<decltype(e)>, ServiceError>)
                return e.description;
            else
                return e.localizedDescription();
        },
        error);
}

Registration registration() {
    switch (platform::Platform::shared().autostart().status()) {
    case Autostart::ItemStatus::Enabled: return Registration::enabled;
    case Autostart::ItemStatus::RequiresApproval: return Registration::needsApproval;
    case Autostart::ItemStatus::NotRegistered: return Registration::off;
    }
    return Registration::off;
}

bool isEnabled() { return registration() == Registration::enabled; }

platform::Status<Error> setEnabled(bool enabled) {
    if (enabled && locationIsUnstable())
        return Error(UnstableLocationError{});
    storeWish(enabled);
    Autostart& service = platform::Platform::shared().autostart();

    if (enabled) {
        const auto registered = service.registerApplication();
        const Registration now = registration();
        if (now == Registration::needsApproval)
            return Error(NeedsApprovalError{});
        if (!registered) {
            if (now == Registration::enabled)
                return {};
            storeWish(false);
            return Error(registered.error());
        }
        return {};
    }

    const auto unregistered = service.unregisterApplication();
    if (!unregistered && isEnabled()) {
        storeWish(true);
        return Error(unregistered.error());
    }
    return {};
}

void repairAtStartup() {
    const bool wanted = platform::Platform::shared().userDefaults().boolValue(DefaultsKey::launchAtLoginWanted);
    const Registration current = registration();
    const bool unstable = locationIsUnstable();
    switch (LaunchAtLoginSupport::startupAction(wanted, current, unstable)) {
    case LaunchAtLoginSupport::StartupAction::adoptEnabled: storeWish(true); break;
    case LaunchAtLoginSupport::StartupAction::register_:
        // A failure is dropped: the next start tries again.
        (void)platform::Platform::shared().autostart().registerApplication();
        break;
    case LaunchAtLoginSupport::StartupAction::none: break;
    }
}

} // namespace LaunchAtLogin
