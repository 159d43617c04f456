#include "platform/hw/SimDisplays.h"

namespace platform {

SimDisplays::SimDisplays(QObject* parent)
    : Displays(parent), m_displays(QList<OnlineDisplay>{{QStringLiteral("eDP-1"), true, true, QRect(0, 0, 1440, 900)}}) {}

void SimDisplays::setDisplays(std::optional<QList<OnlineDisplay>> displays) {
    m_displays = std::move(displays);
    Q_EMIT configurationChanged();
}

} // namespace platform
