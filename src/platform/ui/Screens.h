#pragma once

#include "platform/core/Geometry.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <optional>

namespace platform {

struct Screen {
    // Stable, non-zero number of the display behind this screen; 0 when unknown.
    quint32 displayID = 0;
    QString name;
    Rect frame;        // global coordinates, y up
    Rect visibleFrame; // the frame without panels and docks
    double backingScaleFactor = 1.0;
    friend bool operator==(const Screen&, const Screen&) = default;
};

// The connected screens in the window system's order, the pointer position, and the queries that
// many features share. All geometry is in global y-up coordinates.
class Screens : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QList<Screen> screens() const = 0;
    // The screen of the window with keyboard focus, else the first screen; none without screens.
    virtual std::optional<Screen> mainScreen() const = 0;
    virtual Point mouseLocation() const = 0;

    // The screen under the pointer (mouse-in-rectangle rule), else the main screen.
    std::optional<Screen> withMouse() const;
    // The first screen whose frame starts at (0, 0), else the first screen.
    std::optional<Screen> withMenuBar() const;
    // The visible frame of the pointer's screen, else of the first screen, else 1440 x 900 at (0, 0).
    Rect pointerVisibleFrame() const;
    // Whether the display behind a remembered screen is still connected.
    bool isStillAttached(const Screen& screen) const;
    std::optional<Screen> screenWithID(quint32 displayID) const;

Q_SIGNALS:
    void screensChanged();
};

} // namespace platform
