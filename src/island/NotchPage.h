#pragma once

#include <QtCore/QString>
#include <array>
#include <optional>

// The island's pages, in their default order; the raw value is the case name.
enum class NotchPage {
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

namespace NotchPageSupport {

inline constexpr std::array<NotchPage, 15> allCases = {
    NotchPage::controls, NotchPage::mixer,    NotchPage::music,         NotchPage::clipboard,
    NotchPage::captures, NotchPage::files,    NotchPage::system,        NotchPage::tools,
    NotchPage::calendar, NotchPage::notifications, NotchPage::timer,    NotchPage::camera,
    NotchPage::downloads, NotchPage::scratchpad, NotchPage::agents};

QString rawValue(NotchPage page);
std::optional<NotchPage> fromRaw(const QString& raw);

} // namespace NotchPageSupport
