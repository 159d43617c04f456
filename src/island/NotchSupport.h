#pragma once

namespace platform {
class UserDefaults;
}

// The island's settings policy.
namespace NotchSupport {

// The island is on: the `notch` feature is installed and "notchEnabled" is true.
bool isEnabled(const platform::UserDefaults& defaults);
// The island is on and "notchAppPanel" is true: the menu panel opens inside the island.
bool routesAppPanel(const platform::UserDefaults& defaults);

} // namespace NotchSupport
