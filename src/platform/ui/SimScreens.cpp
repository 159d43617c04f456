#include "platform/ui/SimScreens.h"

namespace platform {

SimScreens::SimScreens(QObject* parent) : Screens(parent) {
    m_screens = {makeScreen(1, Rect(0, 0, 1440, 900))};
}

std::optional<Screen> SimScreens::mainScreen() const {
    if (m_screens.isEmpty())
        return std::nullopt;
    if (m_mainIndex && *m_mainIndex >= 0 && *m_mainIndex < m_screens.size())
        return m_screens.at(*m_mainIndex);
    return m_screens.first();
}

void SimScreens::setScreens(QList<Screen> screens) {
    if (screens == m_screens)
        return;
    m_screens = std::move(screens);
    Q_EMIT screensChanged();
}

void SimScreens::setMainIndex(std::optional<int> index) { m_mainIndex = index; }

Screen SimScreens::makeScreen(quint32 displayID, Rect frame, double menuBarHeight, double scale) {
    Screen s;
    s.displayID = displayID;
    s.name = QStringLiteral("Display %1").arg(displayID);
    s.frame = frame;
    s.visibleFrame = Rect(frame.minX(), frame.minY(), frame.width(), frame.height() - menuBarHeight);
    s.backingScaleFactor = scale;
    return s;
}

} // namespace platform
