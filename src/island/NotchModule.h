#pragma once

#include <QtCore/QString>
#include <array>
#include <optional>

// The island's pages, in their default order; the raw value is the case name.
enum class NotchModule {
    controls,
    mixer,
    music,
    clipboard,
    captures,
    files,
    system,
    tools,
    calendar,
    notifications,
    timer,
    camera,
    downloads,
    scratchpad,
    agents,
};

namespace NotchModuleSupport {

inline constexpr std::array<NotchModule, 15> allCases = {
    NotchModule::controls, NotchModule::mixer,    NotchModule::music,         NotchModule::clipboard,
    NotchModule::captures, NotchModule::files,    NotchModule::system,        NotchModule::tools,
    NotchModule::calendar, NotchModule::notifications, NotchModule::timer,    NotchModule::camera,
    NotchModule::downloads, NotchModule::scratchpad, NotchModule::agents};

QString rawValue(NotchModule module);
std::optional<NotchModule> fromRaw(const QString& raw);

} // namespace NotchModuleSupport
