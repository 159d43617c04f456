#pragma once

#include "platform/ui/Screens.h"

namespace platform {

// Screens that a test or demo sets. By default one 1440 x 900 screen with a 25-point menu bar.
class SimScreens final : public Screens {
    Q_OBJECT
public:
    explicit SimScreens(QObject* parent = nullptr);

    QList<Screen> screens() const override { return m_screens; }
    std::optional<Screen> mainScreen() const override;
    Point mouseLocation() const override { return m_mouse; }

    void setScreens(QList<Screen> screens);
    // Index into screens() of the screen with keyboard focus; none means the first screen.
    void setMainIndex(std::optional<int> index);
    void setMouseLocation(Point p) { m_mouse = p; }

    static Screen makeScreen(quint32 displayID, Rect frame, double menuBarHeight = 25, double scale = 2.0);

private:
    QList<Screen> m_screens;
    std::optional<int> m_mainIndex;
    Point m_mouse;
};

} // namespace platform
