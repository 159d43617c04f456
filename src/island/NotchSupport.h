#pragma once

#include <optional>

namespace platform {
class UserDefaults;
}

// The island's settings policy.
namespace NotchSupport {

// The island is on: the `notch` feature is installed and "notchEnabled" is true.
bool isEnabled(const platform::UserDefaults& defaults);
// The island is on and "notchAppPanel" is true: the menu panel opens inside the island.
bool routesAppPanel(const platform::UserDefaults& defaults);
// Whether a permission prompt still keeps the island's surface open: while it is requesting, and
// for one second after it resolved (system uptimes in seconds; a time that is not finite keeps
// nothing).
bool keepsPermissionSurface(bool requesting, std::optional<double> resolvedAt, double now);

} // namespace NotchSupport
