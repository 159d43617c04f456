#pragma once

#include "platform/ui/Screens.h"

#include <QtCore/QRect>

class QScreen;

namespace platform {

// Screens from Qt (RandR on X11). Qt's y-down virtual-desktop coordinates are turned into the
// y-up global coordinates whose origin is the bottom-left corner of the primary screen.
class LinuxScreens final : public Screens {
    Q_OBJECT
public:
    explicit LinuxScreens(QObject* parent = nullptr);

    QList<Screen> screens() const override;
    std::optional<Screen> mainScreen() const override;
    Point mouseLocation() const override;

    // Conversions against the primary screen's Qt geometry; pure, so they are tested directly.
    static Rect toGlobal(const QRectF& qtRect, const QRect& primaryGeometry);
    static Point toGlobal(const QPointF& qtPoint, const QRect& primaryGeometry);
    static QRectF toQt(const Rect& rect, const QRect& primaryGeometry);
    static QPointF toQt(const Point& point, const QRect& primaryGeometry);

    // The same conversions against the current primary screen.
    static Rect toGlobal(const QRectF& qtRect);
    static Point toGlobal(const QPointF& qtPoint);
    static QRectF toQt(const Rect& rect);
    static QPointF toQt(const Point& point);

    static quint32 displayIDForName(const QString& name);

private:
    void watch(QScreen* screen);
    Screen describe(QScreen* screen, const QRect& primaryGeometry) const;
};

} // namespace platform
